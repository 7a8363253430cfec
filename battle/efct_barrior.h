// EfctBarrior (kind 82): a barrier drawn as a lit, pulsing dome of light
// around its unit. A barrier has two, tinted apart and turned half a turn
// apart, whose stripes scroll up the dome; they blink in the barrier's last
// frames and end with it.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kBarriorRings = 4;     // from the top down to the ground
inline constexpr int kBarriorSegments = 10; // around
inline constexpr int kBarriorQuads = kBarriorRings * kBarriorSegments;
inline constexpr int32_t kBarriorRadius = 256;

struct EfctBarriorWork {
    static constexpr uint32_t kWorkBlock = 4032; // the arena block the task takes
    int32_t variant;                             // 0..3, the tint and the phases
    int32_t unit;
    int32_t slot;   // 0..15, the barrier's slot
    Vec3 pos;       // the unit's position
    int32_t rot;    // about y, 4096 to a turn
    int32_t scroll; // 0..31
    int32_t pulse;  // 0..127
    Prim3d prim;
    PrimGt4 quad[kBarriorQuads]; // ring by ring, from the top
};
static_assert(std::is_standard_layout_v<EfctBarriorWork>);

// Reads the variant (param[18]), the unit (param[2]) and the slot
// (param[19]); a task given an id past the field or a slot past 16 ends at once.
void EfctBarriorInit(Gtsk* task);
void EfctBarriorMain(Gtsk* task);
