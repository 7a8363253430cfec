// The four fonts: page 0 (font 0, codes 0-255), page 1 (font 0, codes 256-511)
// and page 2 (the proportional font 1, its highlighted twin font 2, and the
// clock digits of font 3).
#pragma once
#include "tools/assetgen/image.h"

Image MakeFontPage0();
Image MakeFontPage1();
Image MakeFontPage2();

// Lays text out in font 1 (or font 2 when highlighted) from a finished page 2, glyph by
// glyph as the game's text renderer does, with (x, y) the first glyph's top-left corner.
// Returns the pen's end.
int DrawProportionalText(Image& dst, const Image& font_page, int x, int y, const char* text,
                         bool highlighted = false);
