// MWinLayOff (kind 92): "layoff", asking before a roster member is let go.
// It ends as soon as the selection moves on.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "game/town_win.h"

struct Gtsk;

inline constexpr int kMWinLayOffItems = kTownWinAskItems;

enum MWinLayOffItem : int32_t { MWIN_LAY_OFF_NO = 0, MWIN_LAY_OFF_GO = 1 };

struct MWinLayOffWork {
    int32_t unit; // the unit id it was opened for
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinLayOffItems];
};
static_assert(std::is_standard_layout_v<MWinLayOffWork>);

// Its creator passes the unit id in param[2] and the position in param[5]
// (x) and param[6] (y).
void MWinLayOffInit(Gtsk* task);
