// The globals window, "debug <globl>" (it runs as kind 13): 23 game globals
// by name with their low 16 bits, and arrows that change the start point, the
// year, the month and the gold directly.
#pragma once
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

inline constexpr int kDebugGloblRows = 23;
inline constexpr int kDebugGloblButtons = 2 * kDebugGloblRows; // a left and a right arrow a row

struct MWinDebugGloblWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugGloblButtons];
    PrimText label[kDebugGloblRows];
    PrimText value[kDebugGloblRows];
};
static_assert(std::is_standard_layout_v<MWinDebugGloblWork>);

void MWinDebugGloblInit(Gtsk* task);
