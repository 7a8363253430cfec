/*
 * Prints 0 to 127 padded with spaces to three characters, each at column n % 8 and row n / 8.
 */
#include "tools/assetgen/numbers.h"

#include <cstdio>

#include "tools/assetgen/glyphs.h"

Image MakeNumberPage(const Image& font_page) {
    Image page(256, 256);
    for (int n = 0; n < 128; ++n) {
        char text[8];
        std::snprintf(text, sizeof text, "%3d", n);
        DrawProportionalText(page, font_page, (n % 8) * 30, (n / 8) * 16, text);
    }
    return page;
}
