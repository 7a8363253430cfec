// The skill table: every skill of the game is one row, by skill id.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>

inline constexpr int kSklCount = 128;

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

// The icon number of a row (0..63), as the replay pages name icon images.
constexpr int32_t SklIconNumber(const Skl& s) { return s.icon_v + s.icon_u / 16; }
