// The glyph cells of the four fonts.
#pragma once
#include <array>
#include <cstdint>

struct Glyph {
    int16_t u, v, w, h;
};

inline constexpr int kGlyphCount = 128;
// The proportional font (font 1; font 2 is the same 80 texels lower), by code.
extern const std::array<Glyph, kGlyphCount> font_glyph_tbl;

// The cell that a code of font 1 or 2 or of a label text shows: codes of 128
// or more show the "no glyph" cell of codes 0 to 15.
Glyph FontGlyph(uint32_t code);
// The cell of a code of font 3, the 16 by 24 digits on the row at v = 160.
Glyph FontDigit(uint32_t code);
// The 16 by 16 cell of a 9-bit code of font 0 (on page 0 or 1 by bit 8).
Glyph FontCell(uint32_t code);
