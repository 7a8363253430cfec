/*
 * Draws the icon page from a fixed table and cuts single icons back out of it. Each table entry
 * becomes two 16 x 16 tiles, plain and highlighted, whose place follows from the icon number
 * alone. Below them come ten stat badges and three state badges in 32-texel cells. MakeIconPage
 * drives all the drawing; SkillIconImage repeats the same number-to-place arithmetic on the
 * finished page, so the two must change together.
 */
#include "tools/assetgen/icons.h"

#include <array>
#include <cmath>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/font_face.h"
#include "tools/assetgen/icon_pictures.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sprite_kit.h"

namespace {

// Chooses only the colour of the tile behind the picture; the picture itself does not depend on
// it.
enum class Kind : uint8_t { Melee, Missile, Magic, Healing, Buff, Curse, Summon, Utility };

struct IconDef {
    // Also the cell on the page, so it must be unique and within 0..63: 64 would land on the
    // highlighted twin of icon 0.
    int number;
    Picture picture;
    Kind kind;
};

// The icon numbers that skills name; the others stay empty.
constexpr std::array<IconDef, 51> kIcons = {{
    {1, Picture::Hourglass, Kind::Utility},  {2, Picture::Pebbles, Kind::Utility},
    {4, Picture::Sword, Kind::Melee},        {5, Picture::HeavySword, Kind::Melee},
    {6, Picture::QuickSword, Kind::Melee},   {7, Picture::TwinSwords, Kind::Melee},
    {8, Picture::Fist, Kind::Melee},         {10, Picture::Arrow, Kind::Missile},
    {11, Picture::Dagger, Kind::Missile},    {12, Picture::Star, Kind::Missile},
    {13, Picture::BigStar, Kind::Missile},   {15, Picture::Orb, Kind::Magic},
    {16, Picture::FireBall, Kind::Magic},    {17, Picture::Thunder, Kind::Magic},
    {18, Picture::LightBall, Kind::Magic},   {20, Picture::Wave, Kind::Magic},
    {21, Picture::CurveShots, Kind::Magic},  {24, Picture::Heal, Kind::Healing},
    {25, Picture::Flask, Kind::Healing},     {26, Picture::Spring, Kind::Healing},
    {27, Picture::Ankh, Kind::Healing},      {28, Picture::Dash, Kind::Utility},
    {29, Picture::WaterPull, Kind::Utility}, {30, Picture::Mine, Kind::Utility},
    {32, Picture::Slow, Kind::Curse},        {33, Picture::Haste, Kind::Buff},
    {34, Picture::StrDown, Kind::Curse},     {35, Picture::StrUp, Kind::Buff},
    {36, Picture::IqDown, Kind::Curse},      {37, Picture::IqUp, Kind::Buff},
    {38, Picture::VitDown, Kind::Curse},     {39, Picture::VitUp, Kind::Buff},
    {40, Picture::DexDown, Kind::Curse},     {41, Picture::DexUp, Kind::Buff},
    {42, Picture::Hold, Kind::Curse},        {43, Picture::Weaken, Kind::Curse},
    {44, Picture::Drain, Kind::Curse},       {45, Picture::Barrier, Kind::Buff},
    {46, Picture::Shield, Kind::Buff},       {48, Picture::Golem, Kind::Summon},
    {49, Picture::Skull, Kind::Summon},      {50, Picture::Elements, Kind::Summon},
    {51, Picture::Flame, Kind::Summon},      {52, Picture::Drop, Kind::Summon},
    {53, Picture::Crystal, Kind::Summon},    {54, Picture::Whirlwind, Kind::Summon},
    {56, Picture::BoltArrow, Kind::Missile}, {57, Picture::FireSword, Kind::Melee},
    {59, Picture::Sniper, Kind::Missile},    {60, Picture::RainCloud, Kind::Magic},
    {61, Picture::Rings, Kind::Magic},
}};

Rgba KindColor(Kind k) {
    switch (k) {
    case Kind::Melee: return Opaque(150, 58, 48);
    case Kind::Missile: return Opaque(168, 112, 46);
    case Kind::Magic: return Opaque(72, 62, 156);
    case Kind::Healing: return Opaque(46, 130, 80);
    case Kind::Buff: return Opaque(36, 112, 136);
    case Kind::Curse: return Opaque(112, 48, 120);
    case Kind::Summon: return Opaque(96, 72, 150);
    case Kind::Utility: return Opaque(84, 92, 112);
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new kind lacks a colour.
    return kClear;
}

// One icon: a framed tile in the colour of its kind, the picture with a soft shadow.
Image IconImage(const IconDef& d, bool highlighted) {
    Canvas bg(16, 16, 4);
    const Rgba kind = KindColor(d.kind);
    // 70 of 256 is about 27 percent towards white: the red of Melee goes from 150 to 150 + 96 * 70
    // / 256 = 176.
    const Rgba face = highlighted ? Mix(kind, pal::kWhite, 70) : kind;
    // The whole tile is filled first; the face starts one pixel in, so what stays visible round it
    // is the frame.
    bg.FillRect(0, 0, 16, 16, highlighted ? pal::kGold : pal::kInk);
    bg.Rect(1, 1, 14, 14);
    FillShaded(bg, face, 1, 1, 15, 15);
    Image out = bg.ToImage();
    Canvas pic(16, 16, 4);
    DrawPicture(pic, d.picture);
    const Image picture = pic.ToImage();
    // the shadow: the picture's shape, one pixel down and right, in the dark ink
    Image shadow(16, 16);
    // Stops at 14 because the write goes to x + 1, y + 1, and At does no range check: x = 16 would
    // hit the next row.
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x) {
            const Rgba& p = picture.At(x, y);
            if (p.a != 0)
                shadow.At(x + 1, y + 1) = {pal::kInk.r, pal::kInk.g, pal::kInk.b,
                                           static_cast<uint8_t>(p.a * 3 / 4)};
        }
    }
    // Blends src onto the tile by its alpha, but only within 1..14, so neither picture nor shadow
    // can touch the frame. Scaling by 256 / 255 turns alpha 255 into 256, at which Mix gives
    // exactly the source colour; a shadow alpha of 191 stays 191, about three quarters ink.
    auto over = [&out](const Image& src) {
        for (int y = 1; y < 15; ++y) {
            for (int x = 1; x < 15; ++x) {
                const Rgba& s = src.At(x, y);
                if (s.a != 0)
                    out.At(x, y) = Mix(out.At(x, y), {s.r, s.g, s.b, 255}, s.a * 256 / 255);
            }
        }
    };
    // The shadow goes first, so the picture covers it where they overlap.
    over(shadow);
    over(picture);
    return out;
}

