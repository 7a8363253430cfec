/*
 * Draws the classes without a human shape, one 24 by 32 cell per call. DrawCreature picks a
 * drawing function by class number, and related classes share one function with a different
 * colour. Each function makes its own canvas, paints its parts from back to front and returns the
 * result of FinishSprite, so the order of the drawing calls decides what covers what. The frame
 * number becomes a small offset, through WalkStep or a value chosen per frame, that is added to
 * some coordinates while others stay put. Seen from behind, a creature loses its face, and some
 * parts are mirrored or painted in another order.
 */
#include "tools/assetgen/creatures.h"

#include <cmath>

#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

// The middle of the 24-wide cell. Paired parts are placed at kCx + d * offset with d = -1 and 1,
// which mirrors them about this line.
constexpr double kCx = 12.0;
// The height feet and bases stand on. Since y grows downwards, 1.6 units of the 32 stay free below
// it.
constexpr double kGround = 30.4;

// Places two eyes by the number of columns between them. The default gap of 5 gives columns 8 and
// 14, with 9 to 13 free.
void Eyes(Canvas& c, int y, Rgba color, int gap = 5, int h = 2) {
    PixelBlock(c, 12 - (gap + 1) / 2 - 1 + (gap % 2 == 0 ? 1 : 0), y, 1, h, color);
    PixelBlock(c, 12 + gap / 2, y, 1, h, color);
}

// --- summons ------------------------------------------------------------------------------

Image Golem(int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double s = WalkStep(frame);
    const Rgba stone = Opaque(156, 128, 100);
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        // Lifts one foot at a time: the left when s is positive, the right when it is negative,
        // and neither when s is 0.
        const double lift = (side == 0 ? s : -s) > 0 ? 1.6 : 0;
        // The lift is taken from the height, so the hip stays at 22.5 and only the foot rises: the
        // leg is 7.9 long standing and 6.3 lifted.
        ShadedRect(c, kCx + d * 3.6 - 2.2, 22.5, 4.4, kGround - 22.5 - lift, Shade(stone, 90));
    }
    ShadedEllipse(c, kCx, 17.5, 8.4, 7.6, stone);
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        // The fist below uses the same d * s * 0.6 term and so stays on the end of the arm. The
        // two arms swing in opposite directions.
        ShadedLimb(c, {kCx + d * 7.2, 13.5}, {kCx + d * 9.0, 22.0 + d * s * 0.6}, 4.0, stone);
        ShadedEllipse(c, kCx + d * 9.0, 23.0 + d * s * 0.6, 2.4, 2.2, Shade(stone, 85));
    }
    ShadedEllipse(c, kCx, 8.6, 4.2, 3.6, stone);
    // cracks and moss
    c.Line({kCx - 3, 14}, {kCx - 1, 18}, 0.5, Shade(stone, 55));
    c.Line({kCx + 2, 19}, {kCx + 4.5, 21}, 0.5, Shade(stone, 55));
    // The moss changes sides in the back view, as a patch on one shoulder would when the figure
    // turns round.
    c.FillEllipse(kCx + (back ? -2 : 3), 12.6, 2.2, 1.0, pal::kLeaf);
    if (!back) {
        PixelBlock(c, 10, 8, 1, 1, pal::kFireGlow);
        PixelBlock(c, 13, 8, 1, 1, pal::kFireGlow);
        c.FillRect(kCx - 1.5, 17, 3, 3, Opaque(230, 190, 90)); // the rune that wakes it
    }
    return FinishSprite(c);
}

