// The skill table: every skill of the game is one row, by skill id.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>

inline constexpr int kSklCount = 128;
// The row of the wait skill, slot 0 of nearly every class.
inline constexpr int32_t kSklIdWait = 1;

struct Chr;

// Skl.cat: what a use of the skill does.
enum SklCat : int32_t {
    SKL_CAT_NONE = 0,           // an empty row: a use does nothing and costs nothing
    SKL_CAT_WAIT = 1,           // stand; an enemy also drops its order
    SKL_CAT_SWORD = 2,          // a weapon swing
    SKL_CAT_ATTACK = 3,         // a body blow
    SKL_CAT_UNUSED = 4,         // no row holds it; the pointer aims it like the heal
    SKL_CAT_HEAL = 5,           // heals an ally at once
    SKL_CAT_MISSILE = 6,        // shots, balls, arrows, clouds and blasts
    SKL_CAT_STATUS = 7,         // status spells, the barrier and the shield
    SKL_CAT_MINE = 8,           // a thrown mine
    SKL_CAT_SUMMON = 9,         // calls a creature
    SKL_CAT_DASH = 10,          // a forced run to the target point
    SKL_CAT_WATER = 11,         // the rain cloud
    SKL_CAT_SWORD_MISSILE = 12, // a swing that throws a missile
    SKL_CAT_HEAL_SPRING = 13,   // a healing spring where the caster stands
    SKL_CAT_NO_EFFECT = 14,     // used and paid for, does nothing
    SKL_CAT_RESURRECTION = 15,  // raises a fallen ally
    SKL_CAT_CURE = 16,          // clears one status effect
};

struct Skl {
    int32_t cat;    // category 1..16 of the dispatch; 0 = empty row
    int32_t sub;    // sub-kind within the category
    int32_t ground; // 1: a right click on open ground uses the skill on that point
    int32_t drop;   // loot weight of the skill's scroll
    int32_t ally;   // 1: aimed at the caster's own side
    int32_t icon_u; // top-left texel of the 16x16 icon on page 26
    int32_t icon_v;
    int32_t range; // world units: the actor acts once its target is this near
    int32_t cool;  // cool-down frames after each use
    int32_t cost;  // MP, in whole points
    int32_t power; // damage factor, 4096 = 1.0
};
static_assert(std::is_standard_layout_v<Skl> && sizeof(Skl) == 11 * sizeof(int32_t));

extern const std::array<Skl, kSklCount> skl_tbl;

// The row of a skill id; an id outside 0..127 (a damaged record) reads as the
// empty row, so no lookup can leave the table.
const Skl& SklGet(int32_t id);
// The skill id in the character's current slot; a slot number outside 0..7
// (a damaged record) gives 0, the empty row.
int32_t ChrCurrentSkillId(const Chr& c);

// The icon number of a row (0..63), as the replay pages name icon images.
constexpr int32_t SklIconNumber(const Skl& s) { return s.icon_v + s.icon_u / 16; }
