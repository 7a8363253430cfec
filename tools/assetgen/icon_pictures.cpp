/*
 * Draws one small picture per Picture value, placed by fixed coordinates on a grid of about 16 by
 * 16 units with y growing downwards. DrawPicture picks the case and builds the picture from filled
 * or stroked primitives and the shape helpers above it, which hold the forms that several pictures
 * share. Everything goes onto the one canvas, so the order of calls is the order of layers: later
 * shapes cover earlier ones. Curves are laid directly on the canvas's cairo context, and there the
 * path comes first, then the colour, then the fill or stroke.
 */
#include "tools/assetgen/icon_pictures.h"

#include <cmath>

#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

// The blade runs from hilt to tip, while the grip extends 2.6 units behind hilt, so a caller must
// leave room there. The two points must differ, because the direction is found by dividing by
// their distance.
void SwordShape(Canvas& c, Point hilt, Point tip, double width, Rgba metal) {
    ShadedLimb(c, hilt, tip, width, metal);
    // The thin glint goes on after the blade so that it stays visible, shifted a little to the
    // right so that it runs beside the centre line.
    c.Line({hilt.x + 0.3, hilt.y - 0.3}, {tip.x + 0.3, tip.y}, 0.4, pal::kWhite);
    const double dx = tip.x - hilt.x, dy = tip.y - hilt.y, len = std::hypot(dx, dy);
    // The blade's direction turned by a right angle, with length 1. The guard reaches 2.4 to each
    // side along it: for hilt (5, 11) and tip (13, 3) both parts are about 0.71, so the guard runs
    // from (6.7, 12.7) to (3.3, 9.3).
    const double nx = -dy / len, ny = dx / len;
    c.Line({hilt.x + nx * 2.4, hilt.y + ny * 2.4}, {hilt.x - nx * 2.4, hilt.y - ny * 2.4}, 1.2,
           pal::kGold);
    // Subtracting the direction leads away from the tip. With the same sword the grip ends near
    // (3.2, 12.8).
    c.Line(hilt, {hilt.x - dx / len * 2.6, hilt.y - dy / len * 2.6}, 1.3, pal::kBrown);
}

// The arrow's point lies exactly on head and its feathers start at tail, so the two points bound
// its length. They must not coincide, since u, the unit vector along the shaft, and n, the one
// across it, both come from a division by the length.
void ArrowShape(Canvas& c, Point tail, Point head) {
    const double dx = head.x - tail.x, dy = head.y - tail.y, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    c.Line(tail, head, 1.0, pal::kWood);
    // The tip is 3 long and 3.6 wide at its base, and is painted over the end of the shaft.
    c.FillPolygon({head,
                   {head.x - ux * 3 + nx * 1.8, head.y - uy * 3 + ny * 1.8},
                   {head.x - ux * 3 - nx * 1.8, head.y - uy * 3 - ny * 1.8}},
                  pal::kSteel);
    // Each vane is a triangle with one edge on the shaft, from tail to 2.6 ahead of it, flaring
    // 1.8 outwards at the tail. The two mirror each other through the sign of n.
    c.FillPolygon(
        {{tail.x + ux * 2.6, tail.y + uy * 2.6}, {tail.x + nx * 1.8, tail.y + ny * 1.8}, tail},
        pal::kCrimson);
    c.FillPolygon(
        {{tail.x + ux * 2.6, tail.y + uy * 2.6}, {tail.x - nx * 1.8, tail.y - ny * 1.8}, tail},
        pal::kWhite);
}

// Walks round the centre through twice as many corners as there are points, with even corners at r
// and odd ones at 0.4 r. The start angle of minus a quarter turn puts the first point straight up.
// With 4 points the corners are 45 degrees apart.
void StarShape(Canvas& c, double cx, double cy, double r, int points, Rgba color) {
    cairo_t* cr = c.Cr();
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double rr = i % 2 == 0 ? r : r * 0.4;
        // The first corner must be a move, since a line would connect the star to any current
        // point already on the path.
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    FillShaded(c, color, cx - r, cy - r, cx + r, cy + r);
}

