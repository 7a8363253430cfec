#include <cmath>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

// An opaque picture drawn into its own cell and finished with hard edges and an outline.
template <typename DrawFn> void SolidCell(Image& page, int u, int v, int w, int h, DrawFn draw) {
    Canvas c(w, h, kSpriteDetail);
    draw(c);
    page.Blit(FinishSprite(c), u, v);
}

void Shuriken(Canvas& c, double cx, double cy, double r, Rgba metal) {
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        const double ca = std::cos(a), sa = std::sin(a);
        // each blade: a point at radius r, swept a little for the spin
        ShadedPolygon(c,
                      {{cx + ca * r, cy + sa * r},
                       {cx - sa * r * 0.32, cy + ca * r * 0.32},
                       {cx + ca * r * 0.18 - sa * r * 0.05, cy + sa * r * 0.18 + ca * r * 0.05}},
                      metal);
        ShadedPolygon(
            c, {{cx + ca * r, cy + sa * r}, {cx + sa * r * 0.22, cy - ca * r * 0.22}, {cx, cy}},
            Shade(metal, 80));
    }
    ShadedEllipse(c, cx, cy, r * 0.26, r * 0.26, pal::kBrass);
    c.FillEllipse(cx, cy, r * 0.1, r * 0.1, pal::kInk);
}

// A blade lying with its hilt at the top of the cell and its tip at the bottom.
struct BladeShape {
    double half_width; // of the blade near the guard
    double guard;      // half width of the cross guard
    Rgba metal, hilt;
    bool curved, cleaver, thin;
};

void BladePicture(Canvas& c, const BladeShape& b) {
    const double cx = 8;
    // grip and pommel
    ShadedRect(c, cx - 1.1, 0.4, 2.2, 5.0, b.hilt);
    ShadedEllipse(c, cx, 0.9, 1.5, 1.0, pal::kBrass);
    // guard
    ShadedRect(c, cx - b.guard, 5.2, 2 * b.guard, 1.6, pal::kBrass);
    const double top = 6.8, tip = 31.2;
    if (b.cleaver) {
        ShadedPolygon(
            c, {{cx - 2.2, top}, {cx + 4.8, top}, {cx + 5.6, 26}, {cx + 2.0, tip}, {cx - 2.2, 27}},
            b.metal);
        c.Line({cx + 5.0, top + 1}, {cx + 5.4, 25}, 0.6, Mix(b.metal, pal::kWhite, 160));
        return;
    }
    if (b.curved) {
        ShadedPolygon(c,
                      {{cx - b.half_width, top},
                       {cx + b.half_width, top},
                       {cx + b.half_width + 1.6, 20},
                       {cx + 2.4, tip},
                       {cx - b.half_width + 1.0, 21}},
                      b.metal);
    } else {
        ShadedPolygon(c,
                      {{cx - b.half_width, top},
                       {cx + b.half_width, top},
                       {cx + b.half_width * (b.thin ? 0.8 : 0.9), 26},
                       {cx, tip},
                       {cx - b.half_width * (b.thin ? 0.8 : 0.9), 26}},
                      b.metal);
    }
    c.Line({cx, top + 0.5}, {cx, 27}, b.thin ? 0.4 : 0.6,
           Mix(b.metal, pal::kWhite, 170)); // the fuller's glint
}

// Blade pictures 0..5: the common sword (also the thrown knife), the knight's heavy
// sword, the orcs' cleaver, the fencer's rapier, a swift curved blade and a great sword.
constexpr BladeShape kBlades[6] = {
    {2.2, 3.6, pal::kSteel, pal::kDarkBrown, false, false, false},
    {3.4, 4.8, Opaque(196, 204, 216), pal::kNavy, false, false, false},
    {0, 2.8, pal::kIron, pal::kDarkBrown, false, true, false},
    {1.0, 3.0, Opaque(210, 216, 226), pal::kCrimson, false, false, true},
    {1.8, 2.6, Opaque(220, 228, 240), pal::kBlack, true, false, false},
    {3.8, 5.6, Opaque(236, 200, 120), pal::kPlum, false, false, false},
};

// A ribbon strip: v runs across the ribbon with the bright core at its middle row, u along
// it, the same in every column. The colour counts twice in its blend, so it is saturated,
// and the body falls off gently: squared, it still shows over most of the ribbon's width.
void RibbonStrip(Image& page, int m) {
    constexpr Rgba kHues[4] = {Opaque(90, 200, 255), Opaque(255, 110, 220), Opaque(255, 210, 80),
                               Opaque(120, 255, 140)};
    const Rgba hue = kHues[m / 2];
    const bool fine = m % 2 == 1; // the second strip of each colour has a thinner, hotter core
    for (int y = 0; y < 32; ++y) {
        const double d = std::fabs(y + 0.5 - 16.0) / 16.0;
        const double body = std::pow(std::max(0.0, 1 - d), fine ? 1.0 : 0.7);
        const double core = std::exp(-d * d * (fine ? 30.0 : 12.0));
        for (int x = 0; x < 16; ++x) {
            auto ch = [&](int c) {
                return static_cast<uint8_t>(
                    std::lround(std::fmin(255, c * body + 255 * core * 0.8)));
            };
            page.At(128 + 16 * m + x, 128 + y) = {ch(hue.r), ch(hue.g), ch(hue.b), 255};
        }
    }
}

