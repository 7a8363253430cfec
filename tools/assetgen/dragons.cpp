/*
 * Draws one dragon cell from a single set of coordinates, mirrored through d = -1 and 1 about the
 * centre column. DrawDragon picks the colours and Dragon paints the parts from far to near, since
 * later shapes cover earlier ones. Two numbers taken from the frame drive all movement: flap moves
 * the wings, and s sways the tail and moves the feet and arms. The view changes the painting order
 * as well as the details on the body and head.
 */
#include <cmath>

#include "tools/assetgen/creatures.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

// Base colours only: the drawing code derives darker and lighter tones with Shade. The horn colour
// also paints the claws, the back spines and the tail's tip.
struct DragonColors {
    Rgba body, belly, wing, horn, eye;
};

Image Dragon(const DragonColors& k, int frame, bool back) {
    Canvas c(48, 48, kSpriteDetail);
    const double cx = 24, ground = 46.4;
    // Y grows downward, so a negative flap raises the wings. The outer tip sits at 5 + flap: 1.5
    // in frame 1, 5 in frame 0 and 7.5 in frame 2.
    const double flap = frame == 1 ? -3.5 : frame == 2 ? 2.5 : 0.0;
    const double s = WalkStep(frame);
    auto wings = [&] {
        for (int side = 0; side < 2; ++side) {
            const double d = side == 0 ? -1 : 1;
            // Points take less of flap the nearer they are to the body: full at the upper edge,
            // 0.6 and 0.3 along the lower edge, none at the shoulder, so the wing bends while its
            // root stays attached.
            ShadedPolygon(c,
                          {{cx + d * 5, 20},
                           {cx + d * 14, 8 + flap},
                           {cx + d * 23, 5 + flap},
                           {cx + d * 22, 14 + flap * 0.6},
                           {cx + d * 19, 13 + flap * 0.6},
                           {cx + d * 17.5, 21 + flap * 0.3},
                           {cx + d * 14, 18 + flap * 0.3},
                           {cx + d * 11, 27},
                           {cx + d * 6, 28}},
                          k.wing);
            c.Line({cx + d * 5, 20}, {cx + d * 23, 5 + flap}, 1.2, Shade(k.wing, 55));
            c.Line({cx + d * 14, 8 + flap}, {cx + d * 14, 18 + flap * 0.3}, 0.8, Shade(k.wing, 60));
            // The strut starts at 6.2 because the upper edge, falling from 8 to 5 between offsets
            // 14 and 23, passes offset 19 at about 6.3. Move it along with those points.
            c.Line({cx + d * 19, 6.2 + flap}, {cx + d * 19, 13 + flap * 0.6}, 0.8,
                   Shade(k.wing, 60));
        }
    };
    auto tail = [&](bool front) {
        ShadedPolygon(c,
                      {{cx - 3, 34},
                       {cx + 4, 33},
                       {cx + 15 + s, 40},
                       {cx + 22 + s, ground - 2.5},
                       {cx + 17 + s, ground - 1.5},
                       {cx + 5, ground - 3}},
                      front ? k.body : Shade(k.body, 85));
        c.FillPolygon({{cx + 20 + s, ground - 4},
                       {cx + 23.5 + s, ground - 5.5},
                       {cx + 22.5 + s, ground - 1.5}},
                      k.horn);
    };
    auto legs = [&] {
        for (int side = 0; side < 2; ++side) {
            const double d = side == 0 ? -1 : 1;
            // The sign of s chooses the foot: positive lifts the left one by 2, negative the right
            // one, and zero leaves both on the ground.
            const double lift = (side == 0 ? s : -s) > 0 ? 2.0 : 0;
            ShadedEllipse(c, cx + d * 7.5, ground - 4.5 - lift, 4.6, 5.0, k.body);
            ShadedEllipse(c, cx + d * 8.2, ground - 1.4 - lift, 4.0, 1.6, Shade(k.body, 80));
            for (int t = -1; t <= 1; ++t)
                PixelBlock(c, static_cast<int>(cx + d * 8.2 + t * 2.0),
                           static_cast<int>(ground - 1 - lift), 1, 1, k.horn);
        }
    };
    // Seen from the front, the wings and tail lie behind the body, so they must be painted before
    // it. The back view paints them after the arms instead.
    if (!back) {
        wings();
        tail(false);
    }
    legs();
    ShadedEllipse(c, cx, 32, 10.5, 11.0, k.body);
    if (!back) {
        ShadedEllipse(c, cx, 34, 6.0, 8.5, k.belly);
        for (int i = 0; i < 4; ++i) c.FillRect(cx - 5, 28 + i * 3.0, 10, 0.6, Shade(k.belly, 80));
    } else {
        // Each spine is 2.4 high at a spacing of 3.4, which leaves a gap of 1: the first has its
        // base at 24 and the second its tip at 25.
        for (int i = 0; i < 5; ++i)
            c.FillPolygon(
                {{cx - 1.6, 24 + i * 3.4}, {cx + 1.6, 24 + i * 3.4}, {cx, 21.6 + i * 3.4}}, k.horn);
    }
    // arms
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        // Through d the hands move in opposite directions, and each goes down as the foot on its
        // own side lifts.
        ShadedLimb(c, {cx + d * 8, 27}, {cx + d * 10.5, 33 - d * s * 0.5}, 3.0, k.body);
    }
    if (back) {
        tail(true);
        wings();
    }
    // neck and head
    ShadedLimb(c, {cx, 26}, {cx, 17}, 7.0, k.body);
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        ShadedPolygon(c,
                      {{cx + d * 3.0, 9.5},
                       {cx + d * 7.5, 4.0},
                       {cx + d * 8.0, 1.0},
                       {cx + d * 5.0, 5.0},
                       {cx + d * 2.0, 8.0}},
                      k.horn);
    }
    // Painted after the horns so that it hides their roots.
    ShadedEllipse(c, cx, 12.0, 6.4, 5.6, k.body);
    if (!back) {
        ShadedEllipse(c, cx, 15.6, 4.6, 3.2, Shade(k.body, 108));
        PixelBlock(c, 21, 10, 2, 1, k.eye);
        PixelBlock(c, 26, 10, 2, 1, k.eye);
        PixelBlock(c, 22, 16, 1, 1, pal::kInk);
        PixelBlock(c, 25, 16, 1, 1, pal::kInk);
        c.FillRect(cx - 3, 17.6, 6, 0.7, pal::kInk);
        PixelBlock(c, 21, 18, 1, 1, pal::kBone);
        PixelBlock(c, 26, 18, 1, 1, pal::kBone);
    }
    return FinishSprite(c);
}

} // namespace

Image DrawDragon(int cls, int frame, bool back) {
    constexpr DragonColors kRed{Opaque(200, 50, 40), Opaque(240, 190, 110), Opaque(150, 40, 50),
                                pal::kBone, Opaque(255, 230, 60)};
    constexpr DragonColors kBlue{Opaque(60, 100, 200), Opaque(190, 220, 240), Opaque(40, 60, 150),
                                 pal::kHairSilver, Opaque(255, 80, 60)};
    // Any cls other than 102 gets the blue colours.
    return Dragon(cls == 102 ? kRed : kBlue, frame, back);
}
