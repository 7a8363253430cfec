#include "tools/assetgen/pointer_items.h"

#include <cmath>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

constexpr int kPointerRow = 192;
constexpr int kIconRow = 208;
constexpr int kWalkMarkerRow = 224;
constexpr int kActMarkerRow = 240;
// The pointer's lower part is drawn 4 pixels right of its upper part.
constexpr int kLowerShift = 4;

// The arrow in screen space relative to the hot spot, 32 rows tall; frame 0..2 moves a
// glint down its edge. Everything stays within the 14 columns left of the icons.
Image PointerArrow(int frame) {
    Canvas c(18, 32, kSpriteDetail);
    const Rgba gold = Opaque(236, 196, 90);
    // The head ends above row 15 on the left, because the lower part starts 4 columns in.
    ShadedPolygon(c,
                  {{0.6, 0.6},
                   {0.6, 14.0},
                   {4.4, 11.4},
                   {8.4, 21.6},
                   {11.4, 20.4},
                   {7.8, 11.0},
                   {12.2, 10.8}},
                  gold);
    c.FillPolygon({{1.8, 3.0}, {1.8, 11.2}, {4.2, 9.6}, {9.4, 9.6}}, Mix(gold, pal::kWhite, 90));
    const double y = 2.5 + frame * 3.0;
    c.FillEllipse(2.4, y + 1.5, 0.9, 1.6, pal::kWhite);
    Image img = c.ToImage();
    HardenAlpha(img);
    AddOutline(img, pal::kInk);
    return img;
}

// A 16 x 16 icon beside the pointer: finished with hard edges and an outline.
template <typename DrawFn> Image SmallIcon(DrawFn draw) {
    Canvas c(16, 16, kSpriteDetail);
    draw(c);
    return FinishSprite(c);
}

void Person(Canvas& c, Rgba cloth) {
    ShadedEllipse(c, 8, 5, 3.2, 3.2, pal::kSkinFair);
    ShadedPolygon(c, {{3, 14.5}, {4, 9}, {12, 9}, {13, 14.5}}, cloth);
}

Image StateIcon(int u) {
    switch (u) {
    case 0: // over a window: an open hand
        return SmallIcon([](Canvas& c) {
            ShadedRect(c, 4, 7, 8, 7, pal::kSkinFair);
            for (int i = 0; i < 4; ++i)
                ShadedRect(c, 4.2 + i * 2.0, 2.5 + (i == 0 || i == 3 ? 1.5 : 0), 1.6, 6,
                           pal::kSkinFair);
            ShadedRect(c, 1.8, 8, 2.6, 4, pal::kSkinFair);
        });
    case 16: // the town: a house
        return SmallIcon([](Canvas& c) {
            ShadedRect(c, 3, 7.5, 10, 7, pal::kCream);
            ShadedPolygon(c, {{1.5, 8}, {8, 2}, {14.5, 8}}, pal::kCrimson);
            c.FillRect(7, 10, 2.5, 4.5, pal::kBrown);
        });
    case 32: // a field of battle, and the walk order: two footprints
        return SmallIcon([](Canvas& c) {
            ShadedEllipse(c, 5.5, 10, 2.2, 3.4, pal::kCream);
            ShadedEllipse(c, 10.5, 6, 2.2, 3.4, pal::kCream);
            c.FillEllipse(5.5, 14, 1.6, 1.2, pal::kCream);
            c.FillEllipse(10.5, 10, 1.6, 1.2, pal::kCream);
        });
    case 48: return SmallIcon([](Canvas& c) { Person(c, pal::kBlue); });    // a unit of ours
    case 64: return SmallIcon([](Canvas& c) { Person(c, pal::kGold); });    // a recruit
    case 80: return SmallIcon([](Canvas& c) { Person(c, pal::kCrimson); }); // an enemy
    case 96: // act on one of ours: a helping plus
        return SmallIcon([](Canvas& c) {
            ShadedRect(c, 6, 2, 4, 12, Opaque(120, 230, 130));
            ShadedRect(c, 2, 6, 12, 4, Opaque(120, 230, 130));
        });
    case 112: // act on a recruit: a coin
        return SmallIcon([](Canvas& c) {
            ShadedEllipse(c, 8, 8, 6, 6, pal::kGold);
            c.FillRect(7.2, 4.5, 1.6, 7, Shade(pal::kGold, 70));
        });
    case 128: // attack an enemy: crossed swords
        return SmallIcon([](Canvas& c) {
            ShadedLimb(c, {2.5, 13.5}, {13.5, 2.5}, 1.8, pal::kSteel);
            ShadedLimb(c, {13.5, 13.5}, {2.5, 2.5}, 1.8, pal::kSteel);
            c.Line({2, 10}, {6, 14}, 1.2, Opaque(250, 80, 60));
            c.Line({14, 10}, {10, 14}, 1.2, Opaque(250, 80, 60));
        });
    default: return Image(16, 16);
    }
}

