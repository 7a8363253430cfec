// EfctHealing (kind 67): the sparkles of a heal. One sparkle every other frame
// appears on a ring around the unit, high up, sinks, then rises again as it
// closes in on the unit and fades; the ring spins faster and faster.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/efct_base.h"
#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kSparkleCount = 32;
inline constexpr int32_t kEfctHealingFrames = 256;

struct EfctHealingWork {
    int32_t unit;
    int32_t color; // healing colour index
    int32_t count; // frames lived
    int32_t spin, spin_speed;
    int32_t cx, cz; // the unit's position, taken every frame
    Sparkle sparkle[kSparkleCount];
    Prim3d prim;
    PrimBill bill[kSparkleCount];
};
static_assert(std::is_standard_layout_v<EfctHealingWork>);

// The sparkles' colour of an index: 0 red, 1 green, 2 blue, 3 yellow; any
// other index reads as 0.
Rgba HealingColor(int32_t index);

// Reads the unit it follows (param[3], a chr_game id) and the colour index
// (param[18]). An id that names no field record ends the effect at once.
void EfctHealingInit(Gtsk* task);
void EfctHealingMain(Gtsk* task);
