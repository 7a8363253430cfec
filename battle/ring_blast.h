// RingBlast (kind 107): three shock rings spread from where its user stood
// when it started, and then a blast hurts every foe within 1024 of that
// point but one standing exactly on it. It draws nothing itself.
#pragma once
#include <cstdint>
#include <type_traits>

struct Gtsk;

inline constexpr int32_t kRingBlastRadius = 1024;

// RingBlastWork.state
enum RingBlastState : int32_t {
    RING_BLAST_RINGS = 0, // the three rings start on counts 4, 10 and 16
    RING_BLAST_WAIT = 1,  // the blast on count 12
    RING_BLAST_DONE = 2,
};

struct RingBlastWork {
    int32_t actor, target, skill;
    int32_t x, z;  // the user's position when the task started
    int32_t state; // RingBlastState
    int32_t count; // frames in the state
};
static_assert(std::is_standard_layout_v<RingBlastWork>);

// Reads the user (param[2]), its target (param[3]) and the skill (param[4]).
// A user id outside the field ends it at once.
void RingBlastInit(Gtsk* task);
void RingBlastMain(Gtsk* task);
