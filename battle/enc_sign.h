// EncSign (kind 81): the icon of one status effect over its unit, for as long
// as the effect lasts. The signs of one unit stand in a row to its right,
// one further per used slot before them; each blinks in the last frames of
// its effect.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kEncSignLift = 192; // the sign's point lies this far toward +z of the unit
inline constexpr int32_t kEncSignStep = 192; // between two signs of one unit
inline constexpr int32_t kEncSignHeight = -160;
inline constexpr int16_t kEncSignSize = 256;

struct EncSignWork {
    static constexpr uint32_t kWorkBlock = 320; // the arena block the task takes
    int32_t unit;
    int32_t slot; // 0..15
    Vec3 pos;     // the unit's position, lifted by kEncSignLift
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<EncSignWork>);

// The kinds a sign is shown for: the bonuses and maluses, hold, weakening and drain.
bool EncSignKind(int32_t kind);

// Reads the unit (param[2]) and the slot (param[19]); a task given an id
// past the field or a slot past 16 ends at once.
void EncSignInit(Gtsk* task);
void EncSignMain(Gtsk* task);
