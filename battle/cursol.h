// Cursol (kind 18): the software pointer of every scene. Each frame it draws
// itself with icons for what lies under it, finds the character there, selects
// units and gives the selected player unit its orders, scrolls the camera, and
// in battle cycles the selected unit's current skill. Clicks over a window
// belong to the window.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim.h"

struct Gtsk;

// What lies under the pointer this frame.
enum CursolState : int32_t {
    CURSOL_FIELD = 0,  // open ground
    CURSOL_WINDOW = 1, // a window: no hover, selection or order
    CURSOL_CHR = 2,    // a character
};

struct CursolWork {
    PrimSprt part[2];    // the pointer: its animated head and its tail
    PrimSprt state_icon; // what lies under it
    PrimSprt order_icon; // what a right click would order the selected unit
    int16_t cur_x, cur_y;
    int32_t frame; // 0..2, the head's animation cell
    int32_t tick;  // 0..15, frames until the next cell
};
static_assert(std::is_standard_layout_v<CursolWork>);

void CursolInit(Gtsk* task);
void CursolMain(Gtsk* task);
