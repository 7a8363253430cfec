// The enemy formations: for every battle place and level, which enemies a
// battle places, in what groups, at what levels and with what behaviour.
#pragma once
#include <cstdint>
#include <type_traits>

#include "world/battle_stage.h"

inline constexpr int kEnemyFormRows = 16;

// EnemyForm.kind: how a row's enemies are grouped.
enum EnemyFormKind : int32_t {
    ENEMY_FORM_EMPTY = 0,
    ENEMY_FORM_SINGLES = 1, // count enemies of class a, each at its own point
    ENEMY_FORM_PACKS = 2,   // count packs of n_a enemies of class a around a point
    ENEMY_FORM_TROOPS = 3,  // count troops: n_a leaders of class a, n_b followers of class b
};

// One row; any other kind is skipped.
struct EnemyForm {
    int32_t kind;  // EnemyFormKind
    int32_t cls_a; // the singles, the pack members or the leaders
    int32_t cls_b; // the followers
    int32_t count; // singles, packs or troops
    int32_t n_a;   // members per pack, leaders per troop
    int32_t n_b;   // followers per troop
    int32_t lv_a, lv_b;
    int32_t alg_a, alg_b; // enemy behaviour numbers
};
static_assert(std::is_standard_layout_v<EnemyForm> && sizeof(EnemyForm) == 10 * sizeof(int32_t));

// By [place][level]: the used rows first, then rows of kind 0.
extern const EnemyForm enemy_form[kBtlPlaceCount][kBtlLevelCount][kEnemyFormRows];

// The level bonus of a place and level by how often it was cleared.
inline constexpr int kFormLvBonusCount = 8;
extern const int32_t form_lv_bonus[kFormLvBonusCount];

// The enemies a row places.
constexpr int32_t EnemyFormCount(const EnemyForm& row) {
    switch (row.kind) {
    case ENEMY_FORM_SINGLES: return row.count;
    case ENEMY_FORM_PACKS: return row.count * row.n_a;
    case ENEMY_FORM_TROOPS: return row.count * (row.n_a + row.n_b);
    default: return 0;
    }
}
