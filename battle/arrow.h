// Arrow (kind 73): an arrow or a throwing star. Variants 0 and 2 fly straight
// ahead, turned along their heading; variants 1 and 3 are spinning stars that
// home in on the target, turning 4 or 8 angle units a frame. A flight lasts
// 300 frames; then the missile lies still for 4 frames and is gone.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kArrowFlight = 300;
inline constexpr int32_t kArrowRest = 4;
inline constexpr int32_t kArrowHeight = -64;
inline constexpr int32_t kArrowShiftZ = 128;   // drawn at the actor's feet
inline constexpr int32_t kArrowLookAside = 32; // the homing look-ahead's turn either way

// ArrowWork.state
enum ArrowState : int32_t {
    ARROW_START = 0, // the first frame: placed on the actor, not moved
    ARROW_FLIGHT = 1,
    ARROW_REST = 2,
};

struct ArrowWork {
    int32_t actor, target, skill;
    int32_t step;    // world units per frame
    int32_t variant; // 0..3
    int32_t state;   // ArrowState
    int32_t count;
    int32_t heading; // not wrapped; only its low 12 bits count
    int32_t x, z;
    int32_t spin; // a star's turn, 0..4095
    Prim3d prim;
    PrimFt4 quad;
};
static_assert(std::is_standard_layout_v<ArrowWork>);

// The homing turn of a flight step along heading from (x, z) toward the
// target at (tx, tz): -turn when the look-ahead one step along heading + 32
// lies farther from the target than the one along heading - 32, else +turn.
int32_t ArrowHomingTurn(int32_t heading, int32_t x, int32_t z, int32_t step, int32_t tx, int32_t tz,
                        int32_t turn);

// Reads the variant (param[1]; any other than 0..3 flies as 0), the actor
// (param[2]), its target (param[3]), the skill (param[4]) and the step
// (param[11]).
void ArrowInit(Gtsk* task);
void ArrowMain(Gtsk* task);