// x and y place the top edge and s scales the whole bolt, which spans from 2.5 s left of x to 3 s
// right of it and 10 s downwards. At (7.5, 2) with s 1.2 it covers x 4.5 to 11.1 and y 2 to 14.
void BoltShape(Canvas& c, double x, double y, double s, Rgba color) {
    c.FillPolygon({{x + 1.5 * s, y},
                   {x - 2.5 * s, y + 5 * s},
                   {x, y + 5 * s},
                   {x - 1.5 * s, y + 10 * s},
                   {x + 3 * s, y + 4 * s},
                   {x + 0.5 * s, y + 4 * s},
                   {x + 2.5 * s, y}},
                  color);
}

// Two mirrored curves: from the bottom point up the left side to the notch at 0.45 r above the
// centre, then down the right side. The control points lie as far out as 1.6 r, but the curve
// itself stays within r of the centre line, so the shading box encloses it.
void HeartShape(Canvas& c, double cx, double cy, double r, Rgba color) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.2, cx - r * 0.8, cy - r * 1.4, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.4, cx + r * 1.6, cy - r * 0.2, cx, cy + r);
    cairo_close_path(cr);
    FillShaded(c, color, cx - r, cy - r, cx + r, cy + r);
}

// The tongue rises 1.5 r above cy but drops only r below it, so cy has to sit below the middle of
// the space to fill. With cy 9 and r 4.6 the flame spans y 2.1 to 13.6.
void FlameShape(Canvas& c, double cx, double cy, double r) {
    c.FillPolygon({{cx, cy - r * 1.5},
                   {cx + r, cy},
                   {cx + r * 0.8, cy + r * 0.8},
                   {cx, cy + r},
                   {cx - r * 0.8, cy + r * 0.8},
                   {cx - r, cy}},
                  Opaque(240, 90, 30));
    // The bright core has to follow the outer flame, which would otherwise hide it.
    c.FillPolygon({{cx, cy - r * 0.6},
                   {cx + r * 0.5, cy + r * 0.3},
                   {cx, cy + r * 0.75},
                   {cx - r * 0.5, cy + r * 0.3}},
                  Opaque(255, 220, 80));
}

// A small arrow in a corner: green and up for a blessing, red and down for a curse.
void TrendArrow(Canvas& c, bool up) {
    // The place is fixed: both arrows fill x 9 to 15 and y 8.5 to 15, one being the other flipped
    // upright. Callers draw it last so that it lies on top of their picture.
    const Rgba color = up ? Opaque(120, 240, 110) : Opaque(250, 80, 70);
    if (up)
        c.FillPolygon({{12, 8.5}, {15, 12}, {13, 12}, {13, 15}, {11, 15}, {11, 12}, {9, 12}},
                      color);
    else
        c.FillPolygon(
            {{12, 15}, {15, 11.5}, {13, 11.5}, {13, 8.5}, {11, 8.5}, {11, 11.5}, {9, 11.5}}, color);
}

} // namespace