// A living element: a teardrop body with a brighter core that pulses over the frames.
Image Elemental(int kind, int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    // Frame 1 swells the body, frame 2 shrinks it and frame 0 is the rest size. Each kind adds
    // this to its own outline.
    const double grow = frame == 1 ? 1.0 : frame == 2 ? -0.6 : 0.0;
    const double cy = 19.5 - grow * 0.6;
    // Expects a kind from 0 to 3; another value would leave only the eyes of the front view.
    switch (kind) {
    case 0: { // fire
        ShadedPolygon(c,
                      {{kCx - 7 - grow, cy + 4},
                       {kCx - 5, cy - 5},
                       {kCx - 2, cy - 3},
                       {kCx, cy - 12 - grow * 2},
                       {kCx + 2.5, cy - 4},
                       {kCx + 5, cy - 8 - grow},
                       {kCx + 7 + grow, cy + 4},
                       {kCx, kGround - 0.5}},
                      Opaque(230, 80, 30));
        // The flame is layered from the outside in, red, then orange, then yellow, so each smaller
        // shape must come after the larger one.
        c.FillPolygon({{kCx - 4, cy + 4},
                       {kCx - 2, cy - 4},
                       {kCx + 0.5, cy - 7 - grow},
                       {kCx + 3.5, cy - 2},
                       {kCx + 4, cy + 4},
                       {kCx, kGround - 3}},
                      Opaque(250, 170, 40));
        c.FillEllipse(kCx, cy + 3.5, 2.4, 3.0, Opaque(255, 240, 150));
        break;
    }
    case 1: // water
        ShadedPolygon(c,
                      {{kCx, cy - 12 - grow},
                       {kCx + 7.5 + grow, cy + 3},
                       {kCx + 6, kGround - 1},
                       {kCx - 6, kGround - 1},
                       {kCx - 7.5 - grow, cy + 3}},
                      Opaque(60, 130, 220));
        // A flat ellipse rounds off the drop. The shaded one after it is slightly smaller and
        // lighter, which leaves a thin rim of the deeper blue.
        c.Ellipse(kCx, cy + 3.5, 7.0 + grow, 7.0);
        c.Color(Opaque(60, 130, 220));
        c.Fill();
        ShadedEllipse(c, kCx, cy + 3.8, 6.6 + grow, 6.4, Opaque(70, 150, 230));
        c.Line({kCx - 4, cy - 2}, {kCx - 1.5, cy - 7}, 1.2, Opaque(200, 240, 255));
        c.FillEllipse(kCx + 3, kGround - 3.2, 3.6, 1.0, Opaque(150, 210, 250));
        break;
    case 2: // earth
        ShadedPolygon(c,
                      {{kCx - 8, kGround - 1},
                       {kCx - 7.5 - grow, cy - 2},
                       {kCx - 3, cy - 8},
                       {kCx + 3.5, cy - 7},
                       {kCx + 8 + grow, cy - 1},
                       {kCx + 8, kGround - 1}},
                      Opaque(130, 100, 70));
        // Two crystals set into the rock. Their tips move by an extra grow while their bases do
        // not, so they lengthen and shorten with the pulse.
        ShadedPolygon(c, {{kCx - 6, cy - 5}, {kCx - 4.5, cy - 12 - grow}, {kCx - 2.5, cy - 5}},
                      Opaque(120, 210, 190));
        ShadedPolygon(c, {{kCx + 2, cy - 6}, {kCx + 4.5, cy - 13 - grow}, {kCx + 6, cy - 4}},
                      Opaque(150, 230, 210));
        c.Line({kCx - 5, cy + 4}, {kCx + 2, cy + 7}, 0.6, Opaque(80, 60, 40));
        c.FillEllipse(kCx + 4, cy + 2, 1.8, 1.2, Opaque(100, 150, 60));
        break;
    case 3: { // air: a whirlwind funnel
        const Rgba wind = Opaque(210, 230, 236);
        for (int i = 0; i < 5; ++i) {
            const double y = cy - 10 + i * 4.0;
            // The rings narrow downwards, with half widths of 8.0, 6.7, 5.4, 4.1 and 2.8 at rest.
            // Neighbours swell and shrink in turn.
            const double w = 8.0 - i * 1.3 + (i % 2 == 0 ? grow : -grow);
            // Even rings sit at -0.8, 0 and 0.8 in frames 0, 1 and 2 and odd rings at the opposite
            // offsets, which makes the funnel seem to spin.
            const double shift = (i % 2 == 0 ? 1 : -1) * (frame - 1) * 0.8;
            ShadedEllipse(c, kCx + shift, y, w, 2.4, i % 2 == 0 ? wind : Shade(wind, 85));
        }
        c.FillEllipse(kCx, kGround - 1.2, 2.0, 1.0, Shade(wind, 80));
        break;
    }
    }
    if (!back) {
        // Eyes are set on whole pixels, so the height is cut to an integer: 19.5 becomes 19 at
        // rest, and 18.9 becomes 18 in frame 1.
        const int ey = static_cast<int>(cy);
        const Rgba eye = kind == 0   ? Opaque(120, 20, 10)
                         : kind == 3 ? Opaque(60, 90, 120)
                                     : pal::kInk;
        Eyes(c, ey, eye);
    }
    return FinishSprite(c);
}

// --- battle creatures ---------------------------------------------------------------------

