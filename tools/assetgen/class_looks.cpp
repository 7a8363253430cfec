/*
 * Keeps a constant table that pairs class numbers with the description a humanoid is drawn from,
 * and looks rows up in it by number. Nothing is drawn here: DrawCell on the character sheets asks
 * HumanoidLook first, hands a found row to DrawHumanoid and sends a null answer to DrawCreature.
 * The table is therefore also the switch between the two ways of drawing, and adding a row for a
 * number that DrawCreature handles would take that class away from it. The data is built at
 * compile time and does not change, so calls need no setup and no order.
 */
#include "tools/assetgen/class_looks.h"

#include <array>

#include "tools/assetgen/palette.h"

namespace {

using namespace pal;
using B = Build;
using H = Hair;
using T = Hat;
using G = Garb;
using W = Weapon;

// One row of the table. The rows fill Look by position, so their values must keep the order in
// which Look declares its fields; two colours swapped by mistake would still compile. Row 0, for
// example, reads as a normal build with fair skin, short brown hair, a crimson headband, a blue
// tunic, a sword and a shield. The traits next to last are bits joined with |, and 0 means none of
// them. The last colour differs from kClear only in rows whose traits include kTail, kWings,
// kSerpent or kFeathers, so a new row with one of those should be given a colour too.
struct ClassLook {
    int cls;
    Look look;
};

// Each player class wears its own colours and headgear and carries the weapon of its
// skills: swords, staves, bows, knives, stars or bare fists.
// clang-format off
constexpr std::array<ClassLook, 51> kLooks = {{
    // male classes
    {0, {B::Normal, kSkinFair, H::Short, kHairBrown, T::Headband, kCrimson, G::Tunic, kTunicBlue, kDarkBrown, kBrown, kDarkBrown, kClear, W::Sword, kBrass, kShield, kClear}},
    {1, {B::Slim, kSkinFair, H::Short, kHairWhite, T::WizardHat, kBlue, G::Robe, kBlue, kGold, kNavy, kDarkBrown, kClear, W::Staff, kFireGlow, kBeard, kClear}},
    {2, {B::Slim, kSkinTan, H::Short, kHairBlack, T::Hood, kCharcoal, G::Gi, kCharcoal, kCrimson, kCharcoal, kBlack, kClear, W::Knife, kSteel, kMask, kClear}},
    {3, {B::Broad, kSkinFair, H::Short, kHairBrown, T::FullHelm, kSteel, G::Armour, kSteel, kCrimson, kIron, kIron, kCrimson, W::GreatSword, kBrass, kPauldrons, kClear}},
    {4, {B::Broad, kSkinTan, H::Wild, kHairRed, T::HornedHelm, kIron, G::Bare, kDarkBrown, kBrown, kSkinTan, kBrown, kClear, W::Fists, kIron, kBeard, kClear}},
    {5, {B::Slim, kSkinFair, H::Short, kHairBrown, T::Hood, kForest, G::Tunic, kForest, kLeather, kDarkBrown, kDarkBrown, kClear, W::Knife, kSteel, kMask, kClear}},
    {6, {B::Normal, kSkinTan, H::Short, kHairDark, T::Hood, kOrange, G::Robe, kOchre, kTeal, kBrown, kDarkBrown, kClear, W::Staff, kPoisonGlow, 0, kClear}},
    {7, {B::Broad, kSkinFair, H::Long, kHairWhite, T::WingedHelm, kGold, G::Armour, kGold, kWhite, kBrass, kBrown, kNavy, W::Star, kSteel, kBeard | kPauldrons, kClear}},
    {8, {B::Normal, kSkinFair, H::Short, kHairBrown, T::Helmet, kIron, G::Tunic, kCrimson, kBrass, kIron, kDarkBrown, kClear, W::Sword, kBrass, kShield, kClear}},
    {9, {B::Normal, kSkinFair, H::Short, kHairSilver, T::Mitre, kWhite, G::Robe, kWhite, kGold, kCream, kBrown, kCrimson, W::Staff, kHolyGlow, kBeard, kClear}},
    {10, {B::Slim, kSkinTan, H::Short, kHairBlack, T::Hood, kCrimson, G::Gi, kCrimson, kBlack, kCrimson, kBlack, kClear, W::Star, kSteel, kMask, kClear}},
    {11, {B::Broad, kSkinFair, H::Short, kHairBlond, T::Helmet, kSteel, G::Armour, kWhite, kSky, kSteel, kIron, kSky, W::TwinSwords, kGold, kPauldrons, kClear}},
    {12, {B::Broad, kSkinTan, H::Spiky, kHairBlack, T::Headband, kWhite, G::Gi, kOrange, kBlack, kOrange, kDarkBrown, kClear, W::Fists, kCream, kShield, kClear}},
    {13, {B::Slim, kSkinFair, H::Short, kHairDark, T::WideHat, kBlack, G::Coat, kTeal, kBrass, kCharcoal, kBlack, kClear, W::Knife, kSteel, kMask, kClear}},
    {14, {B::Normal, kSkinFair, H::Long, kHairSilver, T::Circlet, kGold, G::Robe, kViolet, kGold, kPlum, kDarkBrown, kTeal, W::Staff, kIceGlow, 0, kClear}},
    {15, {B::Huge, kSkinTan, H::Short, kHairBlond, T::Laurel, kLeaf, G::Armour, kBronze, kGold, kBronze, kBrown, kCrimson, W::Fists, kGold, kPauldrons, kClear}},
    // female classes
    {16, {B::Slim, kSkinFair, H::Ponytail, kHairBlond, T::Cap, kLeaf, G::Tunic, kLeaf, kLeather, kForest, kBrown, kClear, W::Bow, kCream, 0, kClear}},
    {17, {B::Slim, kSkinFair, H::Long, kHairBrown, T::Veil, kWhite, G::Robe, kWhite, kSky, kCream, kBrown, kClear, W::Wand, kHolyGlow, 0, kClear}},
    {18, {B::Slim, kSkinFair, H::Long, kHairBlack, T::Circlet, kGold, G::Dress, kViolet, kGold, kSkinFair, kPlum, kClear, W::Wand, kHolyGlow, 0, kClear}},
    {19, {B::Slim, kSkinFair, H::Bob, kHairBlond, T::Hood, kNavy, G::Robe, kBlue, kGold, kNavy, kBrown, kClear, W::Staff, kHolyGlow, 0, kClear}},
    {20, {B::Slim, kSkinFair, H::Long, kHairRed, T::Crown, kGold, G::Dress, kTeal, kGold, kSkinFair, kForest, kClear, W::Staff, kIceGlow, 0, kClear}},
    {21, {B::Slim, kSkinPale, H::Long, kHairViolet, T::WitchHat, kPlum, G::Robe, kPlum, kViolet, kBlack, kBlack, kClear, W::Staff, kArcaneGlow, 0, kClear}},
    {22, {B::Slim, kSkinFair, H::Bob, kHairBrown, T::Beret, kCrimson, G::Coat, kWhite, kCrimson, kCrimson, kBlack, kClear, W::Rapier, kGold, 0, kClear}},
    {23, {B::Slim, kSkinFair, H::Long, kHairBlond, T::WingedHelm, kSteel, G::Dress, kBlue, kSteel, kSteel, kIron, kClear, W::Sword, kBrass, kShield, kClear}},
    {24, {B::Slim, kSkinTan, H::Short, kHairRed, T::Bandana, kOchre, G::Tunic, kBrown, kOchre, kDarkBrown, kDarkBrown, kClear, W::Bow, kCream, 0, kClear}},
    {25, {B::Slim, kSkinFair, H::Long, kHairBrown, T::Mitre, kWhite, G::Robe, kWhite, kGold, kCream, kBrown, kGold, W::Staff, kHolyGlow, 0, kClear}},
    {26, {B::Slim, kSkinFair, H::Bun, kHairBrown, T::None, kClear, G::Robe, kForest, kOchre, kBrown, kDarkBrown, kClear, W::Wand, kPoisonGlow, 0, kClear}},
    {27, {B::Normal, kSkinTan, H::Bun, kHairBlack, T::Headband, kGold, G::Gi, kScarlet, kGold, kScarlet, kDarkBrown, kClear, W::Fists, kCream, 0, kClear}},
    {28, {B::Slim, kSkinPale, H::Long, kHairBlack, T::Hood, kBlack, G::Robe, kBlack, kViolet, kBlack, kBlack, kClear, W::Staff, kPoisonGlow, 0, kClear}},
    {29, {B::Slim, kSkinFair, H::Long, kHairSilver, T::Circlet, kHairSilver, G::Dress, kSky, kWhite, kSkinFair, kWhite, kSky, W::Staff, kIceGlow, 0, kClear}},
    {30, {B::Slim, kSkinTan, H::Ponytail, kHairDark, T::Cap, kForest, G::Coat, kGrey, kForest, kCharcoal, kBlack, kClear, W::Bow, kSteel, 0, kClear}},
    {31, {B::Slim, kSkinFair, H::Long, kHairRed, T::WingedHelm, kGold, G::Armour, kWhite, kGold, kGold, kBrass, kCrimson, W::Sword, kGold, kShield, kClear}},
    // the summoned skeleton
    {33, {B::Slim, kBone, H::Bald, kBone, T::None, kClear, G::Bare, kBrown, kBrown, kBone, kBone, kClear, W::Sword, kBrass, kSkeleton, kClear}},
    // enemies
    {64, {B::Broad, kSkinOrc, H::Bald, kHairBlack, T::Helmet, kLeather, G::Tunic, kLeather, kDarkBrown, kDarkBrown, kDarkBrown, kClear, W::Cleaver, kIron, kTusks, kClear}},
    {65, {B::Slim, kSkinGhoul, H::Bald, kHairBlack, T::None, kClear, G::Rags, kCharcoal, kCharcoal, kSkinGhoul, kSkinGhoul, kClear, W::Claws, kEyeRed, kHunched | kGlowEyes, kClear}},
    {67, {B::Normal, kSkinScale, H::Bald, kHairBlack, T::None, kClear, G::Tunic, kBrown, kBrass, kSkinScale, kSkinScale, kClear, W::Sword, kEyeRed, kTail | kSnout | kShield, kSkinScale}},
    {69, {B::Broad, kSkinPale, H::Short, kHairBlack, T::FullHelm, kDarkSteel, G::Armour, kDarkSteel, kCrimson, kDarkSteel, kBlack, kCrimson, W::Staff, kFireGlow, kPauldrons, kClear}},
    {70, {B::Huge, kBrown, H::Bald, kHairDark, T::None, kClear, G::Bare, kDarkBrown, kBrass, kBrown, kDarkBrown, kClear, W::Axe, kEyeRed, kBullHead, kClear}},
    {71, {B::Broad, kSkinPale, H::Bald, kHairBlack, T::None, kSkinPale, G::Armour, kDarkSteel, kViolet, kIron, kBlack, kClear, W::Sword, kEyeRed, kHeadless | kPauldrons, kClear}},
    {72, {B::Slim, kSkinPale, H::Long, kHairWhite, T::None, kClear, G::Rags, kSky, kSky, kSky, kSky, kClear, W::Wand, kIceGlow, kFloating | kGlowEyes, kClear}},
    {73, {B::Slim, kSkinDemon, H::Long, kHairBlack, T::Horns, kBlack, G::Dress, kBlack, kCrimson, kSkinDemon, kBlack, kClear, W::Bow, kCrimson, kWings, kPlum}},
    {74, {B::Slim, kSkinFair, H::Long, kHairGreen, T::Circlet, kGold, G::Tunic, kForest, kGold, kSkinScale, kSkinScale, kClear, W::Wand, kPoisonGlow, kSerpent, kSkinScale}},
    {75, {B::Huge, kSkinOrc, H::Bald, kHairBlack, T::HornedHelm, kIron, G::Armour, kCrimson, kIron, kIron, kDarkBrown, kClear, W::Cleaver, kIron, kTusks | kPauldrons, kClear}},
    {76, {B::Normal, Opaque(136, 160, 110), H::Short, kHairDark, T::None, kClear, G::Rags, kBrown, kBrown, kGrey, kDarkBrown, kClear, W::Claws, kEyeRed, kHunched, kClear}},
    {79, {B::Normal, kBlack, H::Bald, kHairBlack, T::Hood, kCharcoal, G::Robe, kCharcoal, kPlum, kCharcoal, kBlack, kClear, W::Scythe, kIceGlow, kFloating | kGlowEyes, kClear}},
    {80, {B::Slim, kBone, H::Bald, kBone, T::Crown, kGold, G::Robe, kPlum, kGold, kPlum, kBlack, kViolet, W::Staff, kArcaneGlow, kSkeleton | kGlowEyes, kClear}},
    {81, {B::Normal, kSkinScale, H::Bald, kHairGreen, T::None, kClear, G::Dress, kBronze, kGold, kSkinScale, kBronze, kClear, W::Sword, kEyeRed, kSnakeHair | kGlowEyes | kShield, kClear}},
    {82, {B::Broad, kBlack, H::Bald, kHairBlack, T::Horns, kBone, G::Bare, kBlack, kCrimson, kBlack, kBlack, kClear, W::Claws, kEyeRed, kGlowEyes | kWings, kCharcoal}},
    {83, {B::Slim, kSkinFair, H::Long, kHairGreen, T::Laurel, kLeaf, G::Dress, kLeaf, kRose, kSkinFair, kLeaf, kClear, W::Wand, kHolyGlow, kFeathers, Opaque(190, 240, 200)}},
    {84, {B::Slim, kSkinDemon, H::Long, kHairRed, T::Horns, kBlack, G::Dress, kCrimson, kGold, kSkinDemon, kBlack, kBlack, W::Wand, kFireGlow, kWings, kCrimson}},
    {85, {B::Normal, kSkinFair, H::Long, kHairViolet, T::Crown, kGold, G::Tunic, kPlum, kGold, kViolet, kViolet, kClear, W::Sword, kArcaneGlow, kSerpent, kViolet}},
}};
// clang-format on

} // namespace

// Finds the row by comparing class numbers one after another. The pointer leads into the constant
// table, which lives as long as the program, so the caller may keep it, must not free it and
// cannot change the look through it. Class 33 is found in the row after the 32 player classes and
// gives the skeleton. Class 32 has no row, so the answer is null and DrawCell lets DrawCreature
// draw the golem. A caller has to test for null before using the result.
const Look* HumanoidLook(int cls) {
    // The class number cannot serve as an index, because the table has gaps: 32, 34 to 63, 66, 68,
    // 77 and 78 have no row, and class 64 sits at index 33. The search does not rely on sorted
    // rows, so a new one can go anywhere as long as the array size of 51 is raised with it. The
    // loop variable must stay a reference, since the address of a field in a local copy would be
    // dead once the function returned.
    for (const ClassLook& c : kLooks) {
        // The first match ends the search. Class numbers are unique in the table as it stands; if
        // one were entered twice, the later row would compile but would not be reached.
        if (c.cls == cls) return &c.look;
    }
    // Reached for every number without a row, negative ones and the dragon classes 102 and 103
    // included. Null is an ordinary answer here and not an error: it says only that no humanoid
    // look exists for the number.
    return nullptr;
}
