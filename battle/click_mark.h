// ClickMark (kind 111): the short animated marker the pointer leaves where the
// player gave a walk or act order; an act marker on a unit follows that unit.
// A child of the field-object anchor, so it ends with the scene.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kClickMarkFrames = 31; // frames a marker is drawn

// ClickMarkWork.type, the creator's param[0].
enum ClickMarkType : int32_t {
    CLICK_MARK_WALK = 0, // a walk order
    CLICK_MARK_ACT = 1,  // an act order on a unit or on a point
};

struct ClickMarkWork {
    int32_t type;   // ClickMarkType
    int32_t follow; // 1: x and z follow the unit
    int32_t unit;
    int32_t x, z;
    int32_t cnt; // frames drawn
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<ClickMarkWork>);

// Reads type (param[0]), follow flag (param[1]), unit (param[3]) and the
// position x, z (param[5], param[7]).
void ClickMarkInit(Gtsk* task);
void ClickMarkMain(Gtsk* task);
