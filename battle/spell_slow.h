// SpellSlow (kind 79): in its only frame puts a bonus or malus to speed or a
// stat, a hold, a weakening or an hp drain into one of its target's effect
// slots, shows an explosion on the target and, for an effect new to the
// target, raises its sign over the unit.
#pragma once
#include <cstdint>

struct Gtsk;

// A bonus or malus lasts at most this long, however often it is cast.
inline constexpr int32_t kSlowStatMaxFrames = 4000;
inline constexpr int32_t kSlowStatFrames = 1800; // what each cast adds
// A speed bonus grows to at most 40.0.
inline constexpr int32_t kSlowSpeedMax = 0x28000;
// A hold, weakening or drain lasts at most this long.
inline constexpr int32_t kSlowStateMaxFrames = 2000;
inline constexpr int32_t kSlowStateFrames = 800;

struct SpellSlowWork {
    static constexpr uint32_t kWorkBlock = 64; // the arena block the task takes
    int32_t kind;                              // EfctKind, EFCT_SPEED..EFCT_HP
    int32_t caster;                            // unit id
    int32_t target;                            // unit id
    int32_t amount;                            // fixed point
};

// Reads the effect kind (param[0]), the amount (param[11]), the caster
// (param[2]) and the target (param[3]).
void SpellSlowInit(Gtsk* task);
void SpellSlowMain(Gtsk* task);
