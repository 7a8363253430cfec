// Mine (kind 98): thrown out in front of its user, it slides to a stop, then
// lies on the ground and goes off under the first foe that steps on it, or
// crumbles unseen once it has lain for 300 frames.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kMineLieFrames = 300;
inline constexpr int32_t kMineTrigger = 64; // half the square a foe sets it off in

// MineWork.state
enum MineState : int32_t {
    MINE_START = 0, // the first frame: placed on the user
    MINE_SLIDE = 1,
    MINE_LIE = 2,
};

struct MineWork {
    int32_t actor, target, skill;
    int32_t step;  // world units slid this frame, dropping by 1 every other frame
    int32_t state; // MineState
    int32_t count; // frames in the state
    int32_t heading;
    int32_t x, z;
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<MineWork>);

// Reads the user (param[2]), its target (param[3]), the skill (param[4]) and
// the first slide step (param[11]). A user id outside the field ends it at once.
void MineInit(Gtsk* task);
void MineMain(Gtsk* task);
