// EfctAttack (kind 89): the after-images of an attacker rushing at its target.
// Seven images of the attacker's sprite leave it one after another, four
// frames apart, leap along an arc toward the target and vanish before they
// reach it.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kAfterImageCount = 8; // the last one never leaves
inline constexpr int32_t kEfctAttackFrames = 68;

struct EfctAttackWork {
    int32_t attacker, target; // chr_game ids
    int32_t count;
    int32_t progress[kAfterImageCount]; // 4096 = at the target
    Prim3d prim;
    PrimBill bill[kAfterImageCount];
};
static_assert(std::is_standard_layout_v<EfctAttackWork>);

// Reads the attacker (param[2]) and the target (param[3]), chr_game ids. An
// id that names no field record ends the effect at once.
void EfctAttackInit(Gtsk* task);
void EfctAttackMain(Gtsk* task);
