/*
 * Draws the scenery page: each tree or ruin gets its own 48 x 64 canvas, is painted from back to
 * front, finished into a hard-edged sprite and copied into a grid. The shapes share a centre line
 * at x = 24 and a ground line at kFoot, so variants can be swapped without appearing to shift.
 * Leaf crowns are random but seeded, which makes the page come out the same on every run.
 */
#include "tools/assetgen/scenery.h"

#include <cmath>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/font_face.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/rng.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

constexpr int kTreeW = 48, kTreeH = 64;
constexpr double kFoot = 62.4; // where the trunk meets the ground; the outline takes the last row

// Centred on x = 24 and flaring into roots over the last 1.5 rows. A width of 5.5 is 5.5 at the
// top, 7.7 just above the roots and 15.4 at the foot.
void Trunk(Canvas& c, double top, double width, Rgba bark) {
    ShadedPolygon(c,
                  {{24 - width * 0.5, top},
                   {24 + width * 0.5, top},
                   {24 + width * 0.7, kFoot - 1.5},
                   {24 + width * 1.4, kFoot},
                   {24 - width * 1.4, kFoot},
                   {24 - width * 0.7, kFoot - 1.5}},
                  bark);
}

// A crown of overlapping leaf clusters, each lit from the top left.
void Crown(Canvas& c, uint64_t seed, double cx, double cy, double rx, double ry, Rgba leaf,
           int clusters) {
    // The same seed and sizes repeat the same crown. Adding, dropping or reordering a draw from
    // rng changes every cluster after it.
    Rng rng(seed);
    // A darker ellipse lies under the clusters, so gaps between them read as shaded leaves and not
    // as holes.
    ShadedEllipse(c, cx, cy, rx, ry, Shade(leaf, 80));
    for (int i = 0; i < clusters; ++i) {
        // The square root spreads the centres evenly over the area; without it they would crowd
        // the middle.
        const double a = rng.Unit() * 2 * M_PI, d = std::sqrt(rng.Unit()) * 0.7;
        const double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        // The radius is 0.28 to 0.44 of rx, so a cluster reaches at most 0.7 + 0.44 = 1.14 rx
        // sideways. For the oak that is 22.8 from x = 24, still inside the 48 columns.
        const double r = rx * (0.28 + rng.Unit() * 0.16);
        ShadedEllipse(c, x, y, r, r * 0.9, y < cy ? Mix(leaf, Opaque(230, 240, 160), 30) : leaf);
    }
}

Image Oak(Rgba leaf, uint64_t seed) {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    Trunk(c, 34, 5.5, pal::kWood);
    // The two boughs are drawn before the crown, which then hides their upper ends.
    c.Line({24, 40}, {17, 33}, 2.0, pal::kWood);
    c.Line({24, 38}, {31, 31}, 2.0, pal::kWood);
    Crown(c, seed, 24, 24, 20, 17, leaf, 16);
    return FinishSprite(c);
}

Image Pine() {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    Trunk(c, 48, 4.5, pal::kDarkBrown);
    const Rgba needles = Opaque(44, 110, 70);
    for (int tier = 0; tier < 4; ++tier) {
        // Tiers start at rows 3, 14, 25 and 36 and are about 17 rows tall, so each one covers the
        // lower edge of the tier above. The half width grows from 7 to 19.6.
        const double top = 3 + tier * 11.0, half = 7 + tier * 4.2;
        ShadedPolygon(c,
                      {{24, top},
                       {24 + half, top + 17},
                       {24 + half * 0.4, top + 15.5},
                       {24, top + 17.5},
                       {24 - half * 0.4, top + 15.5},
                       {24 - half, top + 17}},
                      tier % 2 == 0 ? needles : Shade(needles, 92));
    }
    return FinishSprite(c);
}

Image Birch() {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    Trunk(c, 20, 4.0, Opaque(232, 228, 214));
    // The bark marks alternate between x = 22.2 and 23.8; being 2 wide, they stay on the 4-wide
    // trunk.
    for (int i = 0; i < 5; ++i)
        c.FillRect(22.2 + (i % 2) * 1.6, 30 + i * 6.0, 2.0, 1.0, pal::kCharcoal);
    Crown(c, 0xb1c, 24, 20, 15, 17, Opaque(130, 190, 80), 14);
    return FinishSprite(c);
}

Image Poplar() {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    Trunk(c, 46, 4.5, pal::kWood);
    Crown(c, 0x9091, 24, 27, 11, 25, Opaque(70, 140, 60), 14);
    return FinishSprite(c);
}

Image Palm(bool with_nuts, double lean) {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    const Rgba bark = Opaque(170, 130, 80);
    // a trunk of stacked rings, leaning and curving
    for (int i = 0; i < 12; ++i) {
        const double t = i / 11.0;
        // Squaring t keeps the foot upright and puts most of the bend near the top: halfway up,
        // only a quarter of the lean is reached.
        const double x = 24 + lean * t * t, y = kFoot - 2 - t * 40;
        ShadedEllipse(c, x, y, 3.2 - t * 0.8, 2.4, i % 2 == 0 ? bark : Shade(bark, 85));
    }
    const double tx = 24 + lean, ty = kFoot - 44;
    const Rgba frond = Opaque(70, 150, 60);
    for (int i = 0; i < 7; ++i) {
        // Seven fronds fan out in steps of 30 degrees, from straight left over the top to straight
        // right.
        const double a = -M_PI + i * M_PI / 6;
        // The added 9 makes the fronds droop: the outermost tips end 9 rows below the crown's
        // centre, the middle one level with it.
        const double ex = tx + std::cos(a) * 19, ey = ty + std::sin(a) * 9 + 9;
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * 9, ty + std::sin(a) * 9 - 6, ex - std::cos(a) * 4,
                       ey - 6, ex, ey);
        c.Color(i % 2 == 0 ? frond : Shade(frond, 85));
        c.Stroke(4.0);
    }
    // The nuts come after the fronds so that they hang in front.
    if (with_nuts) {
        ShadedEllipse(c, tx - 2, ty + 3, 2.0, 2.0, pal::kDarkBrown);
        ShadedEllipse(c, tx + 2, ty + 3.5, 2.0, 2.0, pal::kDarkBrown);
    }
    return FinishSprite(c);
}

