#include "tools/assetgen/title_logo.h"

#include <algorithm>
#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/font_face.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

// The bar behind the logo is white, so partial coverage is mixed toward white: every
// inked texel is opaque and the letters still look smooth.
constexpr Rgba kBar = Opaque(255, 255, 255);

Image Wordmark() {
    FontFace face("DejaVuSerif-Bold.ttf");
    const std::u32string word = U"VELDRUNE";
    constexpr double kSize = 28;
    constexpr double kSpacing = 6;
    const double width = face.Measure(word, kSize, 1.0, kSpacing);
    Coverage ink(290, 31), shadow(290, 31);
    const double x = (290 - width) / 2;
    face.Draw(ink, word, x, 26, kSize, 1.0, kSpacing);
    face.Draw(shadow, word, x + 1.5, 27, kSize, 1.0, kSpacing);
    Image img(290, 31);
    for (int y = 0; y < 31; ++y) {
        // the ink deepens from slate blue at the top to midnight at the foot of the letters
        const Rgba top = Opaque(64, 84, 150), bottom = Opaque(24, 26, 64);
        const Rgba letter = Mix(top, bottom, y * 256 / 31);
        for (int i = 0; i < 290; ++i) {
            const int s = shadow.At(i, y), c = ink.At(i, y);
            if (s < 24 && c < 24) continue;
            Rgba p = Mix(kBar, Opaque(170, 176, 196), std::min(256, s * 256 / 255));
            p = Mix(p, letter, std::min(256, c * 256 / 230));
            p.a = 255;
            img.At(i, y) = p;
        }
    }
    return img;
}

Image Subtitle() {
    FontFace face("DejaVuSans-Bold.ttf");
    const std::u32string line = U"TACTICS CHRONICLE";
    constexpr double kSize = 9.5;
    constexpr double kSpacing = 1.6;
    Coverage cov(140, 15);
    const double w = face.Measure(line, kSize, 1.0, kSpacing);
    face.Draw(cov, line, (140 - w) / 2, 11, kSize, 1.0, kSpacing);
    Image img(140, 15);
    InkCoverage(img, cov, 0, 0, Opaque(120, 40, 40), kBar, false);
    return img;
}

// Two crossed swords in the navy of the letters.
Image Emblem() {
    Canvas c(31, 15, kSpriteDetail);
    const Rgba blade = Opaque(60, 70, 110);
    const Rgba hilt = Opaque(40, 40, 70);
    ShadedLimb(c, {10, 13}, {21, 2}, 1.8, blade);
    ShadedLimb(c, {21, 13}, {10, 2}, 1.8, blade);
    c.Line({8, 10.5}, {12.5, 14.5}, 1.4, hilt);
    c.Line({23, 10.5}, {18.5, 14.5}, 1.4, hilt);
    c.FillEllipse(15.5, 7.5, 1.8, 1.8, hilt);
    Image img = c.ToImage();
    HardenAlpha(img);
    return img;
}

} // namespace

Image MakeTitleLogoPage() {
    Image page(256, 256);
    const Image word = Wordmark();
    page.Blit(word, 0, 0, 145, 31, 0, 0);
    page.Blit(word, 145, 0, 145, 31, 0, 32);
    page.Blit(Subtitle(), 0, 65);
    // The title shows the emblem from the second cell, the hand-over to the town
    // from the first: both hold the same emblem, so it keeps its colour as the
    // scene fades out with the letters.
    const Image emblem = Emblem();
    page.Blit(emblem, 0, 81);
    page.Blit(emblem, 32, 81);
    return page;
}