// A coin turning about its upright axis: full face, three quarters, edge on, three quarters.
Image Coin(int frame) {
    constexpr double kWidths[4] = {6.5, 4.4, 1.4, 4.4};
    Canvas c(16, 16, kSpriteDetail);
    const double w = kWidths[frame];
    ShadedEllipse(c, 8, 8, w, 6.5, frame == 2 ? Shade(pal::kGold, 80) : pal::kGold);
    if (w > 3) {
        c.Ellipse(8, 8, w - 1.6, 4.9);
        c.Color(Shade(pal::kGold, 72));
        c.Stroke(0.7);
        c.FillRect(8 - w * 0.12, 5.5, w * 0.24, 5, Shade(pal::kGold, 72));
    }
    return FinishSprite(c);
}

// The four stat items: strength, intelligence, vitality and dexterity.
Image StatItem(int k) {
    Canvas c(20, 20, kSpriteDetail);
    switch (k) {
    case 1: // a red draught of strength
        ShadedEllipse(c, 10, 13, 6, 5.5, Opaque(220, 50, 50));
        ShadedRect(c, 8, 3.5, 4, 5, Opaque(230, 220, 220));
        ShadedRect(c, 7.5, 2.5, 5, 1.8, pal::kWood);
        c.FillEllipse(7.5, 11.5, 1.4, 2.0, Opaque(255, 200, 200));
        break;
    case 2: // a blue book of learning
        ShadedRect(c, 3.5, 3, 13, 14, Opaque(60, 100, 210));
        c.FillRect(5, 4.5, 10, 11, pal::kCream);
        c.FillRect(3.5, 3, 2, 14, Opaque(40, 60, 150));
        for (int i = 0; i < 3; ++i)
            c.Line({7, 7.0 + i * 2.5}, {13, 7.0 + i * 2.5}, 0.6, pal::kCharcoal);
        break;
    case 3: { // a green heart-shaped crystal of vitality
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, 10, 17.5);
        cairo_curve_to(cr, 1.5, 11, 3, 3, 10, 6.5);
        cairo_curve_to(cr, 17, 3, 18.5, 11, 10, 17.5);
        cairo_close_path(cr);
        FillShaded(c, Opaque(70, 200, 90), 2, 3, 18, 17.5);
        c.FillEllipse(7, 8.5, 1.6, 1.2, Opaque(220, 255, 220));
        break;
    }
    case 4: { // a golden feather of dexterity
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, 4, 17);
        cairo_curve_to(cr, 5, 8, 10, 3, 16.5, 2.5);
        cairo_curve_to(cr, 15, 9, 10, 14, 4, 17);
        cairo_close_path(cr);
        FillShaded(c, Opaque(250, 220, 90), 4, 2.5, 16.5, 17);
        c.Line({3, 18}, {13, 6}, 0.7, pal::kBrown);
        break;
    }
    }
    return FinishSprite(c);
}

// Click marker frame 0..15. Type 0, for a walk, is a ring that closes in on the point
// with four arrow heads; type 1, for an act order, is a turning red diamond reticle.
Image ClickMarker(int type, int frame) {
    Canvas c(15, 15, kSpriteDetail);
    const double t = frame / 15.0;
    if (type == 0) {
        const double r = 6.6 - 3.4 * t;
        const Rgba ring = Mix(Opaque(160, 230, 255), pal::kWhite, static_cast<int>(t * 200));
        c.Ellipse(7.5, 7.5, r, r);
        c.Color(ring);
        c.Stroke(1.4);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            const double ca = std::cos(a), sa = std::sin(a), d = r + 0.4;
            c.FillPolygon({{7.5 + ca * (d - 2.2), 7.5 + sa * (d - 2.2)},
                           {7.5 + ca * d - sa * 1.6, 7.5 + sa * d + ca * 1.6},
                           {7.5 + ca * d + sa * 1.6, 7.5 + sa * d - ca * 1.6}},
                          ring);
        }
    } else {
        const double a = t * M_PI / 2;
        const double r = 6.4 - 1.4 * std::sin(t * M_PI);
        cairo_save(c.Cr());
        cairo_translate(c.Cr(), 7.5, 7.5);
        cairo_rotate(c.Cr(), a);
        c.Polygon({{0, -r}, {r, 0}, {0, r}, {-r, 0}});
        c.Color(Opaque(255, 90, 60));
        c.Stroke(1.4);
        cairo_restore(c.Cr());
        c.FillEllipse(7.5, 7.5, 1.4, 1.4, Opaque(255, 230, 120));
    }
    Image img = c.ToImage();
    HardenAlpha(img, 100);
    AddOutline(img, pal::kInk);
    return img;
}

} // namespace

Image MakePointerPage() {
    Image page(256, 256);
    for (int frame = 0; frame < 3; ++frame) {
        const Image arrow = PointerArrow(frame);
        page.Blit(arrow, 0, 0, 14, 16, 32 * frame, kPointerRow);
        if (frame == 0) page.Blit(arrow, kLowerShift, 16, 14, 16, 96, kPointerRow);
    }
    for (int u : {0, 16, 32, 48, 64, 80, 96, 112, 128}) page.Blit(StateIcon(u), u, kIconRow);
    for (int f = 0; f < 4; ++f) page.Blit(Coin(f), 16 * f, 128);
    for (int k = 1; k <= 4; ++k) page.Blit(StatItem(k), 32 * (k - 1), 144);
    for (int f = 0; f < 16; ++f) {
        page.Blit(ClickMarker(0, f), 16 * f, kWalkMarkerRow);
        page.Blit(ClickMarker(1, f), 16 * f, kActMarkerRow);
    }
    return page;
}