Image Scorpion(Rgba shell, int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double s = WalkStep(frame);
    // legs
    for (int i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            const double d = side == 0 ? -1 : 1;
            // Legs move in two groups of three. The first and third on the left go with the middle
            // one on the right, and the other three move the opposite way.
            const double lift = ((i + side) % 2 == 0 ? s : -s) * 0.8;
            c.Line({kCx + d * 3, 24.5 + i * 1.4},
                   {kCx + d * (8.5 - i * 0.6), 27.8 + i * 1.0 - lift}, 1.0, Shade(shell, 70));
        }
    }
    // the tail arches over the body, segment by segment
    const double sway = s * 0.8;
    // The joints of the tail from root to tip. The root has no sway, so the tail bends from a
    // fixed point on the body while the rest shifts as one.
    const Point seg[5] = {{kCx, 24},
                          {kCx + 0.5 + sway, 18.5},
                          {kCx + 1.2 + sway, 13.5},
                          {kCx + 0.2 + sway, 9.0},
                          {kCx - 2.0 + sway, 7.2}};
    // From behind the tail is nearer to the viewer, so the body goes under it. In the front view
    // the body is painted after the tail and hides its root.
    if (back) ShadedEllipse(c, kCx, 24.5, 5.6, 4.2, shell);
    // Four limbs join the five joints, so i + 1 stays in range. The widths taper from 3.4 to 2.2.
    for (int i = 0; i < 4; ++i)
        ShadedLimb(c, seg[i], seg[i + 1], 3.4 - i * 0.4, i % 2 == 0 ? shell : Shade(shell, 90));
    c.FillPolygon({{seg[4].x - 0.8, seg[4].y - 1.2},
                   {seg[4].x + 0.8, seg[4].y + 1.0},
                   {seg[4].x - 3.2, seg[4].y + 2.8}},
                  pal::kBone);
    if (!back) ShadedEllipse(c, kCx, 25.0, 5.8, 4.0, shell);
    // pincers
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        // The front view holds the pincers a little higher. Arm, claw and tip all subtract the
        // same reach and so stay joined.
        const double reach = back ? 0.6 : 1.0;
        ShadedLimb(c, {kCx + d * 3.5, 25}, {kCx + d * 7.5, 22.0 - reach}, 1.6, shell);
        ShadedEllipse(c, kCx + d * 8.2, 20.6 - reach, 2.0, 1.6, Shade(shell, 110));
        c.Line({kCx + d * 8.2, 19.6 - reach}, {kCx + d * 8.4, 18.2 - reach}, 0.8,
               Shade(shell, 110));
    }
    if (!back) {
        PixelBlock(c, 10, 23, 1, 1, pal::kEyeRed);
        PixelBlock(c, 13, 23, 1, 1, pal::kEyeRed);
    }
    return FinishSprite(c);
}

// A floating figure: bob is added to the sheet, the arms and the face, so it rises and sinks as a
// whole and does not use kGround.
Image Ghost(int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double bob = WalkStep(frame) * 0.9;
    const Rgba sheet = Opaque(236, 240, 250);
    const double top = 5.5 + bob, hem = 27.0 + bob;
    ShadedPolygon(c,
                  {{kCx - 7, 13 + bob},
                   {kCx + 7, 13 + bob},
                   {kCx + 8, hem},
                   {kCx + 5.3, hem - 2},
                   {kCx + 2.7, hem + 0.6},
                   {kCx, hem - 2},
                   {kCx - 2.7, hem + 0.6},
                   {kCx - 5.3, hem - 2},
                   {kCx - 8, hem}},
                  sheet);
    // The round head sits exactly on the sheet: its centre is at 13 + bob, where the polygon
    // starts, and its half width of 7 matches the polygon's top edge.
    ShadedEllipse(c, kCx, top + 7.5, 7.0, 7.5, sheet);
    // little arms
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        // The sign of d makes one arm rise while the other sinks, on top of the shared bob.
        ShadedEllipse(c, kCx + d * 7.6, 17.5 + bob - d * WalkStep(frame) * 0.6, 2.0, 1.5, sheet);
    }
    if (!back) {
        PixelBlock(c, 9, static_cast<int>(top + 6), 2, 3, pal::kNavy);
        PixelBlock(c, 13, static_cast<int>(top + 6), 2, 3, pal::kNavy);
        c.FillEllipse(kCx, top + 11.5, 1.4, 1.6, pal::kNavy);
    }
    return FinishSprite(c);
}

