// SpellSummon (kind 83): in its only frame calls a creature of one of the six
// summon classes onto the point its caster was ordered to, a player-side
// unit levelled by the caster's level that lives until its lifetime runs out,
// and starts its Unit task.
#pragma once
#include <cstdint>

struct Gtsk;

inline constexpr int32_t kSummonCount = 6;         // summon indexes 0..5, classes CLS_GOLEM..
inline constexpr int32_t kSummonLifeFrames = 5000; // the creature's lifetime
inline constexpr int32_t kSummonLevelExp = 8192;   // what each level-up is given to pay with

struct SpellSummonWork {
    static constexpr uint32_t kWorkBlock = 64; // the arena block the task takes
    int32_t index;                             // 0..5
    int32_t caster;                            // unit id
    int32_t target;                            // unit id
};

// Reads the summon index (param[1]), the caster (param[2]) and the target (param[3]).
void SpellSummonInit(Gtsk* task);
void SpellSummonMain(Gtsk* task);
