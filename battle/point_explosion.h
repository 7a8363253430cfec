// PointExplosion (kind 69): 16 fragments of one colour thrown up from a point,
// bouncing on the ground until they have lived 256 frames.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kFragmentCount = 16;

// A fragment's world position in 1/256 units.
struct Fragment {
    uint16_t state; // BurstPieceState
    uint16_t age;
    int32_t x, y, z;
    int32_t vx, vy, vz;
};
static_assert(std::has_unique_object_representations_v<Fragment>);

struct PointExplosionWork {
    int32_t state; // BurstState
    int32_t count;
    int32_t x, z;
    uint8_t r, g, b;
    Fragment fragment[kFragmentCount];
    Prim3d prim;
    PrimPt pt[kFragmentCount];
};
static_assert(std::is_standard_layout_v<PointExplosionWork>);

// Reads the point x (param[5]) and z (param[7]) and the colour, red, green
// and blue in the low three bytes of param[20].
void PointExplosionInit(Gtsk* task);
void PointExplosionMain(Gtsk* task);
