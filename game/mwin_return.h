// MWinReturn (kind 112): "return", asking whether to leave the town for the
// title. "Title" starts the town's leave and stays open until it ends.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "game/town_win.h"

struct Gtsk;

inline constexpr int kMWinReturnItems = kTownWinAskItems;

enum MWinReturnItem : int32_t { MWIN_RETURN_NO = 0, MWIN_RETURN_TITLE = 1 };

struct MWinReturnWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinReturnItems];
};
static_assert(std::is_standard_layout_v<MWinReturnWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinReturnInit(Gtsk* task);
