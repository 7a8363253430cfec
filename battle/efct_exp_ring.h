// EfctExpRing (kind 66): a shock ring that fades in over 8 frames while it
// starts to grow, then spreads to its largest radius and fades out over its
// duration. A tumbling ring turns about all three axes as it spreads.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kExpRingSegments = 32;
inline constexpr int32_t kExpRingFadeInFrames = 8;

// EfctExpRingWork.state
enum ExpRingState : int32_t {
    EXP_RING_FADE_IN = 0,
    EXP_RING_SPREAD = 1,
};

struct EfctExpRingWork {
    int32_t color;  // colour type; see ExpRingColor
    int32_t radius; // this frame's outer radius
    int32_t r_max;  // the largest radius
    int32_t frames; // the spread's duration, at least 1
    int32_t tumble; // non-zero: the ring turns
    int32_t width;  // from the outer edge inward
    int32_t state;  // ExpRingState
    int32_t count;  // frames in the state
    int32_t x, z;
    int32_t rx, ry, rz; // tumble angles
    Prim3d prim;
    PrimGt4 quad[kExpRingSegments];
};
static_assert(std::is_standard_layout_v<EfctExpRingWork>);

// The ring's colour of a type: 0 blue, 1 yellow, 2 red, 3 green, any other grey.
Rgba ExpRingColor(int32_t type);

// Reads the point x (param[5]) and z (param[7]), the largest radius
// (param[13]), the ring width (param[14]), the duration in frames (param[16];
// less than 1 runs as 1), the colour type (param[18]) and the tumble flag
// (param[19]).
void EfctExpRingInit(Gtsk* task);
void EfctExpRingMain(Gtsk* task);