Image BrokenPillar() {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    const Rgba marble = Opaque(206, 200, 186);
    ShadedRect(c, 12, kFoot - 5, 24, 5, Shade(marble, 90)); // plinth
    ShadedPolygon(
        c, {{16, kFoot - 5}, {32, kFoot - 5}, {32, 24}, {28, 19}, {24, 23}, {19, 16}, {16, 20}},
        marble);
    // The grooves start at row 24, the lowest point of the broken top, so none sticks out above
    // the stone.
    for (int i = 0; i < 3; ++i)
        c.Line({19.5 + i * 4.5, 24}, {19.5 + i * 4.5, kFoot - 6}, 0.6, Shade(marble, 70));
    c.FillEllipse(20, 40, 3.5, 2.5, Opaque(80, 140, 60)); // ivy
    c.FillEllipse(29, 46, 3.0, 2.2, Opaque(70, 130, 56));
    return FinishSprite(c);
}

Image DeadTree() {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    const Rgba bark = Opaque(110, 92, 80);
    Trunk(c, 22, 5.0, bark);
    c.Line({24, 30}, {12, 16}, 2.2, bark);
    c.Line({14, 19}, {9, 17}, 1.4, bark);
    c.Line({24, 26}, {34, 10}, 2.2, bark);
    c.Line({31, 15}, {38, 14}, 1.4, bark);
    c.Line({24, 23}, {24, 6}, 1.8, bark);
    return FinishSprite(c);
}

Image StandingStones() {
    Canvas c(kTreeW, kTreeH, kSpriteDetail);
    const Rgba stone = Opaque(170, 166, 154);
    ShadedPolygon(c, {{8, kFoot}, {9, 26}, {14, 22}, {17, 26}, {17, kFoot}}, stone);
    ShadedPolygon(c, {{30, kFoot}, {31, 28}, {35, 25}, {40, 29}, {40, kFoot}}, Shade(stone, 92));
    // Drawn after the uprights, because it covers their tops at rows 22 and 25.
    ShadedRect(c, 7, 20, 35, 6, Shade(stone, 105)); // the lintel that survived
    c.FillEllipse(12, 46, 3, 2.4, Opaque(80, 140, 60));
    return FinishSprite(c);
}

// The recruiting board: a notice on two posts.
Image Board() {
    Canvas c(48, 63, kSpriteDetail);
    // 30 + 32.4 puts the posts' feet at 62.4, the same ground line as the trees.
    ShadedRect(c, 9, 30, 3, 32.4, pal::kDarkBrown);
    ShadedRect(c, 36, 30, 3, 32.4, pal::kDarkBrown);
    ShadedRect(c, 3, 6, 42, 30, pal::kWood);
    ShadedRect(c, 6, 9, 36, 24, Opaque(240, 226, 190));
    ShadedPolygon(c, {{3, 6}, {24, 1}, {45, 6}}, pal::kCrimson); // a little roof
    for (int i = 0; i < 3; ++i) c.FillRect(9, 24.5 + i * 2.6, 30 - i * 6, 1.0, pal::kCharcoal);
    c.FillEllipse(40.5, 10.5, 1.2, 1.2, pal::kCrimson); // a pin
    Image img = c.ToImage();
    // The word is inked between hardening and outlining, so these steps are spelled out here. The
    // notice behind it is already solid, and the outline follows the finished board.
    HardenAlpha(img);
    FontFace face("DejaVuSans-Bold.ttf");
    Coverage cov(48, 63);
    const double w = face.Measure(U"HIRE", 11, 1.0, 0.8);
    face.Draw(cov, U"HIRE", (48 - w) / 2, 21, 11, 1.0, 0.8);
    InkCoverage(img, cov, 0, 0, Opaque(150, 30, 30), Opaque(240, 226, 190), false);
    AddOutline(img, pal::kInk);
    return img;
}

} // namespace

Image MakeSceneryPage() {
    Image page(256, 256);
    // The position in this list is the variant number, so reordering it changes which picture a
    // variant shows. Some entries repeat on purpose: variant 8 has the seed and colour of variant
    // 0 and comes out identical.
    const Image trees[15] = {
        Oak(Opaque(70, 140, 50), 0x0a1),
        Pine(),
        Birch(),
        Poplar(),
        Oak(Opaque(210, 120, 40), 0x0a2),
        Palm(false, 4),
        Palm(true, -5),
        Palm(true, -5),
        Oak(Opaque(70, 140, 50), 0x0a1),
        Pine(),
        BrokenPillar(),
        DeadTree(),
        StandingStones(),
        BrokenPillar(),
        DeadTree(),
    };
    // Variant 7 goes to column 2, row 1, at (96, 64). Three rows of 64 end at 192, where the board
    // begins.
    for (int v = 0; v < 15; ++v) page.Blit(trees[v], (v % 5) * kTreeW, (v / 5) * kTreeH);
    page.Blit(Board(), 0, 192);
    return page;
}
