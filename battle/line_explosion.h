// LineExplosion (kind 90): 16 red sparks thrown up from a point, one a frame,
// each trailing a line that darkens toward its tail, bouncing on the ground
// until they have lived 256 frames.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kLineSparkCount = 16;
inline constexpr int kLineTrailPoints = 26;
inline constexpr int kLineSegments = 4; // drawn per spark, 5 trail points apart

// A spark's trail, point 0 the newest, world positions in 1/256 units.
struct LineSpark {
    uint16_t state; // BurstPieceState
    uint16_t age;
    int32_t x[kLineTrailPoints];
    int32_t y[kLineTrailPoints];
    int32_t z[kLineTrailPoints];
    int32_t vx, vy, vz;
};
static_assert(std::has_unique_object_representations_v<LineSpark>);

struct LineExplosionWork {
    int32_t state; // BurstState
    int32_t count;
    int32_t x, z;
    LineSpark spark[kLineSparkCount];
    Prim3d prim;
    PrimLn line[kLineSparkCount * kLineSegments];
};
static_assert(std::is_standard_layout_v<LineExplosionWork>);

// Reads the point x (param[5]) and z (param[7]).
void LineExplosionInit(Gtsk* task);
void LineExplosionMain(Gtsk* task);