// The tail is painted first so that feet and body cover its root. Its two outer points shift by s,
// so it sweeps in step with the feet.
Image Basilisk(int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double s = WalkStep(frame);
    const Rgba scale = Opaque(150, 160, 60);
    const Rgba belly = Opaque(220, 210, 130);
    // the tail sweeps behind it
    ShadedPolygon(c,
                  {{kCx - 2, 24},
                   {kCx + 3, 22},
                   {kCx + 10 + s, 28},
                   {kCx + 11 + s, kGround - 0.5},
                   {kCx + 3, kGround - 1.5}},
                  Shade(scale, 85));
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        const double lift = (side == 0 ? s : -s) > 0 ? 1.5 : 0;
        ShadedEllipse(c, kCx + d * 5.2, kGround - 2 - lift, 2.8, 2.0, Shade(scale, 90));
    }
    ShadedEllipse(c, kCx, 21.5, 7.0, 7.2, scale);
    if (!back) ShadedEllipse(c, kCx, 22.5, 3.6, 5.4, belly);
    // the head with its crown-like crest
    ShadedPolygon(c, {{kCx - 4, 5.5}, {kCx - 2, 2.0}, {kCx, 4.5}, {kCx + 2, 1.5}, {kCx + 4, 5.5}},
                  pal::kCrimson);
    ShadedEllipse(c, kCx, 10.0, 5.4, 4.6, scale);
    if (!back) {
        ShadedEllipse(c, kCx, 12.8, 3.8, 2.2, Shade(scale, 110));
        PixelBlock(c, 9, 9, 2, 1, Opaque(255, 240, 60));
        PixelBlock(c, 13, 9, 2, 1, Opaque(255, 240, 60));
        PixelBlock(c, 10, 13, 4, 1, pal::kInk);
    } else {
        // Four spikes run down the spine, with bases at 15, 18, 21 and 24 and each tip 2 units
        // higher. They come after the body, which would otherwise hide them.
        for (int i = 0; i < 4; ++i)
            c.FillPolygon(
                {{kCx - 1.2, 15 + i * 3.0}, {kCx + 1.2, 15 + i * 3.0}, {kCx, 13 + i * 3.0}},
                pal::kCrimson);
    }
    return FinishSprite(c);
}

// A jelly that squashes and stretches as it moves.
Image Slime(Rgba body, int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    // Width and height change in opposite directions: frame 1 gives radii of 9.8 and 5.6, frame 2
    // gives 7.4 and 8.0.
    const double squash = frame == 1 ? 1.4 : frame == 2 ? -1.0 : 0.0;
    const double rx = 8.4 + squash, ry = 7.0 - squash;
    // Derived from the height so that the base stays on the ground however far the body is
    // squashed.
    const double cy = kGround - ry;
    c.Ellipse(kCx, cy, rx, ry);
    // Joins the ellipse's path before anything is filled. The rectangle squares off the lower
    // half, and the two are shaded together as one dome with a flat base.
    c.Rect(kCx - rx, cy, 2 * rx, ry);
    FillShaded(c, body, kCx - rx, cy - ry, kCx + rx, kGround);
    ShadedPolygon(c,
                  {{kCx - 2, cy - ry + 0.6},
                   {kCx + 2, cy - ry + 0.6},
                   {kCx + 0.6, cy - ry - 2.2 - squash * 0.3}},
                  body);
    // Placed in proportion to the radii, so the highlight travels with the surface as it squashes.
    c.FillEllipse(kCx - rx * 0.45, cy - ry * 0.45, 1.8, 1.1, Mix(body, pal::kWhite, 200));
    if (!back) {
        const int ey = static_cast<int>(cy - 1);
        PixelBlock(c, 9, ey, 2, 2, pal::kInk);
        PixelBlock(c, 13, ey, 2, 2, pal::kInk);
        // The glints cover the top left pixel of each eye and so must follow the dark blocks.
        PixelBlock(c, 9, ey, 1, 1, pal::kWhite);
        PixelBlock(c, 13, ey, 1, 1, pal::kWhite);
    }
    return FinishSprite(c);
}

