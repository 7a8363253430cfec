/*
 * Draws one complete humanoid sprite from a Look, a walking frame and a view direction. MakeFigure
 * first turns build, posture and frame into a set of positions, and the drawing functions then
 * read those positions without changing them. They share nothing else but the canvas, where later
 * shapes cover earlier ones, so the order in DrawHumanoid decides what is in front. Movement in
 * cloth, tails and wings is derived from the leg lifts, which ties it to the step.
 */
#include "tools/assetgen/humanoids.h"

#include <cmath>

#include "tools/assetgen/humanoid_figure.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

using namespace humanoid;

namespace {

// Computes the measurements for one frame. The Figure keeps a reference to look, so the Look must
// outlive it. Frames 1 and 2 are the two steps; any other value gives the standing pose.
Figure MakeFigure(const Look& look, int frame, bool back) {
    // The values are positional and must follow the field order in Figure: shoulder, hip, head
    // centre and radii, torso top, waist, leg top, then lifts, swings and bob. Inserting a field
    // in the middle would silently shift them.
    Figure f{look, back, 5.0, 4.0, 8.6, 4.7, 4.8, 13.6, 20.8, 22.0, {0, 0}, {0, 0}, 0};
    switch (look.build) {
    case Build::Slim:
        f.shoulder = 4.3;
        f.hip = 3.8;
        break;
    case Build::Normal: break;
    case Build::Broad:
        f.shoulder = 6.0;
        f.hip = 4.5;
        f.head_rx = 4.6;
        break;
    case Build::Huge:
        f.shoulder = 7.2;
        f.hip = 5.3;
        f.head_cy = 9.0;
        f.head_rx = 4.4;
        f.head_ry = 4.4;
        f.torso_top = 13.6;
        f.waist = 21.4;
        f.leg_top = 22.6;
        break;
    }
    // Hunching is added after the build has set its values, so it works for each build. The head
    // sinks 0.4 more than the shoulders and the waist stays, which shortens a normal torso from
    // 7.2 to 6.0.
    if (Has(look, kHunched)) {
        f.head_cy += 1.6;
        f.torso_top += 1.2;
    }
    // The arm on the side of the lifted leg swings back while the other swings forward, and frame
    // 2 mirrors frame 1.
    if (frame == 1) {
        f.lift[0] = 1.6;
        f.swing[0] = -1;
        f.swing[1] = 1;
    } else if (frame == 2) {
        f.lift[1] = 1.6;
        f.swing[0] = 1;
        f.swing[1] = -1;
    }
    // Has is true if either bit is set. Clearing the lifts also stills whatever is derived from
    // them, such as cape flutter, tail wag and wing flap, but the arms keep swinging.
    if (Has(look, kFloating | kSerpent)) {
        f.lift[0] = f.lift[1] = 0;
        // Since y grows downwards, frame 1 raises the figure by 0.8 and frame 2 lowers it by 0.8.
        f.bob = frame == 1 ? -0.8 : frame == 2 ? 0.8 : 0;
        f.head_cy += f.bob;
        f.torso_top += f.bob;
        f.waist += f.bob;
        f.leg_top += f.bob;
    }
    return f;
}
// --- limbs and body -------------------------------------------------------------------------

void DrawLegs(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    // Serpents and floating figures have no legs; DrawSerpent or the wisp in DrawLowerGarb fills
    // the space.
    if (Has(l, kFloating | kSerpent)) return;
    for (int s = 0; s < 2; ++s) {
        // a gap between the legs, which the outline fills with a dark line
        const double x = kCx + f.Side(s) * f.hip * 0.6;
        const double w = f.hip * 0.78;
        // A lifted leg is shortened from below while its top stays at the hip: the lower end goes
        // from 29.2 to 27.6 and the boot moves with it.
        const double bottom = kGround - 1.2 - f.lift[s];
        ShadedRect(c, x - w / 2, f.leg_top - 0.5, w, bottom - f.leg_top + 0.5, l.legs);
        ShadedEllipse(c, x + f.Side(s) * 0.2, bottom + 0.2, w / 2 + 0.5, 1.4, l.boots);
    }
}

// A snake's body coiling under the waist, swaying with the frames.
void DrawSerpent(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    // The body sways by 1.2 at most, and the coil and tail tip move the opposite way. The lower
    // points have no vertical bob, so the snake stays on the ground while the waist rises and
    // sinks.
    const double sway = f.bob * 1.5;
    ShadedEllipse(c, kCx + 2.5 - sway, kGround - 2.0, 7.0, 2.6, Shade(l.extra, 85));
    ShadedPolygon(c,
                  {{kCx - f.hip, f.waist},
                   {kCx + f.hip, f.waist},
                   {kCx + f.hip + 1 + sway, 26},
                   {kCx + 2 + sway, kGround - 1.5},
                   {kCx - 4 + sway, kGround - 2.5},
                   {kCx - f.hip - 0.5, 25}},
                  l.extra);
    // belly scales
    for (int i = 0; i < 4; ++i)
        c.FillRect(kCx - 1.5 + sway * i / 4, f.waist + 1.5 + 1.6 * i, 3.0, 0.6,
                   Shade(l.extra, 130));
    ShadedEllipse(c, kCx + 8.5 - sway, kGround - 3.2, 1.6, 1.2, l.extra); // tail tip
}

// Draws the clothing below the waist over the legs. It starts 0.5 above the waist, and the torso
// painted next covers that seam.
void DrawLowerGarb(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const double h = f.hip;
    // The hem shifts 0.64 to the right in frame 1 and as far to the left in frame 2. The top
    // corners stay fixed, so the cloth seems to swing from the waist.
    const double sway = (f.lift[0] - f.lift[1]) * 0.4;
    const double top = f.waist - 0.5;
    if (Has(l, kFloating)) {
        // the robe ends in a wisp
        ShadedPolygon(c,
                      {{kCx - h - 0.5, top},
                       {kCx + h + 0.5, top},
                       {kCx + h + 1.2, 25.5 + f.bob},
                       {kCx + 1.5 + f.bob, 29.5},
                       {kCx - 1.0, 26.5 + f.bob},
                       {kCx - h - 1.5, 28.0}},
                      l.main);
        // Floating figures get this shape whatever their garb, so the switch below is for the
        // others.
        return;
    }
    switch (l.garb) {
    case Garb::Robe:
    case Garb::Rags: {
        // The hem at 28.8 leaves little more than the boots in view.
        const double hem = kGround - 1.6;
        ShadedPolygon(c,
                      {{kCx - h, top},
                       {kCx + h, top},
                       {kCx + h + 2.4 + sway, hem},
                       {kCx - h - 2.4 + sway, hem}},
                      l.main);
        if (l.garb == Garb::Rags) {
            for (int i = 0; i < 4; ++i) {
                // Spreads four tatters along the hem. With h at 4 the step is 11.2 / 3.5 = 3.2,
                // giving x 6.4, 9.6, 12.8 and 16.0; the last ends at 17.8, inside the unswayed hem
                // corner at 18.4.
                const double x = kCx - h - 1.6 + i * (2 * h + 3.2) / 3.5;
                c.FillPolygon({{x, hem - 0.2}, {x + 1.8, hem - 0.2}, {x + 0.7, hem + 1.4}},
                              Shade(l.main, 80));
            }
        } else {
            c.FillRect(kCx - h - 2.4 + sway, hem - 1.0, 2 * h + 4.8, 1.0, l.trim);
        }
        break;
    }
    case Garb::Dress:
        // The skirt ends at 26.5, well above the leg ends at 29.2, so the lower legs remain
        // visible.
        ShadedPolygon(c,
                      {{kCx - h, top},
                       {kCx + h, top},
                       {kCx + h + 2.6 + sway, 26.5},
                       {kCx - h - 2.6 + sway, 26.5}},
                      l.main);
        c.FillRect(kCx - h - 2.6 + sway, 25.6, 2 * h + 5.2, 0.9, l.trim);
        break;
    case Garb::Coat:
        // The coat is two separate panels with a gap of 1.2 at the waist, through which the legs
        // show.
        ShadedPolygon(c,
                      {{kCx - h, top},
                       {kCx - 0.6, top},
                       {kCx - 0.8 + sway, 26.8},
                       {kCx - h - 1.8 + sway, 26.8}},
                      l.main);
        ShadedPolygon(c,
                      {{kCx + 0.6, top},
                       {kCx + h, top},
                       {kCx + h + 1.8 + sway, 26.8},
                       {kCx + 0.8 + sway, 26.8}},
                      l.main);
        break;
    case Garb::Armour:
        // plated tassets over the hips
        ShadedPolygon(c,
                      {{kCx - h - 0.4, top},
                       {kCx + h + 0.4, top},
                       {kCx + h + 0.8, 24.2},
                       {kCx - h - 0.8, 24.2}},
                      l.main);
        c.FillRect(kCx - 0.4, top, 0.8, 3.6, Shade(l.main, 70));
        break;
    case Garb::Bare:
        // a loincloth
        ShadedPolygon(
            c, {{kCx - h, top}, {kCx + h, top}, {kCx + h - 0.4, 23.6}, {kCx - h + 0.4, 23.6}},
            l.main);
        ShadedPolygon(c, {{kCx - 1.6, 23}, {kCx + 1.6, 23}, {kCx + 1.2, 25.6}, {kCx - 1.2, 25.6}},
                      l.main);
        break;
    case Garb::Tunic:
    case Garb::Gi:
        ShadedPolygon(
            c, {{kCx - h, top}, {kCx + h, top}, {kCx + h + 0.8, 23.6}, {kCx - h - 0.8, 23.6}},
            l.main);
        break;
    }
}

// Draws the trunk from shoulders to waist over the upper edge of the lower garment. The arms come
// later and overlap its sides.
void DrawTorso(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const double s = f.shoulder, h = f.hip, top = f.torso_top, waist = f.waist;
    // Skeletons use the skin colour for the trunk even when they wear a garment, because that
    // colour serves as bone.
    const Rgba body = l.garb == Garb::Bare || Has(l, kSkeleton) ? l.skin : l.main;
    ShadedPolygon(c,
                  {{kCx - s, top + 1.0},
                   {kCx - s + 1.2, top},
                   {kCx + s - 1.2, top},
                   {kCx + s, top + 1.0},
                   {kCx + h + 0.3, waist + 0.3},
                   {kCx - h - 0.3, waist + 0.3}},
                  body);
    if (Has(l, kSkeleton)) {
        for (int i = 0; i < 3; ++i)
            c.FillRect(kCx - s + 1.6, top + 1.8 + 1.8 * i, 2 * s - 3.2, 0.7, pal::kShadowInk);
        // The spine is painted over the ribs so that it runs unbroken through them.
        c.FillRect(kCx - 0.5, top + 0.5, 1.0, waist - top, Shade(l.skin, 80));
        // Leaving here also means that a skeleton has no belt and no pauldrons.
        return;
    }
    switch (l.garb) {
    case Garb::Bare:
        // chest and belly shading
        c.FillRect(kCx - 0.3, top + 2.0, 0.6, 3.0, Shade(l.skin, 78));
        c.FillRect(kCx - s + 1.8, top + 4.6, 2 * s - 3.6, 0.5, Shade(l.skin, 82));
        break;
    case Garb::Gi:
        // The open neckline is left out with a mask, and from behind, where it would not be seen.
        if (!f.back && !Has(l, kMask))
            c.FillPolygon({{kCx - 2.0, top}, {kCx + 2.0, top}, {kCx, top + 4.0}}, l.skin);
        break;
    case Garb::Armour:
        c.FillRect(kCx - s + 1.5, top + 1.2, 2 * s - 3, 0.8, Mix(l.main, pal::kWhite, 110));
        c.FillRect(kCx - 0.4, top + 1.8, 0.8, waist - top - 2.0, Shade(l.main, 72));
        break;
    case Garb::Coat:
        c.FillRect(kCx - 0.5, top + 0.5, 1.0, waist - top, Shade(l.main, 70));
        for (int i = 0; i < 3; ++i) c.FillRect(kCx + 0.6, top + 1.5 + 2 * i, 0.9, 0.9, l.trim);
        break;
    case Garb::Robe:
    case Garb::Dress:
    case Garb::Rags:
        if (!f.back) c.FillPolygon({{kCx - 1.6, top}, {kCx + 1.6, top}, {kCx, top + 2.6}}, l.trim);
        break;
    case Garb::Tunic: break;
    }
    // The belt spans the torso's lower edge exactly, h + 0.3 to each side, and covers the join
    // with the garment below.
    if (l.garb != Garb::Bare && l.garb != Garb::Rags)
        c.FillRect(kCx - h - 0.3, waist - 0.9, 2 * h + 0.6, 1.2, l.trim);
    if (Has(l, kPauldrons)) {
        // The upper arms are drawn after these and start near the same point, so the outer part of
        // each pauldron shows around the sleeve.
        for (int side = 0; side < 2; ++side)
            ShadedEllipse(c, kCx + f.Side(side) * (s - 0.4), top + 1.0, 2.4, 1.8, l.trim);
    }
}

void DrawArms(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const bool bare = l.garb == Garb::Bare || Has(l, kSkeleton);
    const Rgba sleeve = bare ? l.skin : l.main;
    const bool gauntlet = l.weapon == Weapon::Fists;
    for (int s = 0; s < 2; ++s) {
        const Point sh = f.ShoulderPoint(s);
        const Point hand = f.Hand(s);
        // The elbow is the midpoint between shoulder and hand, pushed 0.4 outwards for a slight
        // bend. On the viewer's right of a normal standing figure, (16.1, 14.9) and (17.7, 21.0)
        // give (17.3, 17.95).
        const Point elbow{(sh.x + hand.x) / 2 + f.Side(s) * 0.4, (sh.y + hand.y) / 2};
        ShadedLimb(c, sh, elbow, Has(l, kSkeleton) ? 1.3 : 2.5, sleeve);
        // The forearm starts at the point where the upper arm ended, so the two stay joined in
        // each pose. A gi leaves it bare and a little thinner than a sleeve.
        ShadedLimb(c, elbow, hand,
                   Has(l, kSkeleton)    ? 1.1
                   : l.garb == Garb::Gi ? 2.1
                                        : 2.3,
                   l.garb == Garb::Gi ? l.skin : sleeve);
        // The weapon decides the hand first: fists get large gauntlets in the accent colour and
        // claws a bigger bare hand. Other hands take the armour's colour or the skin's.
        if (gauntlet)
            ShadedEllipse(c, hand.x, hand.y + 0.3, 1.9, 1.8, l.accent);
        else if (l.weapon == Weapon::Claws)
            ShadedEllipse(c, hand.x, hand.y + 0.3, 1.4, 1.3, l.skin);
        else
            ShadedEllipse(c, hand.x, hand.y + 0.3, 1.25, 1.25,
                          l.garb == Garb::Armour ? l.main : l.skin);
    }
}

// Draws the cape on one of two layers, chosen by the caller. With over set it is the full cape
// seen from behind, painted on top of the body; otherwise it is the lining, painted before the
// body so that just its edges show.
void DrawCape(Canvas& c, const Figure& f, bool over) {
    const Look& l = f.look;
    // A fully transparent colour means that the figure has no cape.
    if (l.cape.a == 0) return;
    const double s = f.shoulder;
    // Shifts the lower edge by 0.8 with the step; this applies to the back view alone, and the
    // lining stays still.
    const double flutter = (f.lift[0] - f.lift[1]) * 0.5;
    if (over) {
        ShadedPolygon(c,
                      {{kCx - s + 0.6, f.torso_top},
                       {kCx + s - 0.6, f.torso_top},
                       {kCx + s + 1.2 + flutter, 27.4},
                       {kCx - s - 1.2 + flutter, 27.4}},
                      l.cape);
        c.FillRect(kCx - s + 0.8, f.torso_top, 2 * s - 1.6, 0.9, Shade(l.cape, 130));
    } else {
        ShadedPolygon(c,
                      {{kCx - s, f.torso_top + 0.5},
                       {kCx + s, f.torso_top + 0.5},
                       {kCx + s + 1.6, 27.0},
                       {kCx - s - 1.6, 27.0}},
                      Shade(l.cape, 80));
    }
}

void DrawWings(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    if (!Has(l, kWings | kFeathers)) return;
    // The wing tips rise by 1.2 in frame 1 and drop by 1.0 in frame 2, while the roots stay at the
    // shoulders.
    const double flap = f.lift[0] > 0 ? -1.2 : f.lift[1] > 0 ? 1.0 : 0;
    const double top = f.torso_top + 1.0;
    for (int s = 0; s < 2; ++s) {
        const double d = f.Side(s);
        // Feathers win if both wing traits are set. The widest point of either kind is 11.2 from
        // the centre, which keeps the wings between x 0.8 and 23.2 on the 24-wide canvas.
        if (Has(l, kFeathers)) {
            ShadedPolygon(c,
                          {{kCx + d * 2, top},
                           {kCx + d * 10.5, top - 6 + flap},
                           {kCx + d * 11, top + 1 + flap},
                           {kCx + d * 8, top + 7},
                           {kCx + d * 3, top + 6}},
                          l.extra);
            // Subtracting half the width, 0.3, centres each quill on its mirrored position; a
            // rectangle grows to the right on both sides, so without it the wings would not match.
            for (int i = 0; i < 3; ++i)
                c.FillRect(kCx + d * (5 + 1.8 * i) - 0.3, top - 2 + i * 1.5 + flap, 0.6, 5.0,
                           Shade(l.extra, 75));
        } else {
            ShadedPolygon(c,
                          {{kCx + d * 2, top},
                           {kCx + d * 11.2, top - 5 + flap},
                           {kCx + d * 10.2, top + 1 + flap},
                           {kCx + d * 8.4, top + 0.6 + flap},
                           {kCx + d * 7.4, top + 4.4},
                           {kCx + d * 5.2, top + 2.6},
                           {kCx + d * 3.2, top + 5.6}},
                          l.extra);
            c.Line({kCx + d * 2.2, top + 0.4}, {kCx + d * 10.6, top - 4.2 + flap}, 0.6,
                   Shade(l.extra, 60));
        }
    }
}

void DrawTail(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    if (!Has(l, kTail)) return;
    // Only the lower points take the wag, up to 0.96 either way, so the tail swings from a fixed
    // root.
    const double wag = (f.lift[0] - f.lift[1]) * 0.6;
    // From behind the whole tail is in view and starts at the waist. From the front the body is
    // painted over it later, so a simpler shape emerging at the side is enough.
    if (f.back) {
        ShadedPolygon(c,
                      {{kCx - 1.8, f.waist},
                       {kCx + 1.8, f.waist},
                       {kCx + 5 + wag, kGround - 1.0},
                       {kCx + 8.5 + wag, kGround - 0.6},
                       {kCx + 4 + wag, kGround - 2.6}},
                      l.extra);
    } else {
        ShadedPolygon(
            c,
            {{kCx + 2.5, 25}, {kCx + 8.8 + wag, kGround - 0.8}, {kCx + 5.6 + wag, kGround - 2.2}},
            l.extra);
    }
}

void DrawShield(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    if (!Has(l, kShield)) return;
    // The shield goes to the hand without the weapon. A bow and a carried head use that hand too,
    // so a look that combines them stacks them there, with the later one on top.
    const int s = 1 - f.WeaponSide();
    const Point hand = f.Hand(s);
    // Moves the shield slightly outwards and 3.2 above the hand, so that it covers the forearm.
    const double x = hand.x + f.Side(s) * 0.6, y = hand.y - 3.2;
    if (f.back) {
        ShadedPolygon(c,
                      {{x - 2.6, y - 2.4},
                       {x + 2.6, y - 2.4},
                       {x + 2.6, y + 2.0},
                       {x, y + 4.6},
                       {x - 2.6, y + 2.0}},
                      Shade(l.trim, 70));
        // The emblem belongs to the front and is left out in the back view.
        return;
    }
    ShadedPolygon(c,
                  {{x - 3.0, y - 2.6},
                   {x + 3.0, y - 2.6},
                   {x + 3.0, y + 2.0},
                   {x, y + 5.0},
                   {x - 3.0, y + 2.0}},
                  l.trim);
    c.FillRect(x - 0.5, y - 1.8, 1.0, 5.0, l.accent);
    c.FillRect(x - 2.0, y - 0.4, 4.0, 1.0, l.accent);
}
// --- weapons ---------------------------------------------------------------------------------

void Blade(Canvas& c, Point grip, Point tip, double width, Rgba metal, Rgba guard) {
    ShadedLimb(c, grip, tip, width, metal);
    // A thin highlight along the blade, which stops 0.6 below the tip.
    c.Line({grip.x, grip.y - 0.2}, {tip.x, tip.y + 0.6}, 0.45, Mix(metal, pal::kWhite, 140));
    // The guard is always horizontal, which suits the steep blades drawn here, and is painted last
    // so that it crosses the blade.
    c.Line({grip.x - 1.8, grip.y - 0.4}, {grip.x + 1.8, grip.y - 0.4}, 0.9, guard);
}

// Draws one weapon in hand s. Multiplying x offsets by d mirrors the shape, so a blade leans away
// from the body on either side. Weapons for both hands need one call for each hand.
void DrawWeaponIn(Canvas& c, const Figure& f, int s, Weapon w) {
    const Look& l = f.look;
    const Point h = f.Hand(s);
    const double d = f.Side(s);
    switch (w) {
    case Weapon::None:
    case Weapon::Fists: break;
    case Weapon::Sword:
        // For a standing normal figure the hand is at y 21.0, so the sword's tip reaches 9.8,
        // about the height of the face; the great sword's reaches 5.5.
        Blade(c, {h.x, h.y - 0.8}, {h.x + d * 1.6, h.y - 11.2}, 1.7, pal::kSteel, pal::kBrass);
        break;
    case Weapon::GreatSword:
        Blade(c, {h.x, h.y - 0.8}, {h.x + d * 2.2, h.y - 15.5}, 2.6, pal::kSteel, l.accent);
        break;
    case Weapon::TwinSwords:
        Blade(c, {h.x, h.y - 0.8}, {h.x + d * 1.8, h.y - 9.6}, 1.5, pal::kSteel, l.accent);
        break;
    case Weapon::Rapier:
        c.Line({h.x, h.y - 1.0}, {h.x + d * 1.2, h.y - 12.5}, 0.8, pal::kSteel);
        c.FillEllipse(h.x, h.y - 0.8, 1.5, 0.9, pal::kBrass);
        break;
    case Weapon::Knife:
        Blade(c, {h.x, h.y - 0.6}, {h.x + d * 0.8, h.y - 5.2}, 1.4, pal::kSteel, pal::kDarkBrown);
        break;
    case Weapon::Staff:
        // The staff takes just its x from the hand. Both ends have fixed heights, so it stays at
        // ground level while the hand moves up and down.
        ShadedLimb(c, {h.x, kGround - 1.2}, {h.x, 5.0}, 1.3, pal::kWood);
        ShadedEllipse(c, h.x, 4.2, 1.9, 1.9, l.accent);
        c.FillEllipse(h.x - 0.6, 3.6, 0.6, 0.6, pal::kWhite);
        break;
    case Weapon::Wand:
        ShadedLimb(c, {h.x, h.y + 1.0}, {h.x + d * 1.0, h.y - 5.5}, 1.0, pal::kWood);
        ShadedEllipse(c, h.x + d * 1.1, h.y - 6.2, 1.4, 1.4, l.accent);
        break;
    case Weapon::Bow: {
        const double x = h.x + d * 0.8;
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, x, h.y - 9.0);
        // Both control points lie 4.0 outwards, so the curve itself bulges by three quarters of
        // that, 3.0. The straight string then joins the same two end points.
        cairo_curve_to(cr, x + d * 4.0, h.y - 5.0, x + d * 4.0, h.y + 3.0, x, h.y + 6.0);
        c.Color(pal::kWood);
        c.Stroke(1.4);
        c.Line({x, h.y - 9.0}, {x, h.y + 6.0}, 0.45, pal::kCream);
        break;
    }
    case Weapon::Star: {
        const Point p{h.x + d * 0.4, h.y - 2.6};
        // The corners alternate between 2.6 and 0.8 from the centre, which gives a star with four
        // points.
        c.FillPolygon({{p.x, p.y - 2.6},
                       {p.x + 0.8, p.y - 0.8},
                       {p.x + 2.6, p.y},
                       {p.x + 0.8, p.y + 0.8},
                       {p.x, p.y + 2.6},
                       {p.x - 0.8, p.y + 0.8},
                       {p.x - 2.6, p.y},
                       {p.x - 0.8, p.y - 0.8}},
                      pal::kSteel);
        c.FillEllipse(p.x, p.y, 0.6, 0.6, pal::kInk);
        break;
    }
    case Weapon::Axe: {
        ShadedLimb(c, {h.x, h.y + 2.0}, {h.x + d * 1.0, h.y - 13.0}, 1.3, pal::kWood);
        // The axe head is attached 2.0 below the top of the haft, so a short piece of wood sticks
        // out above it.
        const double x = h.x + d * 1.0, y = h.y - 11.0;
        ShadedPolygon(c,
                      {{x, y - 2.6},
                       {x + d * 4.6, y - 4.4},
                       {x + d * 5.4, y},
                       {x + d * 4.6, y + 3.6},
                       {x, y + 2.0}},
                      pal::kSteel);
        break;
    }
    case Weapon::Cleaver:
        ShadedPolygon(c,
                      {{h.x - 0.6, h.y - 1.0},
                       {h.x + d * 0.8, h.y - 9.5},
                       {h.x + d * 4.0, h.y - 10.2},
                       {h.x + d * 3.4, h.y - 1.6}},
                      pal::kIron);
        c.FillRect(h.x - 1.0, h.y - 1.4, 2.0, 1.0, pal::kDarkBrown);
        break;
    case Weapon::Claws:
        // The claws point down, unlike the blades, and fan out: their spacing grows from 0.9 at
        // the hand to 1.3 at the tips.
        for (int i = -1; i <= 1; ++i)
            c.Line({h.x + i * 0.9, h.y + 1.0}, {h.x + d * 1.4 + i * 1.3, h.y + 4.6}, 0.7,
                   pal::kBone);
        break;
    case Weapon::Scythe: {
        ShadedLimb(c, {h.x, kGround - 1.5}, {h.x + d * 0.6, 3.0}, 1.2, pal::kDarkBrown);
        cairo_t* cr = c.Cr();
        cairo_move_to(cr, h.x + d * 0.6, 3.0);
        // The blade curves inwards, against d, and so passes over the head. This relies on weapons
        // being drawn after the head.
        cairo_curve_to(cr, h.x - d * 3.0, 1.6, h.x - d * 6.4, 3.8, h.x - d * 7.4, 7.0);
        c.Color(pal::kSteel);
        c.Stroke(1.3);
        break;
    }
    }
}

