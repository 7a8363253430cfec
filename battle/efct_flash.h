// EfctFlash (kind 100): a square of light on the ground that brightens over 16
// frames and fades over the next 45.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

// EfctFlashWork.state
enum FlashState : int32_t {
    FLASH_BRIGHTEN = 0,
    FLASH_FADE = 1,
};

struct EfctFlashWork {
    int32_t state; // FlashState
    int32_t count;
    int32_t x, z;
    int32_t alpha;
    Prim3d prim;
    PrimGt4 quad;
};
static_assert(std::is_standard_layout_v<EfctFlashWork>);

// Reads the point x (param[5]) and z (param[7]).
void EfctFlashInit(Gtsk* task);
void EfctFlashMain(Gtsk* task);