// The parts go on from the feet up to the cap, because the cap has to cover the top of the stem
// and the spots have to lie on the cap.
Image Myconid(Rgba cap, int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double s = WalkStep(frame);
    const Rgba stem = Opaque(236, 222, 190);
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        const double lift = (side == 0 ? s : -s) > 0 ? 1.6 : 0;
        ShadedEllipse(c, kCx + d * 3.0, kGround - 1.5 - lift, 2.2, 1.6, Shade(stem, 80));
    }
    ShadedPolygon(c, {{kCx - 4.5, 13}, {kCx + 4.5, 13}, {kCx + 5.2, 28.5}, {kCx - 5.2, 28.5}},
                  stem);
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        ShadedLimb(c, {kCx + d * 4.5, 18}, {kCx + d * 7.2, 22.5 - d * s * 0.6}, 1.8, stem);
    }
    // the cap, wide and spotted: the upper half of an ellipse over a darker rim
    cairo_save(c.Cr());
    // Clipping to y below 12.5 keeps only the upper half of the ellipse. The save and restore
    // around it matter, since a clip can only be narrowed and would otherwise cut off all that
    // follows.
    c.Rect(0, 0, 24, 12.5);
    cairo_clip(c.Cr());
    c.Ellipse(kCx, 12.5, 10.5, 8.5);
    FillShaded(c, cap, kCx - 10.5, 4, kCx + 10.5, 16);
    cairo_restore(c.Cr());
    // Starts at 12.0, half a unit above the cut, so the rim hides the seam.
    ShadedPolygon(c, {{kCx - 10.5, 12.0}, {kCx + 10.5, 12.0}, {kCx + 8, 14.2}, {kCx - 8, 14.2}},
                  Shade(cap, 75));
    // Each row is an offset from the middle, a height and a radius. The back view flips the sign
    // of the offset, so the spot at 6.5 moves to 17.5.
    const double spots[4][3] = {{-5.5, 9, 1.6}, {1.5, 6.5, 1.8}, {5.5, 10.5, 1.3}, {-1.5, 11, 1.1}};
    for (const auto& sp : spots)
        c.FillEllipse(kCx + (back ? -sp[0] : sp[0]), sp[1], sp[2], sp[2] * 0.8,
                      Mix(cap, pal::kWhite, 190));
    if (!back) {
        PixelBlock(c, 10, 17, 1, 2, pal::kInk);
        PixelBlock(c, 13, 17, 1, 2, pal::kInk);
        PixelBlock(c, 11, 21, 2, 1, Shade(stem, 60));
    }
    return FinishSprite(c);
}

// Only the wings move. The body hangs at a fixed height in all frames, clear of the ground.
Image Bat(Rgba fur, int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    // Negative is up, because y grows downwards: the top of the wing is at 6 in frame 1, 9 in
    // frame 0 and 11.2 in frame 2.
    const double flap = frame == 1 ? -3.0 : frame == 2 ? 2.2 : 0.0;
    const double cy = 14.0;
    const Rgba membrane = Shade(fur, 80);
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        // The outer points take the full flap, the lower edge about half of it and the points at
        // the shoulder none, so the wing turns about the body.
        ShadedPolygon(c,
                      {{kCx + d * 2.5, cy - 1},
                       {kCx + d * 8.0, cy - 5 + flap},
                       {kCx + d * 11.5, cy - 2 + flap},
                       {kCx + d * 10.5, cy + 3 + flap * 0.5},
                       {kCx + d * 8.4, cy + 1.4 + flap * 0.6},
                       {kCx + d * 6.6, cy + 4.4 + flap * 0.4},
                       {kCx + d * 4.6, cy + 2.4},
                       {kCx + d * 3.0, cy + 4}},
                      membrane);
        // Follows the upper edge of the membrane through the same two points; a change to either
        // point has to be made in both places.
        c.Line({kCx + d * 2.5, cy - 1}, {kCx + d * 8.0, cy - 5 + flap}, 0.7, Shade(fur, 60));
    }
    ShadedEllipse(c, kCx, cy + 1.5, 3.6, 4.2, fur);
    ShadedEllipse(c, kCx, cy - 3.0, 3.4, 3.0, fur);
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        c.FillPolygon(
            {{kCx + d * 1.2, cy - 5}, {kCx + d * 3.4, cy - 5.4}, {kCx + d * 2.8, cy - 8.6}}, fur);
    }
    if (!back) {
        PixelBlock(c, 10, static_cast<int>(cy - 4), 1, 1, pal::kEyeRed);
        PixelBlock(c, 13, static_cast<int>(cy - 4), 1, 1, pal::kEyeRed);
        PixelBlock(c, 11, static_cast<int>(cy - 1), 1, 1, pal::kBone);
        PixelBlock(c, 12, static_cast<int>(cy - 1), 1, 1, pal::kBone);
    }
    return FinishSprite(c);
}