void DrawWeapons(Canvas& c, const Figure& f) {
    const Look& l = f.look;
    const int s = f.WeaponSide();
    switch (l.weapon) {
    case Weapon::TwinSwords:
    case Weapon::Claws:
        DrawWeaponIn(c, f, 0, l.weapon);
        DrawWeaponIn(c, f, 1, l.weapon);
        break;
    // The bow is held in the hand opposite the usual weapon hand.
    case Weapon::Bow: DrawWeaponIn(c, f, 1 - s, l.weapon); break;
    // Unarmed and fist-fighting figures come here too, and DrawWeaponIn draws nothing for them.
    default: DrawWeaponIn(c, f, s, l.weapon); break;
    }
}
} // namespace

Image DrawHumanoid(const Look& look, int frame, bool back) {
    const Figure f = MakeFigure(look, frame, back);
    Canvas c(24, 32, kSpriteDetail);
    // Seen from the front, wings, cape and tail are behind the body and must be painted first. The
    // back view paints them after the arms, with the wings last because they lie over the cape.
    if (!back) {
        DrawWings(c, f);
        DrawCape(c, f, false);
        DrawTail(c, f);
    }
    if (Has(look, kSerpent)) DrawSerpent(c, f);
    DrawLegs(c, f);
    DrawLowerGarb(c, f);
    DrawTorso(c, f);
    DrawArms(c, f);
    if (back) {
        DrawCape(c, f, true);
        DrawTail(c, f);
        DrawWings(c, f);
    }
    // The head follows the cape in both views, so hair and hoods fall over its collar.
    DrawHead(c, f);
    DrawShield(c, f);
    DrawCarriedHead(c, f);
    // Held items come last and are never hidden by the body, even from behind.
    DrawWeapons(c, f);
    return FinishSprite(c);
}
