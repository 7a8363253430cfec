// Text primitives: a line of glyphs drawn with one call per page.
#include <cstring>

#include "engine/font.h"
#include "engine/glyph_quad.h"
#include "engine/graphics.h"
#include "engine/poly.h"
#include "engine/prim.h"

namespace {

constexpr int kMaxCodes = 64;
constexpr uint8_t kWideMarker = 0x1f;

// The codes of a text, up to its end, 64 codes or the end of its field.
int TextCodes(const PrimText& p, uint32_t* codes) {
    int n = 0;
    if (p.font == 0 && p.text[0] == kWideMarker) {
        for (int i = 2; i + 1 < kPrimTextBytes && n < kMaxCodes; i += 2) {
            const uint32_t code = (p.text[i] | static_cast<uint32_t>(p.text[i + 1]) << 8) & 0x1ff;
            if (code == 0) break;
            codes[n++] = code;
        }
    } else {
        for (int i = 0; i < kPrimTextBytes && n < kMaxCodes && p.text[i] != 0; ++i)
            codes[n++] = p.text[i];
    }
    return n;
}

} // namespace

void PolyTextSet(PrimText* prim, int32_t font, int16_t x, int16_t y, const char* text) {
    prim->head.tag = 1;
    prim->font = font;
    prim->x = x;
    prim->y = y;
    std::memset(prim->text, 0, sizeof(prim->text));
    const auto* src = reinterpret_cast<const uint8_t*>(text);
    if (src[0] == kWideMarker) {
        for (int i = 0; i < 15 && (src[2 * i] != 0 || src[2 * i + 1] != 0); ++i) {
            prim->text[2 * i] = src[2 * i];
            prim->text[2 * i + 1] = src[2 * i + 1];
        }
    } else {
        for (int i = 0; i < kPrimTextBytes - 1 && src[i] != 0; ++i) prim->text[i] = src[i];
    }
}

// Font 0 makes a pass with page 0 and one with page 1, each drawing the glyphs
// whose code lies on its page; both lay the line out alike. A font outside 0
// to 3 draws nothing.
void PolyDrawText(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimText*>(prim);
    if (p.font < 0 || p.font > 3) return;
    uint32_t codes[kMaxCodes];
    const int n = TextCodes(p, codes);
    auto* v = reinterpret_cast<VtxCT*>(vtx_buf);
    const int passes = p.font == 0 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        TexCacheBind(p.font == 0 ? pass : 2);
        int pen = p.x, glyphs = 0;
        for (int i = 0; i < n; ++i) {
            Glyph g;
            int advance = 16;
            bool drawn = true;
            switch (p.font) {
            case 0:
                g = FontCell(codes[i]);
                drawn = static_cast<int>(codes[i] >> 8) == pass;
                break;
            case 1:
                g = FontGlyph(codes[i]);
                advance = g.w;
                break;
            case 2:
                g = FontGlyph(codes[i]);
                g.v = static_cast<int16_t>(g.v + 80);
                advance = g.w;
                break;
            default: g = FontDigit(codes[i]); break;
            }
            if (drawn) GlyphQuad(v + 6 * glyphs++, pen, p.y, g);
            pen += advance;
        }
        if (glyphs > 0) {
            GfxSetVertexFormat(g_device, kFvfVtxCT);
            GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLELIST, static_cast<uint32_t>(2 * glyphs), v,
                               sizeof(VtxCT));
        }
    }
}