// --- effect signs ------------------------------------------------------------------------------

// A round badge over a unit with the name of the stat it changes and an arrow.
Image StatSign(const char32_t* label, bool up, FontFace& face) {
    // The disc has radius 14.5 about 15.5, so it spans 1 to 30 and leaves one texel on each side
    // for the outline.
    Canvas c(31, 31, 4);
    const Rgba ring = up ? Opaque(60, 170, 80) : Opaque(190, 50, 50);
    ShadedEllipse(c, 15.5, 15.5, 14.5, 14.5, ring);
    ShadedEllipse(c, 15.5, 15.5, 11.5, 11.5, Shade(ring, 70));
    // The two arrows mirror each other about y = 15.5: the tips are at 3.5 and 27.5, the bases at
    // 10 and 21.
    if (up)
        c.FillPolygon({{15.5, 3.5}, {21.5, 10}, {9.5, 10}}, pal::kWhite);
    else
        c.FillPolygon({{15.5, 27.5}, {21.5, 21}, {9.5, 21}}, pal::kWhite);
    Image img = c.ToImage();
    // Hardening must come before AddOutline, which takes any alpha but 0 as part of the shape and
    // would set the outline outside a soft fringe.
    HardenAlpha(img);
    Coverage cov(31, 31);
    const double w = face.Measure(label, 9.5);
    // Centred by its measured width, and 4 lower under an up arrow than above a down arrow, to
    // keep clear of it.
    face.Draw(cov, label, (31 - w) / 2, up ? 21 : 17, 9.5);
    InkCoverage(img, cov, 0, 0, pal::kWhite, pal::kInk, true);
    AddOutline(img, pal::kInk);
    return img;
}

// Badge for kinds 6 and 7; any other value gets the Drain picture on a green ring, which
// MakeIconPage uses for 8.
Image StateSign(int kind) {
    Canvas c(31, 31, 4);
    const Rgba ring = kind == 6   ? Opaque(110, 80, 170)
                      : kind == 7 ? Opaque(110, 110, 120)
                                  : Opaque(90, 150, 50);
    ShadedEllipse(c, 15.5, 15.5, 14.5, 14.5, ring);
    ShadedEllipse(c, 15.5, 15.5, 11.5, 11.5, Shade(ring, 70));
    cairo_save(c.Cr());
    // The 16-unit picture grows to 20 and is moved by 5.5, so it spans 5.5 to 25.5, centred on the
    // badge. Translating before scaling keeps the offset at 5.5; the other order would make it
    // 6.875.
    cairo_translate(c.Cr(), 5.5, 5.5);
    cairo_scale(c.Cr(), 1.25, 1.25);
    DrawPicture(c, kind == 6 ? Picture::Hold : kind == 7 ? Picture::Weaken : Picture::Drain);
    cairo_restore(c.Cr());
    Image img = c.ToImage();
    HardenAlpha(img);
    AddOutline(img, pal::kInk);
    return img;
}

} // namespace

Image MakeIconPage() {
    Image page(256, 256);
    for (const IconDef& d : kIcons) {
        // Icon 17 goes to column 1, row 1, at (16, 16), and its twin to (16, 80).
        const int u = (d.number % 16) * 16, v = (d.number / 16) * 16;
        page.Blit(IconImage(d, false), u, v);
        page.Blit(IconImage(d, true), u, v + 64);
    }
    FontFace face("DejaVuSansCondensed-Bold.ttf");
    constexpr const char32_t* kStats[5] = {U"SPD", U"STR", U"IQ", U"VIT", U"DEX"};
    for (int kind = 1; kind <= 5; ++kind) {
        for (int up = 0; up < 2; ++up) {
            // Down and up signs alternate: SPD down is 0, SPD up 1, DEX up 9. Eight fit in a row,
            // so 9 lands at (32, 160).
            const int i = 2 * (kind - 1) + up;
            page.Blit(StatSign(kStats[kind - 1], up == 1, face), 32 * (i % 8), 128 + 32 * (i / 8));
        }
    }
    // Kinds 6, 7 and 8 go to x = 64, 96 and 128, straight after the last two stat signs in that
    // row.
    for (int kind = 6; kind <= 8; ++kind) page.Blit(StateSign(kind), 32 * (kind - 4), 160);
    return page;
}

// A number that has no table entry gives a fully transparent picture, since the page starts clear.
Image SkillIconImage(const Image& icon_page, int icon) {
    Image out(16, 16);
    out.Blit(icon_page, (icon % 16) * 16, (icon / 16) * 16, 16, 16, 0, 0);
    return out;
}
