// CurveShot (kind 109): one of the pair of shots a use launches, which swings
// out to one side and curves in on its target, trailing a ribbon seen from
// both sides. Its path runs from the user through a point 512 units off the
// line to the target, bending anew every frame as the target moves; after 64
// frames, or frozen where it hit, it bursts, and 16 frames later it ends.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/ribbon.h"
#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kCurveShotFlight = 64;
inline constexpr int32_t kCurveShotTail = 16;
inline constexpr int32_t kCurveShotReach = 512; // of the middle point from the start
inline constexpr int kCurveShotPoints = 16;     // of each strand

// CurveShotWork.state
enum CurveShotState : int32_t {
    CURVE_SHOT_FLIGHT = 0,
    CURVE_SHOT_END = 1,
};

struct CurveShotWork {
    int32_t state;   // CurveShotState
    int32_t count;   // frames in the state
    int32_t stopped; // non-zero once it has hit or burst: the path stands still
    int32_t aim;     // toward the target, 0..4095
    int32_t length;  // ribbon quads drawn, 0..30
    int32_t colour;
    int32_t actor, target, skill;
    int32_t bend; // of the middle point from the aim
    float t;      // along the path: 0 at the start, 1/2 at the middle point
    int32_t start_x, start_z;
    int32_t ox, oz; // the shot's offset from the start
    Ribbon ribbon;  // offsets from the start
    Prim3d prim;
    PrimFt4 quad[kRibbonQuads];
};
static_assert(std::is_standard_layout_v<CurveShotWork>);

// Reads the user (param[2]), its target (param[3]), the skill (param[4]), the
// colour 0..2 (param[18]) and the bend (param[19]). A user or target id
// outside the field ends it at once.
void CurveShotInit(Gtsk* task);
void CurveShotMain(Gtsk* task);