// A will-o'-the-wisp: a bright orb in rings of falling brightness, with a flickering tail.
Image Wisp(Rgba glow, int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double bob = WalkStep(frame) * 1.2;
    const double cy = 14.0 + bob;
    // The tail's longest point moves sideways against the bob, which makes it flicker as the orb
    // rises and falls.
    c.FillPolygon(
        {{kCx - 4, cy + 1}, {kCx + 4, cy + 1}, {kCx + 1.5 - bob, cy + 12}, {kCx - 0.5, cy + 8}},
        Shade(glow, 70));
    // The discs shrink from 6.4 to 1.4 and drift up and left, so the light seems to come from
    // there. The largest must be painted first.
    c.FillEllipse(kCx, cy, 6.4, 6.4, Shade(glow, 70));
    c.FillEllipse(kCx, cy, 5.0, 5.0, glow);
    c.FillEllipse(kCx - 0.6, cy - 0.6, 3.2, 3.2, Mix(glow, pal::kWhite, 150));
    c.FillEllipse(kCx - 1.0, cy - 1.0, 1.4, 1.4, pal::kWhite);
    if (!back) {
        PixelBlock(c, 10, static_cast<int>(cy), 1, 2, Shade(glow, 35));
        PixelBlock(c, 13, static_cast<int>(cy), 1, 2, Shade(glow, 35));
    }
    return FinishSprite(c);
}

// --- plants (they never walk: their frames sway, snap and pulse) ---------------------------

void Leaves(Canvas& c, double sway) {
    // Sway is not multiplied by d, so the leaves on both sides lean the same way, while their
    // roots at the middle stay fixed.
    for (int side = 0; side < 2; ++side) {
        const double d = side == 0 ? -1 : 1;
        ShadedPolygon(c,
                      {{kCx, kGround - 1},
                       {kCx + d * 9.5 + sway, kGround - 4.5},
                       {kCx + d * 6.5 + sway, kGround - 1.0}},
                      pal::kLeaf);
        ShadedPolygon(c,
                      {{kCx, kGround - 1.5},
                       {kCx + d * 6.5 + sway, kGround - 7.5},
                       {kCx + d * 3.5, kGround - 1.5}},
                      pal::kForest);
    }
}

Image ManTrap(int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    // Half the change in the space between the jaws. The jaw edges are 2 + 2 * open apart: 2 at
    // rest, 6 in frame 1, and in frame 2 they overlap by 1.2, which is the snap.
    const double open = frame == 1 ? 2.0 : frame == 2 ? -1.6 : 0.0;
    const double sway = WalkStep(frame) * 0.5;
    // The stem leans from a fixed foot, and the head above adds the same sway to stay on it. The
    // leaves come next and cover the foot.
    ShadedLimb(c, {kCx, kGround - 1}, {kCx + sway, 14}, 2.2, pal::kForest);
    Leaves(c, sway);
    const double cy = 11.0;
    const Rgba jaw = Opaque(110, 170, 60);
    ShadedPolygon(c,
                  {{kCx - 8 + sway, cy - 1 - open},
                   {kCx + sway, cy - 8 - open},
                   {kCx + 8 + sway, cy - 1 - open}},
                  jaw);
    ShadedPolygon(c,
                  {{kCx - 8 + sway, cy + 1 + open},
                   {kCx + sway, cy + 7 + open},
                   {kCx + 8 + sway, cy + 1 + open}},
                  Shade(jaw, 90));
    if (!back) {
        c.FillPolygon({{kCx - 7 + sway, cy - 0.8 - open},
                       {kCx + 7 + sway, cy - 0.8 - open},
                       {kCx + 7 + sway, cy + 0.8 + open},
                       {kCx - 7 + sway, cy + 0.8 + open}},
                      Opaque(170, 30, 50));
        // The upper teeth move with the upper jaw and the lower ones with the lower jaw. The lower
        // set is shifted by 1.5, half the spacing of 3, so the two rows mesh.
        for (int i = 0; i < 5; ++i) {
            const double x = kCx - 6 + i * 3 + sway;
            c.FillPolygon(
                {{x - 0.7, cy - 1 - open}, {x + 0.7, cy - 1 - open}, {x, cy + 0.6 - open}},
                pal::kBone);
            c.FillPolygon(
                {{x + 0.8, cy + 1 + open}, {x + 2.2, cy + 1 + open}, {x + 1.5, cy - 0.6 + open}},
                pal::kBone);
        }
    }
    return FinishSprite(c);
}

