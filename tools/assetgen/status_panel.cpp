#include "tools/assetgen/status_panel.h"

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/font_face.h"
#include "tools/assetgen/palette.h"

namespace {

constexpr Rgba kCaption = Opaque(250, 204, 100);
constexpr Rgba kCaptionRim = Opaque(44, 22, 14);
constexpr Rgba kRule = Opaque(250, 230, 180);
constexpr Rgba kRuleShadow = Opaque(86, 40, 28);

void Caption(Image& page, FontFace& face, const char32_t* text, int x, int baseline,
             double size = 9.5) {
    Coverage cov(40, 100);
    face.Draw(cov, text, 1, baseline, size);
    InkCoverage(page, cov, x, 0, kCaption, kCaptionRim, true);
}

} // namespace

Image MakeStatusPanelPage() {
    Image page(256, 256);
    FontFace face("DejaVuSansCondensed-Bold.ttf");
    Caption(page, face, U"HP", 3, 20);
    Caption(page, face, U"MP", 3, 32);
    Caption(page, face, U"/", 56, 20, 11);
    Caption(page, face, U"/", 56, 32, 11);
    Caption(page, face, U"Lv", 156, 10);
    Caption(page, face, U"EXP", 2, 90);
    Caption(page, face, U"STR", 119, 53);
    Caption(page, face, U"IQ", 119, 64);
    Caption(page, face, U"VIT", 119, 75);
    Caption(page, face, U"DEX", 119, 86);
    // a rule under the hit and magic points, and a frame around the class figure; the
    // figure's top rows share their lines with the class name, so the frame stays open there
    page.Fill(2, 38, 206, 1, kRule);
    page.Fill(3, 39, 206, 1, kRuleShadow);
    page.Fill(81, 58, 1, 32, kRule);
    page.Fill(82, 58, 1, 31, kRuleShadow);
    page.Fill(108, 58, 1, 32, kRuleShadow);
    page.Fill(81, 89, 28, 1, kRuleShadow);
    return page;
}