// There is no default branch, so a value without a case leaves the canvas as it was.
void DrawPicture(Canvas& c, Picture p) {
    switch (p) {
    case Picture::Hourglass:
        c.FillPolygon({{4, 2.5}, {12, 2.5}, {8, 8}}, pal::kCream);
        c.FillPolygon({{4, 13.5}, {12, 13.5}, {8, 8}}, pal::kCream);
        c.FillPolygon({{5.8, 13}, {10.2, 13}, {8, 10}}, pal::kGold);
        // The wooden caps come last because they overlap the ends of the glass, which start at y
        // 2.5 and stop at 13.5.
        c.FillRect(3, 1.5, 10, 1.2, pal::kWood);
        c.FillRect(3, 13.3, 10, 1.2, pal::kWood);
        break;
    case Picture::Pebbles:
        ShadedEllipse(c, 6, 10, 3.2, 2.4, pal::kStone);
        ShadedEllipse(c, 10.5, 11, 2.6, 2.0, Shade(pal::kStone, 90));
        ShadedEllipse(c, 8.5, 7, 2.2, 1.8, Shade(pal::kStone, 110));
        break;
    case Picture::Sword: SwordShape(c, {5, 11}, {13, 3}, 1.8, pal::kSteel); break;
    case Picture::HeavySword:
        SwordShape(c, {5, 11}, {13.2, 2.8}, 2.8, Opaque(200, 208, 220));
        break;
    case Picture::QuickSword:
        SwordShape(c, {6, 10}, {13.5, 2.5}, 1.6, pal::kSteel);
        // The streaks get shorter going down, ending at x 5, 4 and 3, which keeps them clear of
        // the grip that slants down to about (4.2, 11.8).
        for (int i = 0; i < 3; ++i)
            c.Line({1.5, 7.0 + i * 2.4}, {5.0 - i, 7.0 + i * 2.4}, 0.7, pal::kCream);
        break;
    case Picture::TwinSwords:
        // The blades lie on opposite diagonals and cross at (8, 8), with the second one on top.
        SwordShape(c, {4, 12}, {13, 3}, 1.5, pal::kSteel);
        SwordShape(c, {12, 12}, {3, 3}, 1.5, pal::kSteel);
        break;
    case Picture::Fist:
        ShadedRect(c, 4, 5, 8, 7, pal::kSkinTan);
        for (int i = 0; i < 4; ++i)
            c.Line({4.5 + i * 2.0, 5.2}, {4.5 + i * 2.0, 7.4}, 0.5, Shade(pal::kSkinTan, 60));
        ShadedRect(c, 2.6, 7.5, 2.8, 3.5, pal::kSkinTan);
        ShadedRect(c, 5, 12, 6, 2.6, pal::kCrimson);
        break;
    case Picture::Arrow: ArrowShape(c, {3, 13}, {13.5, 2.5}); break;
    case Picture::Dagger: SwordShape(c, {6, 10}, {11.5, 4.5}, 1.8, pal::kSteel); break;
    case Picture::Star: StarShape(c, 8, 8, 5.5, 4, pal::kSteel); break;
    case Picture::BigStar:
        StarShape(c, 8, 8, 7.2, 4, pal::kSteel);
        c.FillEllipse(8, 8, 1.5, 1.5, pal::kGold);
        break;
    case Picture::Orb:
        c.FillEllipse(8, 8, 5.5, 5.5, Opaque(180, 110, 250));
        c.FillEllipse(8, 8, 3.5, 3.5, Opaque(230, 190, 255));
        c.FillEllipse(7, 7, 1.4, 1.4, pal::kWhite);
        break;
    case Picture::FireBall:
        // The tail goes first: its two wide corners lie inside the ball's radius of 4.2, so the
        // ball hides the join.
        c.FillPolygon({{2, 14}, {7, 6}, {10, 10}}, Opaque(250, 150, 40));
        c.FillEllipse(10, 6, 4.2, 4.2, Opaque(240, 80, 30));
        c.FillEllipse(10, 6, 2.4, 2.4, Opaque(255, 220, 90));
        break;
    case Picture::Thunder: BoltShape(c, 7.5, 2, 1.2, Opaque(255, 240, 90)); break;
    case Picture::LightBall:
        StarShape(c, 8, 8, 7, 8, Opaque(255, 250, 190));
        // The star's inner corners are at 0.4 of 7, or 2.8, so a disc of radius 3 just covers them
        // and only the rays stick out.
        c.FillEllipse(8, 8, 3.0, 3.0, pal::kWhite);
        break;
    case Picture::Wave:
        for (int i = 0; i < 2; ++i) {
            cairo_t* cr = c.Cr();
            const double y = 6 + i * 4.5;
            cairo_move_to(cr, 2, y);
            cairo_curve_to(cr, 5, y - 3, 7, y + 3, 10, y);
            cairo_curve_to(cr, 11.5, y - 1.5, 13, y - 1.5, 14, y);
            c.Color(i == 0 ? pal::kIceGlow : pal::kSky);
            c.Stroke(1.6);
        }
        break;
    case Picture::CurveShots:
        for (int i = 0; i < 2; ++i) {
            cairo_t* cr = c.Cr();
            // The sign bends the curve to one side or the other. Both curves start at (3, 13) and
            // meet at (13, 3), where the white dot covers their ends.
            const double d = i == 0 ? -1 : 1;
            cairo_move_to(cr, 3, 13);
            cairo_curve_to(cr, 3 + d * 2, 4, 8 + d * 4, 4, 13, 3);
            c.Color(i == 0 ? Opaque(255, 140, 220) : Opaque(150, 220, 255));
            c.Stroke(1.4);
        }
        c.FillEllipse(13, 3, 1.6, 1.6, pal::kWhite);
        break;
    case Picture::Heal:
        c.FillRect(6, 2.5, 4, 11, pal::kWhite);
        c.FillRect(2.5, 6, 11, 4, pal::kWhite);
        // The green bars are the white ones inset by 0.8 on each side, which leaves a white
        // outline.
        c.FillRect(6.8, 3.3, 2.4, 9.4, Opaque(120, 240, 140));
        c.FillRect(3.3, 6.8, 9.4, 2.4, Opaque(120, 240, 140));
        break;
    case Picture::Flask:
        ShadedEllipse(c, 8, 10.5, 4.6, 4.0, Opaque(120, 220, 250));
        c.FillRect(6.5, 2.5, 3, 4.5, Opaque(200, 230, 240));
        c.FillRect(6, 2, 4, 1.2, pal::kWood);
        c.FillEllipse(6.5, 9.5, 1.0, 1.2, pal::kWhite);
        break;
    case Picture::Spring:
        c.FillEllipse(8, 13, 6, 1.8, pal::kSky);
        // i scales the sideways offsets, giving a left, a middle and a right jet from one source.
        // For 0 the control points all lie on x 8, so that jet is a straight vertical line.
        for (int i = -1; i <= 1; ++i) {
            cairo_t* cr = c.Cr();
            cairo_move_to(cr, 8, 12);
            cairo_curve_to(cr, 8 + i * 1.5, 3, 8 + i * 4.5, 3, 8 + i * 5.5, 10);
            c.Color(pal::kIceGlow);
            c.Stroke(1.1);
        }
        break;
    case Picture::Ankh:
        c.Ellipse(8, 5, 2.6, 3.0);
        c.Color(pal::kGold);
        c.Stroke(1.5);
        c.FillRect(7.2, 7.8, 1.6, 6.5, pal::kGold);
        c.FillRect(3.5, 8.2, 9, 1.6, pal::kGold);
        break;
    case Picture::Dash:
        ShadedPolygon(c, {{7, 3}, {11, 3}, {11, 10}, {14, 11}, {14, 13.5}, {7, 13.5}},
                      pal::kLeather);
        for (int i = 0; i < 3; ++i)
            c.Line({1.5, 5.0 + i * 3.0}, {5.5, 5.0 + i * 3.0}, 0.8, pal::kCream);
        break;
    case Picture::WaterPull:
        c.FillPolygon({{10, 2}, {13.5, 8}, {12, 11}, {8, 11}, {6.5, 8}}, pal::kSky);
        c.FillEllipse(10, 8.4, 3.4, 3.0, pal::kSky);
        c.Line({2, 13}, {7, 13}, 1.2, pal::kWhite);
        c.FillPolygon({{1.5, 13}, {4, 10.5}, {4, 15.5}}, pal::kWhite);
        break;
    case Picture::Mine:
        ShadedEllipse(c, 8, 9, 5, 3.6, pal::kIron);
        for (int i = 0; i < 5; ++i)
            c.Line({3.0 + i * 2.5, 6.5}, {3.0 + i * 2.5, 4.0}, 0.8, pal::kSteel);
        c.FillEllipse(8, 8.2, 1.5, 1.1, Opaque(250, 50, 40));
        break;
    case Picture::Slow:
        c.Ellipse(6.5, 8, 3.8, 3.8);
        c.Color(Opaque(220, 180, 120));
        c.Fill();
        c.Ellipse(6.5, 8, 2.0, 2.0);
        c.Color(Opaque(150, 100, 60));
        c.Stroke(0.8);
        ShadedRect(c, 3, 11, 11, 2.2, Opaque(200, 220, 140));
        c.Line({12, 11}, {13.5, 7.5}, 0.7, Opaque(200, 220, 140));
        TrendArrow(c, false);
        break;
    case Picture::Haste:
        ShadedPolygon(c, {{5, 3}, {9, 3}, {9, 10}, {12, 11}, {12, 13.5}, {5, 13.5}}, pal::kGold);
        c.FillPolygon({{4, 5}, {1, 3}, {1.5, 6.5}, {4, 7.5}}, pal::kWhite);
        TrendArrow(c, true);
        break;
    // Both directions share one drawing, and only the comparison with the Up value turns the
    // arrow. The Iq, Vit and Dex pairs work the same way, so a change to the artwork affects both.
    case Picture::StrDown:
    case Picture::StrUp:
        ShadedRect(c, 2.5, 4, 7, 6, pal::kSkinTan);
        ShadedRect(c, 1.5, 6, 2.5, 3, pal::kSkinTan);
        ShadedRect(c, 3.5, 10, 5, 2.5, pal::kCrimson);
        TrendArrow(c, p == Picture::StrUp);
        break;
    case Picture::IqDown:
    case Picture::IqUp:
        ShadedRect(c, 2, 3.5, 8, 9, Opaque(70, 110, 210));
        c.FillRect(3, 4.5, 6, 7, pal::kCream);
        for (int i = 0; i < 3; ++i)
            c.Line({4, 6.0 + i * 2.0}, {8, 6.0 + i * 2.0}, 0.5, pal::kCharcoal);
        TrendArrow(c, p == Picture::IqUp);
        break;
    case Picture::VitDown:
    case Picture::VitUp:
        HeartShape(c, 6, 7.5, 4.5, Opaque(230, 60, 80));
        TrendArrow(c, p == Picture::VitUp);
        break;
    case Picture::DexDown:
    // The braces give cr its own scope; without them the later case labels would jump past its
    // initialisation, which C++ rejects.
    case Picture::DexUp: {
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, 2, 13);
        cairo_curve_to(cr, 3, 6, 6, 3, 10, 2);
        cairo_curve_to(cr, 9, 7, 6, 11, 2, 13);
        cairo_close_path(cr);
        FillShaded(c, Opaque(240, 230, 160), 2, 2, 10, 13);
        c.Line({2, 13}, {8, 5}, 0.5, pal::kBrown);
        TrendArrow(c, p == Picture::DexUp);
        break;
    }
    case Picture::Hold:
        for (int i = 0; i < 3; ++i) {
            c.Ellipse(4.5 + i * 3.5, 4.5 + i * 3.5, 2.2, 1.6);
            c.Color(pal::kSteel);
            c.Stroke(1.1);
        }
        break;
    case Picture::Weaken:
        // The stub and the loose shard lie along the same diagonal, so they read as one blade with
        // a gap, which the red stroke crosses.
        SwordShape(c, {4, 12}, {8.5, 7.5}, 1.8, pal::kSteel);
        ShadedPolygon(c, {{10, 6}, {13.5, 2.5}, {14, 3.5}, {11, 7}}, pal::kSteel);
        c.Line({8.6, 6.2}, {10.4, 7.6}, 0.6, Opaque(250, 80, 70));
        break;
    case Picture::Drain:
        ShadedEllipse(c, 8, 6.5, 4.5, 4.2, pal::kBone);
        c.FillRect(6, 10, 4, 2.5, pal::kBone);
        c.FillEllipse(6.3, 6.5, 1.2, 1.3, pal::kInk);
        c.FillEllipse(9.7, 6.5, 1.2, 1.3, pal::kInk);
        c.FillPolygon({{13, 9}, {14.5, 12}, {13, 14}, {11.5, 12}}, pal::kPoisonGlow);
        break;
    case Picture::Barrier:
        c.Ellipse(8, 10, 6.2, 6.0);
        c.Color(Opaque(150, 220, 255), 0.55);
        c.Fill();
        // The outline is laid a second time because filling uses up the path, and the rim needs it
        // again for the stroke.
        c.Ellipse(8, 10, 6.2, 6.0);
        c.Color(pal::kWhite);
        c.Stroke(0.9);
        c.FillRect(1.5, 12.5, 13, 2, pal::kStone);
        break;
    case Picture::Shield:
        ShadedPolygon(c, {{3, 2.5}, {13, 2.5}, {13, 8}, {8, 14}, {3, 8}}, pal::kSteel);
        // The blue field is inset from the steel one, so a steel rim remains visible around it.
        ShadedPolygon(c, {{4.5, 4}, {11.5, 4}, {11.5, 7.6}, {8, 12}, {4.5, 7.6}}, pal::kBlue);
        c.FillRect(7.3, 4.5, 1.4, 6.5, pal::kGold);
        break;
    case Picture::Golem:
        ShadedRect(c, 3, 3, 10, 10, Opaque(160, 130, 100));
        c.FillRect(5, 6, 2, 1.5, pal::kFireGlow);
        c.FillRect(9, 6, 2, 1.5, pal::kFireGlow);
        c.FillRect(5.5, 10, 5, 1, Shade(Opaque(160, 130, 100), 55));
        break;
    case Picture::Skull:
        ShadedEllipse(c, 8, 7, 5, 4.6, pal::kBone);
        c.FillRect(5.5, 10.5, 5, 3, pal::kBone);
        c.FillEllipse(6, 7, 1.4, 1.5, pal::kInk);
        c.FillEllipse(10, 7, 1.4, 1.5, pal::kInk);
        // The dark gaps stand at x 6.2, 7.6 and 9.0 and end at y 13.5, level with the bottom of
        // the jaw.
        for (int i = 0; i < 3; ++i) c.FillRect(6.2 + i * 1.4, 11.5, 0.5, 2, pal::kInk);
        break;
    case Picture::Elements:
        c.FillEllipse(5.5, 5.5, 2.8, 2.8, Opaque(240, 90, 40));
        c.FillEllipse(10.5, 5.5, 2.8, 2.8, Opaque(70, 140, 230));
        c.FillEllipse(5.5, 10.5, 2.8, 2.8, Opaque(150, 110, 70));
        c.FillEllipse(10.5, 10.5, 2.8, 2.8, Opaque(220, 235, 240));
        break;
    case Picture::Flame: FlameShape(c, 8, 9, 4.6); break;
    case Picture::Drop:
        c.FillPolygon({{8, 2}, {12.5, 9}, {8, 14}, {3.5, 9}}, pal::kSky);
        // The polygon supplies the pointed top and the ellipse, just as wide at 3.5 to 12.5,
        // rounds off the lower corners.
        c.FillEllipse(8, 9.6, 4.5, 4.2, pal::kSky);
        c.FillEllipse(6.6, 8.4, 1.1, 1.6, pal::kWhite);
        break;
    case Picture::Crystal:
        ShadedPolygon(c, {{3, 13}, {4.5, 7}, {7, 5}, {10, 6}, {13, 13}}, Opaque(150, 110, 70));
        ShadedPolygon(c, {{6, 8}, {7.5, 1.5}, {9.5, 8}}, Opaque(140, 230, 210));
        break;
    case Picture::Whirlwind:
        // Going down, the rows narrow from a half width of 6.0 to 2.4, while their centres
        // alternate between x 8.8 and 7.2 to give the funnel its sway.
        for (int i = 0; i < 4; ++i)
            c.FillEllipse(8 + (i % 2 == 0 ? 1 : -1) * 0.8, 3.5 + i * 3.0, 6.0 - i * 1.2, 1.2,
                          Opaque(230, 240, 245));
        break;
    case Picture::BoltArrow:
        ArrowShape(c, {2.5, 13.5}, {13, 3});
        BoltShape(c, 10, 6, 0.7, Opaque(255, 240, 90));
        break;
    case Picture::FireSword:
        SwordShape(c, {4, 12}, {12, 4}, 1.8, pal::kSteel);
        // The flame follows the sword so that it covers the blade's tip at (12, 4).
        FlameShape(c, 11.5, 5.5, 2.8);
        break;
    case Picture::Sniper:
        c.Ellipse(8, 8, 5.2, 5.2);
        c.Color(Opaque(250, 90, 70));
        c.Stroke(1.0);
        // The cross hairs run 1.3 past the ring on each side, from 1.5 to 14.5 against 2.8 to
        // 13.2.
        c.Line({8, 1.5}, {8, 14.5}, 0.7, Opaque(250, 90, 70));
        c.Line({1.5, 8}, {14.5, 8}, 0.7, Opaque(250, 90, 70));
        c.FillEllipse(8, 8, 1.1, 1.1, pal::kWhite);
        break;
    case Picture::RainCloud:
        c.FillEllipse(6, 6, 3.4, 2.8, pal::kWhite);
        c.FillEllipse(10, 5.5, 3.8, 3.2, pal::kWhite);
        // The rectangle shares the puffs' white, so the three shapes merge into one cloud with a
        // nearly flat base.
        c.FillRect(3, 6, 10, 2.6, pal::kWhite);
        for (int i = 0; i < 4; ++i)
            c.Line({4.0 + i * 2.6, 10.5}, {3.0 + i * 2.6, 14}, 0.8, pal::kIceGlow);
        break;
    case Picture::Rings:
        // The radii are 2.0, 4.4 and 6.8. With strokes 1 wide, gaps of 1.4 stay open between the
        // rings.
        for (int i = 0; i < 3; ++i) {
            c.Ellipse(8, 8, 2.0 + i * 2.4, 2.0 + i * 2.4);
            c.Color(i == 1 ? Opaque(255, 200, 120) : Opaque(255, 240, 200));
            c.Stroke(1.0);
        }
        break;
    }
}
