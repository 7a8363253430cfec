/*
 * Paints the head of a humanoid, from the front or the back, in layers over a body that is already
 * on the canvas. DrawHead chooses between a flame for headless figures, a bull's head, and an
 * ordinary head built from hair, skull, face and hat. What hides what depends on call order alone,
 * and that order changes with the view and with hoods. Positions mostly follow the Figure's head
 * centre and radii, so posture and bobbing carry over. The carried head has its own entry point,
 * so that it can be painted over the finished arms.
 */
#include <cmath>

#include "tools/assetgen/humanoid_figure.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace humanoid {

namespace {

// Draws hair on the crown by clipping an ellipse slightly larger than the skull to the rows above
// forehead, which is a y position on the canvas and not a height. The save and restore pair
// confines the clip to this ellipse; without it all later drawing would be cut off at the forehead
// too.
void HairCap(Canvas& c, const Figure& f, double forehead) {
    const Look& l = f.look;
    cairo_save(c.Cr());
    c.Rect(0, 0, 24, forehead);
    cairo_clip(c.Cr());
    ShadedEllipse(c, kCx, f.head_cy - 0.4, f.head_rx + 0.55, f.head_ry + 0.4, l.hair_color);
    cairo_restore(c.Cr());
}

void DrawHairBehind(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const double cy = f.head_cy, rx = f.head_rx;
    switch (l.hair) {
    case Hair::Long:
        ShadedRect(c, kCx - rx - 0.9, cy - 1.5, 2 * rx + 1.8, f.back ? 11.5 : 9.0, l.hair_color);
        break;
    case Hair::Bob: ShadedRect(c, kCx - rx - 0.7, cy - 1.5, 2 * rx + 1.4, 6.0, l.hair_color); break;
    case Hair::Wild:
        ShadedPolygon(c,
                      {{kCx - rx - 2.0, cy + 5},
                       {kCx - rx - 2.6, cy - 1},
                       {kCx - rx, cy - 5.5},
                       {kCx, cy - 6.8},
                       {kCx + rx, cy - 5.5},
                       {kCx + rx + 2.6, cy - 1},
                       {kCx + rx + 2.0, cy + 5}},
                      l.hair_color);
        break;
    case Hair::Ponytail:
        // From behind, the ponytail hangs down the middle; from the front it shows as a tuft
        // beside the head on the viewer's right.
        if (f.back)
            ShadedPolygon(c,
                          {{kCx - 1.4, cy - 2},
                           {kCx + 1.4, cy - 2},
                           {kCx + 1.0, cy + 9},
                           {kCx - 1.0, cy + 9}},
                          l.hair_color);
        else
            ShadedEllipse(c, kCx + rx + 0.6, cy + 1.5, 1.3, 3.0, l.hair_color);
        break;
    default: break;
    }
}

void DrawHairOver(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const double cy = f.head_cy, rx = f.head_rx, ry = f.head_ry;
    // Baldness is tested first, so it also suppresses snake hair.
    if (l.hair == Hair::Bald) return;
    if (Has(l, kSnakeHair)) {
        for (int i = 0; i < 7; ++i) {
            // The seven snakes fan from 0.05 pi to 0.95 pi, left to right, because x subtracts the
            // cosine. The middle one, i = 3, gets exactly half pi and stands straight up from the
            // centre line.
            const double a = M_PI * (0.05 + 0.9 * i / 6.0);
            const double x = kCx - std::cos(a) * (rx + 1.0), y = cy - std::sin(a) * (ry + 0.8);
            // Each snake starts at 0.6 of the head radius, inside the skull's outline, so no gap
            // opens between scalp and snake.
            c.Line({kCx - std::cos(a) * rx * 0.6, cy - std::sin(a) * ry * 0.6}, {x, y - 1.2}, 1.4,
                   l.hair_color);
            c.FillEllipse(x, y - 1.4, 0.9, 0.9, Shade(l.hair_color, 130));
        }
        // Snakes replace the cap, locks, spikes and bun, so nothing below runs for them.
        return;
    }
    // From behind there is no face to spare, so one ellipse covers the whole skull. From the front
    // the cap stops at cy - 1.0 and the locks and fringe are added separately.
    if (f.back) {
        ShadedEllipse(c, kCx, cy - 0.2, rx + 0.55, ry + 0.45, l.hair_color);
    } else {
        HairCap(c, f, cy - 1.0);
        // side locks frame the face
        ShadedRect(c, kCx - rx - 0.5, cy - 2.0, 1.6,
                   l.hair == Hair::Short || l.hair == Hair::Spiky ? 3.0 : 5.5, l.hair_color);
        // Mirror of the left lock: with rx at 4.7 the two cover x 6.8 to 8.4 and 15.6 to 17.2,
        // equally far from the centre line at 12.
        ShadedRect(c, kCx + rx - 1.1, cy - 2.0, 1.6,
                   l.hair == Hair::Short || l.hair == Hair::Spiky ? 3.0 : 5.5, l.hair_color);
        // An off-centre fringe whose tip, at cy - 0.6, hangs just below the cap's lower edge.
        c.FillPolygon({{kCx - 2.8, cy - 2.4}, {kCx + 0.6, cy - 2.4}, {kCx - 1.6, cy - 0.6}},
                      l.hair_color);
    }
    if (l.hair == Hair::Spiky || l.hair == Hair::Wild) {
        // Five spikes stand 2 apart and lean outwards, since the tip moves by a further i * 0.5.
        // With cy 8.6 and ry 4.8 the middle tip is at y 2.0 and the outermost two at 3.0, while
        // the bases at 5.0 sit inside the hair.
        for (int i = -2; i <= 2; ++i) {
            const double x = kCx + i * 2.0;
            c.FillPolygon({{x - 1.3, cy - ry + 1.2},
                           {x + 1.3, cy - ry + 1.2},
                           {x + i * 0.5, cy - ry - 1.8 + std::abs(i) * 0.5}},
                          l.hair_color);
        }
    }
    if (l.hair == Hair::Bun) ShadedEllipse(c, kCx, cy - ry - 0.6, 2.1, 1.8, l.hair_color);
}

// Draws the features over a skull or hood opening that is already painted. Later features cover
// earlier ones, so a mask hides the lower part of a snout, a beard lies over the mask, and tusks
// stay visible over both.
void DrawFace(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const double cy = f.head_cy, ry = f.head_ry;
    // Features are placed on whole pixel rows, so the eye row is rounded once and shared. A head
    // at 8.6 gives row 9; bobbing up to 7.8 gives 8, while bobbing down to 9.4 still gives 9.
    const int ey = static_cast<int>(std::floor(cy + 0.4));
    if (Has(l, kSkeleton)) {
        PixelBlock(c, 9, ey - 1, 2, 2, pal::kInk);
        PixelBlock(c, 13, ey - 1, 2, 2, pal::kInk);
        PixelBlock(c, 10, ey + 2, 4, 1, Shade(l.skin, 60));
        // The glowing pixel fills the lower inner corner of each 2 x 2 socket, leaving the rest
        // dark around it.
        if (Has(l, kGlowEyes)) {
            PixelBlock(c, 10, ey, 1, 1, l.accent);
            PixelBlock(c, 13, ey, 1, 1, l.accent);
        }
        // A skull takes none of the features below, whatever other traits are set.
        return;
    }
    if (Has(l, kSnout)) {
        ShadedEllipse(c, kCx, cy + 2.4, 3.2, 2.2, Shade(l.skin, 92));
        PixelBlock(c, 11, static_cast<int>(cy + 3), 1, 1, pal::kInk);
        PixelBlock(c, 12, static_cast<int>(cy + 3), 1, 1, pal::kInk);
    }
    // Glowing eyes are one pixel high and plain eyes two. Columns 9 and 14 each begin or end 3
    // from the centre line, which keeps the pair symmetric.
    const Rgba eye = Has(l, kGlowEyes) ? l.accent : pal::kInk;
    PixelBlock(c, 9, ey - 1, 1, Has(l, kGlowEyes) ? 1 : 2, eye);
    PixelBlock(c, 14, ey - 1, 1, Has(l, kGlowEyes) ? 1 : 2, eye);
    // The mask runs from just under the eyes to 0.2 above the chin. For cy 8.6, ry 4.8 and ey 9
    // that is y 10.2 with height 3.0, ending at 13.2.
    if (Has(l, kMask))
        ShadedRect(c, kCx - f.head_rx + 0.3, ey + 1.2, 2 * f.head_rx - 0.6, cy + ry - ey - 1.4,
                   l.hat_color);
    if (Has(l, kBeard)) ShadedEllipse(c, kCx, cy + 3.2, f.head_rx - 0.7, 2.6, l.hair_color);
    if (Has(l, kTusks)) {
        PixelBlock(c, 10, ey + 2, 1, 2, pal::kBone);
        PixelBlock(c, 13, ey + 2, 1, 2, pal::kBone);
    }
}

// Replaces the ordinary head entirely, so hair and hat settings have no effect here. The skull has
// fixed radii and ignores those of the build; just its position follows the figure.
void DrawBullHead(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const double cy = f.head_cy;
    // The horns come before the skull, which then covers their roots. The factor d mirrors one
    // outline to both sides.
    for (int s = 0; s < 2; ++s) {
        const double d = s == 0 ? -1 : 1;
        ShadedPolygon(c,
                      {{kCx + d * 3.0, cy - 2.6},
                       {kCx + d * 7.6, cy - 4.2},
                       {kCx + d * 8.6, cy - 7.4},
                       {kCx + d * 5.4, cy - 4.6},
                       {kCx + d * 3.4, cy - 1.0}},
                      pal::kBone);
    }
    ShadedEllipse(c, kCx, cy, 4.6, 4.4, l.skin);
    if (f.back) return;
    ShadedEllipse(c, kCx, cy + 2.6, 2.9, 2.0, Mix(l.skin, pal::kCream, 90));
    PixelBlock(c, 11, static_cast<int>(cy + 3), 1, 1, pal::kInk);
    PixelBlock(c, 12, static_cast<int>(cy + 3), 1, 1, pal::kInk);
    const Rgba eye = Has(l, kGlowEyes) ? l.accent : pal::kInk;
    PixelBlock(c, 9, static_cast<int>(cy - 1), 1, 1, eye);
    PixelBlock(c, 14, static_cast<int>(cy - 1), 1, 1, eye);
}

// Draws the headgear over finished hair and face, except for hoods and veils, which DrawHead calls
// before the face. Most shapes are measured from the head centre or from top, the upper edge of
// the skull, and so fit each build.
void DrawHat(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const double cy = f.head_cy, rx = f.head_rx, ry = f.head_ry;
    const Rgba hc = l.hat_color;
    const double top = cy - ry;
    switch (l.hat) {
    case Hat::None: break;
    case Hat::Headband:
        c.FillRect(kCx - rx - 0.3, cy - 2.6, 2 * rx + 0.6, 1.3, hc);
        if (f.back)
            c.FillPolygon({{kCx - 0.5, cy - 2.0}, {kCx + 3.5, cy + 2.5}, {kCx + 1.8, cy + 3.0}},
                          hc);
        break;
    case Hat::Bandana:
        HairCap(c, f, cy - 1.4);
        // The cloth is clipped at the same line as the hair under it, which keeps the face below
        // uncovered.
        cairo_save(c.Cr());
        c.Rect(0, 0, 24, cy - 1.4);
        cairo_clip(c.Cr());
        ShadedEllipse(c, kCx, cy - 0.5, rx + 0.7, ry + 0.5, hc);
        cairo_restore(c.Cr());
        if (f.back)
            c.FillPolygon({{kCx - 1.0, cy - 1.6}, {kCx + 2.5, cy + 2.2}, {kCx + 0.5, cy + 2.4}},
                          hc);
        break;
    case Hat::Hood:
    case Hat::Veil: {
        // The drape starts at the head centre and is painted first, so the rounded crown overlaps
        // its upper edge. A veil hangs 9 down and a hood 6.
        const double drape = l.hat == Hat::Veil ? 9.0 : 6.0;
        ShadedPolygon(c,
                      {{kCx - rx - 1.4, cy},
                       {kCx + rx + 1.4, cy},
                       {kCx + rx + 2.0, cy + drape},
                       {kCx - rx - 2.0, cy + drape}},
                      Shade(hc, 88));
        ShadedEllipse(c, kCx, cy - 0.6, rx + 1.4, ry + 1.2, hc);
        if (!f.back) {
            // This ellipse is the only face skin a hooded figure gets, because DrawHead skips the
            // skull for it. DrawFace must follow, or the opening would stay blank.
            ShadedEllipse(c, kCx, cy + 1.2, rx - 1.0, ry - 1.5, l.skin);
            if (l.hat == Hat::Veil) c.FillRect(kCx - rx + 0.6, cy - 2.6, 2 * rx - 1.2, 1.2, l.trim);
        }
        break;
    }
    case Hat::WizardHat:
    case Hat::WitchHat: {
        const bool witch = l.hat == Hat::WitchHat;
        const double brim = cy - 2.4;
        ShadedEllipse(c, kCx, brim, rx + (witch ? 4.4 : 2.8), 1.5, hc);
        // The bent tip has a fixed y of 0.4, unlike the other points, so it stays within the
        // canvas when the head moves. The brim is normally at 6.2; a hunched figure's brim drops
        // to 7.8 and the tip stays put.
        ShadedPolygon(c,
                      {{kCx - rx + 0.6, brim},
                       {kCx + rx - 0.6, brim},
                       {kCx + 1.6, brim - 6.0},
                       {kCx + (witch ? 5.2 : 3.8), 0.4},
                       {kCx - 0.8, brim - 5.2}},
                      hc);
        c.FillRect(kCx - rx + 0.8, brim - 1.6, 2 * rx - 1.6, 1.2, l.trim);
        break;
    }
    case Hat::Helmet:
    case Hat::HornedHelm:
    case Hat::WingedHelm: {
        cairo_save(c.Cr());
        c.Rect(0, 0, 24, cy - 0.6);
        cairo_clip(c.Cr());
        ShadedEllipse(c, kCx, cy - 0.2, rx + 0.8, ry + 0.6, hc);
        cairo_restore(c.Cr());
        // The rim straddles the line where the dome is clipped, at cy - 0.6, and hides that
        // straight cut.
        c.FillRect(kCx - rx - 0.8, cy - 1.6, 2 * rx + 1.6, 1.2, Shade(hc, 80));
        if (!f.back) c.FillRect(kCx - 0.5, cy - 1.4, 1.0, 3.0, Shade(hc, 75));
        if (l.hat == Hat::HornedHelm) {
            for (int s = 0; s < 2; ++s) {
                const double d = s == 0 ? -1 : 1;
                ShadedPolygon(c,
                              {{kCx + d * (rx - 0.5), cy - 2.6},
                               {kCx + d * (rx + 3.6), cy - 5.0},
                               {kCx + d * (rx + 3.4), top - 3.2},
                               {kCx + d * (rx + 1.0), cy - 4.4}},
                              pal::kBone);
            }
        }
        if (l.hat == Hat::WingedHelm) {
            for (int s = 0; s < 2; ++s) {
                const double d = s == 0 ? -1 : 1;
                ShadedPolygon(c,
                              {{kCx + d * (rx - 0.2), cy - 3.0},
                               {kCx + d * (rx + 3.8), top - 3.0},
                               {kCx + d * (rx + 2.2), cy - 2.2}},
                              l.trim);
            }
        }
        break;
    }
    case Hat::FullHelm:
        // The helm covers the face that was drawn before it, so the dark slit below takes the
        // place of the eyes.
        ShadedEllipse(c, kCx, cy + 0.2, rx + 0.8, ry + 0.7, hc);
        if (!f.back) {
            c.FillRect(kCx - rx + 0.8, cy - 0.4, 2 * rx - 1.6, 1.3, pal::kInk);
            c.FillRect(kCx - 0.4, cy + 0.9, 0.8, 3.0, Shade(hc, 70));
        }
        // a plume in the trim colour
        ShadedPolygon(c,
                      {{kCx - 1.0, top + 0.2},
                       {kCx + 1.0, top + 0.2},
                       {kCx + 4.2, top - 2.4},
                       {kCx + 0.4, top - 3.2}},
                      l.trim);
        break;
    case Hat::Circlet:
    case Hat::Crown:
    case Hat::Laurel: {
        const double y = cy - 3.0;
        c.FillRect(kCx - rx - 0.2, y, 2 * rx + 0.4, 1.2, hc);
        if (l.hat == Hat::Crown) {
            // Three points, centred 3 apart and 2.4 wide, leave gaps of 0.6 between them along the
            // band.
            for (int i = -1; i <= 1; ++i)
                c.FillPolygon(
                    {{kCx + i * 3.0 - 1.2, y}, {kCx + i * 3.0 + 1.2, y}, {kCx + i * 3.0, y - 2.6}},
                    hc);
        }
        if (l.hat == Hat::Laurel) {
            for (int i = -2; i <= 2; ++i)
                c.FillEllipse(kCx + i * 1.9, y - 0.2, 1.1, 0.8, Shade(hc, 115));
        }
        if (!f.back && l.hat != Hat::Laurel) PixelBlock(c, 11, static_cast<int>(y), 2, 1, l.accent);
        break;
    }
    case Hat::Mitre:
        ShadedPolygon(c,
                      {{kCx - rx + 0.4, cy - 2.0},
                       {kCx + rx - 0.4, cy - 2.0},
                       {kCx + rx - 1.0, top - 2.4},
                       {kCx, top - 4.2},
                       {kCx - rx + 1.0, top - 2.4}},
                      hc);
        c.FillRect(kCx - 0.5, top - 3.6, 1.0, 4.4, l.trim);
        c.FillRect(kCx - rx + 0.6, cy - 2.6, 2 * rx - 1.2, 1.0, l.trim);
        break;
    case Hat::Beret:
        ShadedEllipse(c, kCx - 0.8, top + 0.6, rx + 1.2, 2.2, hc);
        c.Line({kCx + 2.0, top}, {kCx + 6.0, top - 3.4}, 1.0, l.trim);
        break;
    case Hat::WideHat:
        ShadedEllipse(c, kCx, cy - 2.4, rx + 4.0, 1.6, hc);
        // The crown's height is worked out so that it ends at the brim's centre line: for cy 8.6
        // and top 3.8 it starts at 2.4 and is 3.8 high, ending at 6.2.
        ShadedRect(c, kCx - rx + 0.6, top - 1.4, 2 * rx - 1.2, cy - 2.4 - top + 1.4, hc);
        c.FillRect(kCx - rx + 0.6, cy - 3.6, 2 * rx - 1.2, 1.0, l.trim);
        break;
    case Hat::Cap:
        HairCap(c, f, cy - 1.6);
        cairo_save(c.Cr());
        c.Rect(0, 0, 24, cy - 1.6);
        cairo_clip(c.Cr());
        ShadedEllipse(c, kCx, cy - 0.6, rx + 0.6, ry + 0.4, hc);
        cairo_restore(c.Cr());
        if (!f.back) ShadedEllipse(c, kCx, cy - 1.6, rx - 0.6, 1.0, Shade(hc, 80));
        break;
    case Hat::Horns:
        for (int s = 0; s < 2; ++s) {
            const double d = s == 0 ? -1 : 1;
            ShadedPolygon(c,
                          {{kCx + d * 1.8, top + 1.4},
                           {kCx + d * 3.8, top + 1.8},
                           {kCx + d * 5.0, top - 2.6}},
                          hc);
        }
        break;
    }
}

} // namespace

