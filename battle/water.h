// Water (kind 101): in its only frame pulls its target, whatever unit it is,
// to the spot right beside its caster, into water or a wall as much as onto
// open ground.
#pragma once
#include <cstdint>

struct Gtsk;

inline constexpr int32_t kWaterSpotX = 256; // the spot lies this far toward +x of the caster

struct WaterWork {
    static constexpr uint32_t kWorkBlock = 64; // the arena block the task takes
    int32_t caster;                            // unit id
    int32_t target;                            // unit id
};

// Reads the caster (param[2]) and the target (param[3]).
void WaterInit(Gtsk* task);
void WaterMain(Gtsk* task);
