// EfctExplosion (kind 63): the flash of fire where a shot strikes, the 32
// pictures of the explosion page played two frames each, then gone.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kEfctExplosionFrames = 64;

struct EfctExplosionWork {
    int32_t count;   // frames lived
    int32_t picture; // 0..63, two per picture
    int32_t x, z;
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<EfctExplosionWork>);

// Reads the point x (param[5]) and z (param[7]); the height is its own.
void EfctExplosionInit(Gtsk* task);
void EfctExplosionMain(Gtsk* task);
