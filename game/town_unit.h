// TownUnit (kind 39): one character walking in town. It walks out from the
// centre, stands, then waits and wanders by turns, pushes others aside,
// regains magic points and, for a visitor nobody hires, blinks out after a
// fixed time. Its creator puts the character's unit id in param[2].
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

struct TownUnitWork {
    int32_t id;     // the character, a chr_game index
    int32_t anim;   // 0..63, the walk cycle
    int32_t active; // frames spent standing and wandering
    Prim3d prim;    // kind 60, one billboard
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<TownUnitWork>);

// A visitor not hired leaves after this many active frames.
inline constexpr int32_t kTownVisitFrames = 10'200;

void TownUnitInit(Gtsk* task);