// Expects torso and arms to be painted already, since hair, hoods and the collar of the headless
// figure overlap them.
void DrawHead(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    if (Has(l, kHeadless)) {
        // a cold flame burns where the head should be
        const double top = f.torso_top;
        c.FillPolygon({{kCx - 2.6, top + 0.4},
                       {kCx - 1.6, top - 3.4},
                       {kCx - 0.4, top - 1.8},
                       {kCx + 0.6, top - 5.6},
                       {kCx + 1.6, top - 2.2},
                       {kCx + 2.6, top + 0.4}},
                      Opaque(120, 170, 255));
        c.FillPolygon({{kCx - 1.4, top + 0.4}, {kCx - 0.2, top - 2.6}, {kCx + 1.4, top + 0.4}},
                      Opaque(220, 240, 255));
        // The collar is painted last to cover the flat base of the flame.
        ShadedEllipse(c, kCx, top + 0.6, 2.8, 1.0, Shade(l.main, 70));
        return;
    }
    if (Has(l, kBullHead)) {
        DrawBullHead(c, f);
        return;
    }
    // In front view this hair goes under the skull. A hooded figure seen from behind gets no hair
    // at all, as the other call is in the branch without a hood.
    if (!f.back) DrawHairBehind(c, f);
    const bool hooded = l.hat == Hat::Hood || l.hat == Hat::Veil;
    if (!hooded) {
        ShadedEllipse(c, kCx, f.head_cy, f.head_rx, f.head_ry, l.skin);
        if (f.back) DrawHairBehind(c, f);
        // A full helm seen from the front leaves out the cap and locks, but the hair drawn behind
        // the skull still shows beneath it.
        if (f.back || l.hat != Hat::FullHelm) DrawHairOver(c, f);
    } else {
        DrawHat(c, f);
    }
    // The face needs the skull or the hood opening below it, and other hats come afterwards so
    // that brims and helms can cover it.
    if (!f.back) DrawFace(c, f);
    if (!hooded) DrawHat(c, f);
}

// The severed head of a headless rider, carried in the free hand.
void DrawCarriedHead(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    if (!Has(l, kHeadless)) return;
    // The hand opposite the weapon, which changes sides on the canvas with the view. For a normal
    // standing figure facing the viewer it is at (17.7, 21.0), so the head is centred at y 18.8
    // and its lower edge just covers the hand.
    const Point hand = f.Hand(1 - f.WeaponSide());
    ShadedEllipse(c, hand.x, hand.y - 2.2, 2.4, 2.4, l.hat_color);
    if (!f.back)
        PixelBlock(c, static_cast<int>(hand.x) - 1, static_cast<int>(hand.y - 2.5), 2, 1, l.accent);
}

} // namespace humanoid
