// Shield (kind 85): the caster's half-damage effect, with a small shield over
// the unit, kept while the caster keeps a status skill selected, stays ordered
// onto itself and stands; the effect slot's own timer ends it at the latest.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kShieldFrames = 1800; // the effect slot's timer

// ShieldWork.phase
enum ShieldPhase : int32_t {
    SHIELD_START = 0,
    SHIELD_HOLD = 1,
};

struct ShieldWork {
    int32_t phase; // ShieldPhase
    int32_t count; // frames held
    int32_t caster;
    int32_t slot; // the caster's effect slot holding the shield
    int32_t x, z; // the caster's position, taken every frame
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<ShieldWork>);

// Reads the caster (param[2]) and puts the shield into its first slot of the
// shield's kind, else its first free slot. A caster id that names no field
// record, or a caster with no slot to spare, ends the task at once, drawing
// nothing; else the first frame runs at once.
void ShieldInit(Gtsk* task);
void ShieldMain(Gtsk* task);
