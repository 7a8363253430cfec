// One palette for every picture of the game, so sprites, icons, tiles and
// effects belong together. Light always comes from the top left.
#pragma once
#include "tools/assetgen/image.h"

namespace pal {

// Outlines and the darkest accents.
constexpr Rgba kInk = Opaque(24, 16, 22);
// Brighter than kInk in every channel, so the two can be told apart where they meet.
constexpr Rgba kShadowInk = Opaque(44, 30, 38);

// Skin and hair.
constexpr Rgba kSkinFair = Opaque(246, 204, 164);
constexpr Rgba kSkinTan = Opaque(214, 160, 112);
constexpr Rgba kSkinPale = Opaque(220, 222, 210);
constexpr Rgba kSkinOrc = Opaque(112, 150, 70);
constexpr Rgba kSkinGhoul = Opaque(140, 150, 120);
constexpr Rgba kSkinScale = Opaque(84, 150, 96);
constexpr Rgba kSkinDemon = Opaque(170, 96, 150);
constexpr Rgba kBone = Opaque(232, 226, 200);

constexpr Rgba kHairBrown = Opaque(120, 70, 36);
constexpr Rgba kHairDark = Opaque(52, 40, 44);
constexpr Rgba kHairBlond = Opaque(236, 196, 92);
constexpr Rgba kHairRed = Opaque(196, 82, 44);
constexpr Rgba kHairSilver = Opaque(214, 216, 230);
constexpr Rgba kHairWhite = Opaque(244, 244, 240);
// Kept a little above kInk in every channel, so an ink outline still differs from the hair it
// surrounds.
constexpr Rgba kHairBlack = Opaque(34, 30, 40);
constexpr Rgba kHairViolet = Opaque(120, 70, 150);
constexpr Rgba kHairGreen = Opaque(86, 150, 84);

// Cloth.
constexpr Rgba kCrimson = Opaque(186, 40, 44);
constexpr Rgba kScarlet = Opaque(222, 70, 50);
constexpr Rgba kRose = Opaque(222, 120, 150);
constexpr Rgba kOrange = Opaque(226, 130, 40);
constexpr Rgba kOchre = Opaque(200, 150, 60);
// Also the frame of a highlighted skill icon, where the plain icon has kInk.
constexpr Rgba kGold = Opaque(240, 196, 64);
constexpr Rgba kCream = Opaque(240, 228, 196);
// A warm white, not 255 in any channel. Highlighted icon tiles are mixed towards it, and the
// arrows on the stat signs are filled with it, so a change here shows in both.
constexpr Rgba kWhite = Opaque(246, 244, 236);
constexpr Rgba kLeaf = Opaque(84, 156, 60);
constexpr Rgba kForest = Opaque(44, 104, 56);
constexpr Rgba kTeal = Opaque(40, 140, 140);
constexpr Rgba kSky = Opaque(110, 170, 230);
constexpr Rgba kBlue = Opaque(50, 90, 190);
constexpr Rgba kTunicBlue = Opaque(64, 112, 188);
constexpr Rgba kNavy = Opaque(36, 46, 110);
constexpr Rgba kViolet = Opaque(118, 64, 170);
constexpr Rgba kPlum = Opaque(84, 36, 96);
constexpr Rgba kBrown = Opaque(126, 82, 48);
constexpr Rgba kLeather = Opaque(150, 104, 62);
constexpr Rgba kDarkBrown = Opaque(80, 52, 34);
constexpr Rgba kGrey = Opaque(130, 130, 138);
constexpr Rgba kCharcoal = Opaque(58, 56, 66);
// Brighter than kInk (30, 28, 36 against 24, 16, 22), which keeps an ink outline distinct from
// black cloth.
constexpr Rgba kBlack = Opaque(30, 28, 36);

// Metals and stones.
constexpr Rgba kSteel = Opaque(182, 190, 204);
constexpr Rgba kIron = Opaque(104, 108, 122);
constexpr Rgba kBrass = Opaque(214, 170, 70);
constexpr Rgba kBronze = Opaque(184, 120, 60);
constexpr Rgba kDarkSteel = Opaque(70, 66, 84);
constexpr Rgba kWood = Opaque(150, 98, 52);
constexpr Rgba kStone = Opaque(150, 144, 132);

// Magic glows.
constexpr Rgba kFireGlow = Opaque(255, 150, 40);
// The glows are fully opaque like the rest of the palette; a soft edge has to come from the code
// that draws with them.
constexpr Rgba kIceGlow = Opaque(140, 220, 255);
// Red is already at 255, so Shade above 100 percent can only raise the other channels and the
// colour drifts towards white: at 120 percent it becomes (255, 255, 180).
constexpr Rgba kHolyGlow = Opaque(255, 240, 150);
constexpr Rgba kPoisonGlow = Opaque(150, 240, 90);
constexpr Rgba kArcaneGlow = Opaque(220, 120, 255);
constexpr Rgba kEyeRed = Opaque(255, 60, 40);

} // namespace pal
