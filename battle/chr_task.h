// What the tasks of fighting characters (the player's units and the enemies)
// share: their work block, its start from the creator's unit id, and the end
// request.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Chr;
struct Gtsk;

struct ChrTaskWork {
    static constexpr uint32_t kWorkBlock = 256; // the arena block the task takes
    int32_t id;                                 // the character's chr_game index
    int32_t counter;                            // the walk animation, 0..63
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<ChrTaskWork>);

// Takes the work block for the unit id in param[2], counter 0, and gives the
// character's record; none when the id names no field record (the task then
// ends at once, without a block) or the arena has no room.
Chr* ChrTaskStart(Gtsk* task);

// The character whose task this is.
Chr& ChrTaskChr(Gtsk* task);

// The end request leads to the last state; the frame it came in still ran.
void ChrTaskEndIfAsked(Gtsk* task);
