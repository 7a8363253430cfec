// Sword (kind 29): a weapon swing. After its wind-up the blade sweeps 270
// degrees around the actor, trailing a fading fan, and hurts the ordered
// target once when the blade's test point, 288 units out, passes over it;
// then the blade holds at the end of the sweep for 31 frames.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kSwordHistory = 16; // sweep angles kept for the trail
inline constexpr int kSwordTrailQuads = kSwordHistory - 1;
inline constexpr int32_t kSwordReach = 288;    // from the actor to the test point
inline constexpr int32_t kSwordHoldEnd = 32;   // the hold ends as its count reaches this
inline constexpr int32_t kSwordBladeDepth = 5; // the blade lies over the ground, under all else

// Sweep angles, 4096 to a turn, 0 straight ahead along the actor's facing.
inline constexpr int32_t kSwordStart[2] = {1536, 2560}; // by direction
inline constexpr int32_t kSwordEnd[2] = {-1536, 5632};

// SwordWork.phase
enum SwordPhase : int32_t {
    SWORD_START = 0, // the first frame
    SWORD_WIND_UP = 1,
    SWORD_SWEEP = 2,
    SWORD_HOLD = 3,
};

// SwordWork.hit
enum SwordHit : int32_t {
    SWORD_HIT_OFF = 0,
    SWORD_HIT_ARMED = 1,
    SWORD_HIT_DONE = 2,
};

struct SwordWork {
    static constexpr uint32_t kWorkBlock = 2176;
    int32_t actor, target, skill;
    int32_t speed;   // angle units per frame
    int32_t wind_up; // frames
    int32_t colour;  // trail colour index, efct_rgb
    int32_t picture; // blade picture 0..5 on page 20
    int32_t dir;     // 0 or 1: the two sweep the same arc in opposite senses
    int32_t hit;     // SwordHit
    int32_t phase;   // SwordPhase
    int32_t count;
    int32_t angle[kSwordHistory]; // entry 0 is the blade's angle now
    Prim3d blade_prim;
    PrimFt4 blade;
    Prim3d trail_prim;
    PrimG4 trail[kSwordTrailQuads];
};
static_assert(std::is_standard_layout_v<SwordWork>);

// Reads the actor (param[2]), its target (param[3]), the skill (param[4]),
// the direction (param[1], 0 or 1), the sweep speed (param[11]), the wind-up
// frames (param[16]), the blade picture (param[17]) and the trail colour
// index (param[18]).
void SwordInit(Gtsk* task);
void SwordMain(Gtsk* task);
