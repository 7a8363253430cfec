// Status-effect slots and what they do to a character's walk step and stats.
#pragma once
#include <cstdint>

#include "world/chr.h"

// Effect kinds held in Chr.efct_kind; 0 marks a free slot.
enum EfctKind : int32_t {
    EFCT_SPEED = 1, // value added to the walk step, 4096 = 1 world unit per frame
    EFCT_STR = 2,   // value added to the effective stat
    EFCT_IQ = 3,
    EFCT_VIT = 4,
    EFCT_DEX = 5,
    EFCT_HOLD = 6,    // the unit stands and takes no orders
    EFCT_WEAKEN = 7,  // as EFCT_HOLD, and all four effective stats are cut to 2/3
    EFCT_HP = 8,      // value added to hp every frame; negative is poison
    EFCT_BARRIER = 9, // value: hit points the barrier still absorbs
    EFCT_HALF = 10,   // every hit does half damage
    EFCT_SUMMON = 11, // a summoned creature, which dies when the timer runs out
};

// The lowest slot holding kind, or -1. A second slot of a kind never adds to
// the first, so every reader takes this one.
int ChrFindEffect(const Chr* chr, int32_t kind);
// 1 when any slot holds kind (kind 0: whether a slot is free), else 0.
int32_t ChrHasEffect(const Chr* chr, int32_t kind);
// Empties all 16 slots: kind, value and timer 0.
void ChrClearEffects(Chr* chr);
// One frame of a slot's timer: it falls by 1, and at 0 or below the slot's
// kind and value become 0. The kind that ran out, else 0.
int32_t ChrEffectCountDown(Chr* chr, int slot);

// The walk step, world units per frame, 0..31.
int32_t ChrGetStep(const Chr* chr);
// Effective stats, fixed point, 0..4095999.
int32_t ChrGetStr(const Chr* chr);
int32_t ChrGetIq(const Chr* chr);
int32_t ChrGetVit(const Chr* chr);
int32_t ChrGetDex(const Chr* chr);
