// Characters on two legs: every player class, the summoned skeleton and the
// enemies of human shape, drawn from a description of their look. A cell is
// 24 x 32 with the feet at its bottom centre; frame 0 is the neutral stance,
// frames 1 and 2 the two steps; the back view shows the same figure from behind.
#pragma once
#include <cstdint>

#include "tools/assetgen/image.h"

enum class Build : uint8_t { Slim, Normal, Broad, Huge };
enum class Hair : uint8_t { Bald, Short, Spiky, Long, Ponytail, Bun, Wild, Bob };
enum class Hat : uint8_t {
    None,
    Headband,
    Hood,
    WizardHat,
    WitchHat,
    Helmet,
    FullHelm,
    HornedHelm,
    WingedHelm,
    Circlet,
    Crown,
    Mitre,
    Bandana,
    Beret,
    WideHat,
    Veil,
    Cap,
    Laurel,
    Horns
};
enum class Garb : uint8_t { Tunic, Robe, Dress, Armour, Gi, Bare, Coat, Rags };
enum class Weapon : uint8_t {
    None,
    Sword,
    GreatSword,
    TwinSwords,
    Rapier,
    Knife,
    Staff,
    Wand,
    Bow,
    Fists,
    Star,
    Axe,
    Cleaver,
    Claws,
    Scythe
};

// Extra traits, as bits.
enum : uint32_t {
    kBeard = 1u << 0,
    kMask = 1u << 1, // cloth over the lower face
    kTusks = 1u << 2,
    kTail = 1u << 3,     // a reptile's tail
    kWings = 1u << 4,    // bat wings
    kFeathers = 1u << 5, // feathered wings
    kSerpent = 1u << 6,  // a snake's body in place of legs
    kHeadless = 1u << 7,
    kFloating = 1u << 8, // a wisp of cloth in place of legs
    kSkeleton = 1u << 9,
    kBullHead = 1u << 10,
    kSnakeHair = 1u << 11,
    kHunched = 1u << 12,
    kGlowEyes = 1u << 13,
    kShield = 1u << 14,
    kPauldrons = 1u << 15,
    kSnout = 1u << 16, // a lizard's muzzle
};

struct Look {
    Build build;
    Rgba skin;
    Hair hair;
    Rgba hair_color;
    Hat hat;
    Rgba hat_color;
    Garb garb;
    Rgba main; // the garment
    Rgba trim; // belts, hems, plumes, emblems
    Rgba legs;
    Rgba boots;
    Rgba cape; // alpha 0: none
    Weapon weapon;
    Rgba accent; // gem, orb or glow of the weapon and the eyes
    uint32_t traits;
    Rgba extra; // wings, tail or serpent body
};

// One 24 x 32 cell: frame 0..2, facing the viewer or facing away.
Image DrawHumanoid(const Look& look, int frame, bool back);
