// MWinRetreat (kind 32): "retreat", asking whether to leave the battle.
// "Continue" closes it; "Retret" asks the battle controller to retreat and
// leaves the window open until the controller ends it.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"

struct Gtsk;

enum MWinRetreatItem : int32_t { MWIN_RETREAT_CONTINUE = 0, MWIN_RETREAT_RETRET = 1 };
inline constexpr int kMWinRetreatItems = 2;

struct MWinRetreatWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinRetreatItems];
};
static_assert(std::is_standard_layout_v<MWinRetreatWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinRetreatInit(Gtsk* task);