Image Rose(int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double sway = WalkStep(frame) * 0.7;
    const double pulse = frame == 1 ? 0.6 : frame == 2 ? -0.4 : 0.0;
    ShadedLimb(c, {kCx, kGround - 1}, {kCx + sway, 14}, 1.8, pal::kForest);
    // The thorns take half of the sway because they sit partway up a stem that is still at the
    // ground and moves fully only at the top.
    for (int i = 0; i < 3; ++i) {
        const double y = 17.5 + i * 3.5;
        c.FillPolygon({{kCx + sway * 0.5, y},
                       {kCx + 1.8 + sway * 0.5, y - 0.6},
                       {kCx + 0.6 + sway * 0.5, y + 0.8}},
                      pal::kCrimson);
    }
    Leaves(c, sway);
    const double cy = 10.0;
    const Rgba petal = Opaque(246, 244, 238);
    for (int i = 0; i < 6; ++i) {
        // Six petals stand 60 degrees apart, turned by 0.3 radians so that none points straight
        // sideways. The pulse widens the ring they stand on but not the petals.
        const double a = i * M_PI / 3 + 0.3;
        ShadedEllipse(c, kCx + sway + std::cos(a) * (5.0 + pulse), cy + std::sin(a) * (4.2 + pulse),
                      3.6, 3.0, petal);
    }
    // Covers the inner ends of the petals and must follow them.
    ShadedEllipse(c, kCx + sway, cy, 4.0 + pulse, 3.6 + pulse, Shade(petal, 92));
    c.Line({kCx - 2 + sway, cy}, {kCx + 1.5 + sway, cy - 1.6}, 0.6, Shade(petal, 70));
    c.Line({kCx - 1 + sway, cy + 1.8}, {kCx + 2 + sway, cy + 0.6}, 0.6, Shade(petal, 70));
    if (!back) {
        PixelBlock(c, 10, static_cast<int>(cy), 1, 1, pal::kCrimson);
        PixelBlock(c, 13, static_cast<int>(cy), 1, 1, pal::kCrimson);
    }
    return FinishSprite(c);
}

Image Mandrake(int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double pulse = frame == 1 ? 0.8 : frame == 2 ? -0.5 : 0.0;
    const Rgba root = Opaque(196, 150, 100);
    // leaves on its head
    for (int i = -2; i <= 2; ++i) {
        // The roots are 0.8 apart and the tips 3.2, which spreads the five leaves into a fan. The
        // outer ones reach highest: in frame 1 their tips come to y = 0, the very edge of the
        // cell, so a larger pulse would cut them off.
        ShadedPolygon(c,
                      {{kCx + i * 0.8, 10},
                       {kCx + i * 3.2 - 1.2, 2.0 - std::abs(i) * 0.6 - pulse},
                       {kCx + i * 3.2 + 1.4, 3.0 - pulse}},
                      i % 2 == 0 ? pal::kLeaf : pal::kForest);
    }
    // root legs and arms
    c.Line({kCx - 2, 25}, {kCx - 4.5, kGround - 0.8}, 1.6, Shade(root, 85));
    c.Line({kCx + 2, 25}, {kCx + 5.0, kGround - 0.6}, 1.6, Shade(root, 85));
    // Twice the pulse lifts the hands: they are at 12.4 in frame 1 and 15.0 in frame 2, while the
    // legs stand still.
    c.Line({kCx - 5, 17}, {kCx - 9.0, 14.0 - pulse * 2}, 1.4, Shade(root, 85));
    c.Line({kCx + 5, 17}, {kCx + 9.0, 14.0 - pulse * 2}, 1.4, Shade(root, 85));
    // Painted over the limbs to hide where they start.
    ShadedEllipse(c, kCx, 18.0, 6.0 + pulse * 0.3, 8.4, root);
    c.Line({kCx - 3, 21}, {kCx - 1, 23}, 0.5, Shade(root, 60));
    if (!back) {
        PixelBlock(c, 9, 15, 2, 2, pal::kInk);
        PixelBlock(c, 13, 15, 2, 2, pal::kInk);
        // The mouth opens with the raised arms: its half height is 2.2 in frame 1 and 0.9 in frame
        // 2. The pulse must stay above -1.4, or the ellipse would have no height.
        c.FillEllipse(kCx, 19.8, 1.6, 1.4 + pulse, pal::kInk); // its scream
    }
    return FinishSprite(c);
}