// The selection ring strips are alpha blended, so dark texels would darken the ground:
// they are light everywhere, with soft notches that show the rings turning.
void SelectionStrip(Image& page, int u, int v, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool notch = x >= 12;
            const bool edge = y == 0 || y == h - 1;
            const auto g = static_cast<uint8_t>(notch ? 200 : edge ? 226 : 255);
            page.At(u + x, v + y) = {g, g, 255, 255};
        }
    }
}

// The radial ring strip: brightest at its outer radius (the top row), fading inward.
// The rings map u from 64 to 80 across every segment, so a pixel on a segment's
// edge can sample the texel at 80: the strip is 17 texels wide.
void RadialStrip(Image& page) {
    for (int y = 0; y < 32; ++y) {
        const double t = (y + 0.5) / 32.0;
        const double v = 255 * std::exp(-t * 6.0) + 70 * std::exp(-std::pow((t - 0.2) * 5, 2));
        const auto g = static_cast<uint8_t>(std::lround(std::fmin(255, v)));
        for (int x = 0; x <= 16; ++x)
            page.At(64 + x, 192 + y) = {g, g, g, g == 0 ? uint8_t{0} : uint8_t{255}};
    }
}

} // namespace

Image MakeWeaponPage() {
    Image page(256, 256);
    // the magic shot: a glowing orb for additive drawing
    {
        Canvas c(32, 32, 4);
        c.FillRect(0, 0, 32, 32, Opaque(0, 0, 0));
        c.Glow(16, 16, 16, Opaque(200, 120, 255), 1.0);
        c.Glow(16, 16, 7, Opaque(255, 240, 255), 1.2);
        Image shot = c.ToImage();
        ClearBlack(shot);
        page.Blit(shot, 0, 32);
    }
    // a mine lying on the ground, seen slightly from above
    SolidCell(page, 32, 32, 32, 32, [](Canvas& c) {
        ShadedEllipse(c, 16, 24, 11, 5.5, pal::kDarkSteel);
        ShadedEllipse(c, 16, 22.5, 8.5, 4.0, pal::kIron);
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            c.Line({16 + std::cos(a) * 8, 22.5 + std::sin(a) * 4},
                   {16 + std::cos(a) * 11.5, 21.5 + std::sin(a) * 5.5}, 1.2, pal::kSteel);
        }
        ShadedEllipse(c, 16, 21.0, 2.4, 1.6, Opaque(230, 40, 30));
        c.FillEllipse(15.4, 20.4, 0.8, 0.5, Opaque(255, 200, 190));
    });
    // the big and the small throwing star
    SolidCell(page, 64, 32, 32, 32, [](Canvas& c) { Shuriken(c, 16, 16, 14.5, pal::kSteel); });
    SolidCell(page, 16, 64, 16, 16, [](Canvas& c) { Shuriken(c, 8, 8, 7.0, pal::kSteel); });
    // the arrow: nock at the top, head at the bottom (the direction of flight)
    SolidCell(page, 32, 64, 16, 32, [](Canvas& c) {
        ShadedPolygon(c, {{8, 1.0}, {11.5, 3.5}, {11.5, 8.5}, {8.6, 7.0}},
                      pal::kCrimson); // fletching
        ShadedPolygon(c, {{8, 1.0}, {4.5, 3.5}, {4.5, 8.5}, {7.4, 7.0}}, pal::kWhite);
        ShadedRect(c, 7.3, 1.0, 1.4, 24.0, pal::kWood);
        ShadedPolygon(c, {{8, 31.0}, {10.6, 24.5}, {5.4, 24.5}}, pal::kSteel);
    });
    // the shield sign shown over a shielded unit
    SolidCell(page, 48, 64, 16, 16, [](Canvas& c) {
        ShadedPolygon(c, {{2, 1.5}, {14, 1.5}, {14, 8}, {8, 14.5}, {2, 8}}, pal::kSteel);
        ShadedPolygon(c, {{3.6, 3}, {12.4, 3}, {12.4, 7.6}, {8, 12.6}, {3.6, 7.6}}, pal::kBlue);
        c.FillRect(7.3, 3.5, 1.4, 8.5, pal::kGold);
        c.FillRect(4.5, 5.8, 7.0, 1.4, pal::kGold);
    });
    for (int p = 0; p < 6; ++p)
        SolidCell(page, 16 * p, 96, 16, 32, [p](Canvas& c) { BladePicture(c, kBlades[p]); });
    for (int m = 0; m < 8; ++m) RibbonStrip(page, m);
    SelectionStrip(page, 16, 192, 3);
    SelectionStrip(page, 32, 197, 6);
    SelectionStrip(page, 48, 205, 2);
    RadialStrip(page);
    return page;
}
