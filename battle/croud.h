// Croud (kind 75): a rain cloud over the target's ground. Every other frame
// of its duration a puff starts somewhere within its spread of the centre,
// hurting the actor's foes 1..256 from where it starts, and rises for 64
// frames; after the duration the last puffs rise out over 72 frames.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kPuffCount = 32;
inline constexpr int32_t kPuffLife = 64;
inline constexpr int32_t kPuffRadius = 256;
inline constexpr int32_t kCroudTail = 72;
inline constexpr int32_t kCroudReachZ = 2048; // a target this far off along z is refused
inline constexpr uint8_t kPuffAlpha = 192;

// CroudWork.state
enum CroudState : int32_t {
    CROUD_RAIN = 0,
    CROUD_TAIL = 1,
};

// Puff.state
enum PuffState : uint16_t {
    PUFF_FREE = 0,
    PUFF_LIVE = 1,
};

// A puff, its offset from the centre in 1/256 world units.
struct Puff {
    uint16_t state; // PuffState
    uint16_t age;
    int32_t x, y, z;
    int32_t vy;    // 1/256 units a frame, upward
    int32_t size;  // world units
    int32_t frame; // 0..63, two per picture
};
static_assert(std::is_standard_layout_v<Puff>);

struct CroudWork {
    int32_t actor, target, skill;
    int32_t duration; // frames of rain
    int32_t colour;   // efct_rgb index
    int32_t spread;   // world units from the centre, at least 1
    int32_t state;    // CroudState
    int32_t count;
    int32_t x, z; // the centre: the target's ground when the cloud was made
    Puff puff[kPuffCount];
    Prim3d prim;
    PrimBill bill[kPuffCount];
};
static_assert(std::is_standard_layout_v<CroudWork>);

// Reads the actor (param[2]), its target (param[3]), the skill (param[4]),
// the spread (param[13]), the duration (param[16]) and the colour index
// (param[18]). A target that names no field record, or lies 2048 or more from
// the actor along z, ends the cloud at once.
void CroudInit(Gtsk* task);
void CroudMain(Gtsk* task);