// Built from the long hair at the back to the bloom at the front. The bloom comes last because it
// has to cover the lower end of the body.
Image Alraune(int frame, bool back) {
    Canvas c(24, 32, kSpriteDetail);
    const double sway = WalkStep(frame) * 0.6;
    const Rgba petal = Opaque(236, 120, 170);
    const Rgba skin = Opaque(170, 220, 150);
    const Rgba hair = Opaque(120, 180, 80);
    // the woman rising out of the bloom: hair flowing behind her shoulders
    ShadedPolygon(c,
                  {{kCx - 4.6 + sway, 6},
                   {kCx + 4.6 + sway, 6},
                   {kCx + 6.0 + sway, 17},
                   {kCx - 6.0 + sway, 17}},
                  hair);
    // Only the upper edge sways. The lower edge is fixed, so the body stays rooted in the flower.
    ShadedPolygon(
        c, {{kCx - 3 + sway, 12.5}, {kCx + 3 + sway, 12.5}, {kCx + 3.6, 23}, {kCx - 3.6, 23}},
        skin);
    c.Line({kCx - 3 + sway, 13.5}, {kCx - 7.0 + sway, 9.5 - sway}, 1.6, skin);
    c.Line({kCx + 3 + sway, 13.5}, {kCx + 7.0 + sway, 9.5 + sway}, 1.6, skin);
    ShadedEllipse(c, kCx + sway, 8.2, 3.8, 4.0, skin);
    if (back) {
        // Larger than the head in both directions, so no skin shows from behind.
        ShadedEllipse(c, kCx + sway, 7.8, 4.3, 4.3, hair);
    } else {
        cairo_save(c.Cr());
        // Limits the hair to the part above 6.8, which leaves the face bare. The clip has to be
        // lifted before the eyes at row 8 and the leaf at 15, or neither would appear.
        c.Rect(0, 0, 24, 6.8);
        cairo_clip(c.Cr());
        ShadedEllipse(c, kCx + sway, 7.6, 4.3, 4.2, hair);
        cairo_restore(c.Cr());
        PixelBlock(c, 10, 8, 1, 2, pal::kInk);
        PixelBlock(c, 13, 8, 1, 2, pal::kInk);
        ShadedPolygon(c, {{kCx - 3 + sway, 15}, {kCx + 3 + sway, 15}, {kCx, 19.5}},
                      pal::kLeaf); // a leaf over her chest
    }
    ShadedEllipse(c, kCx + 3.0 + sway, 4.2, 2.0, 1.6, pal::kGold); // a flower in her hair
    // the bloom
    for (int i = 0; i < 5; ++i) {
        const double x = kCx - 8 + i * 4.0;
        // The second and fourth petals are darker and 1.2 higher than the others. Each petal
        // overlaps the one to its left.
        ShadedEllipse(c, x, 25.5 - (i % 2) * 1.2, 3.4, 4.6, i % 2 == 0 ? petal : Shade(petal, 85));
    }
    ShadedEllipse(c, kCx, 28.4, 9.6, 2.0, pal::kForest);
    return FinishSprite(c);
}

} // namespace

// Together with the table behind HumanoidLook this covers every class from 0 to 101 that has a
// place on a sheet. A number that gains a place needs a case here or a row there, or its cells
// stay blank.
Image DrawCreature(int cls, int frame, bool back) {
    switch (cls) {
    case 32: return Golem(frame, back);
    // Classes 34 to 37 are the four elements, passed on as kinds 0 to 3.
    case 34: return Elemental(0, frame, back);
    case 35: return Elemental(1, frame, back);
    case 36: return Elemental(2, frame, back);
    case 37: return Elemental(3, frame, back);
    case 66: return Scorpion(Opaque(170, 110, 60), frame, back);
    case 68: return Ghost(frame, back);
    case 77: return Scorpion(Opaque(60, 100, 190), frame, back);
    case 78: return Basilisk(frame, back);
    case 86: return Slime(Opaque(220, 60, 60), frame, back);
    case 87: return Slime(Opaque(90, 200, 80), frame, back);
    case 88: return Slime(Opaque(70, 130, 230), frame, back);
    case 89: return Slime(Opaque(236, 236, 240), frame, back);
    case 90: return Myconid(Opaque(190, 120, 70), frame, back);
    case 91: return Myconid(Opaque(90, 170, 70), frame, back);
    case 92: return Myconid(Opaque(70, 120, 210), frame, back);
    case 93: return Bat(Opaque(110, 90, 100), frame, back);
    case 94: return Bat(Opaque(190, 60, 60), frame, back);
    case 95: return Bat(Opaque(80, 150, 80), frame, back);
    case 96: return Wisp(Opaque(150, 230, 255), frame, back);
    case 97: return Wisp(Opaque(255, 120, 80), frame, back);
    case 98: return ManTrap(frame, back);
    case 99: return Rose(frame, back);
    case 100: return Mandrake(frame, back);
    case 101: return Alraune(frame, back);
    // An unknown class yields an image of the usual cell size with nothing drawn on it, so the
    // caller can still copy it and no error is raised.
    default: return Image(24, 32);
    }
}
