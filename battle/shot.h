// Shot (kind 25): a white glow that flies straight ahead, then shrinks and
// fades out over 32 frames.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/bullet.h"
#include "engine/prim3d.h"

struct Gtsk;

struct ShotWork {
    Bullet b;
    int32_t size;  // world units
    int32_t alpha; // 0..255
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<ShotWork>);

// Reads the words of every bullet (BulletInit).
void ShotInit(Gtsk* task);
void ShotMain(Gtsk* task);
