// MWinAdvertise (kind 49): "advertise", putting up an advertisement board
// for 50 gold; recruits walk into town while a board stands.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

inline constexpr int kMWinAdvertiseItems = 2;
inline constexpr int32_t kAdvertisePrice = 50;

enum MWinAdvertiseItem : int32_t { MWIN_ADVERTISE_BUY = 0, MWIN_ADVERTISE_CANCEL = 1 };

struct MWinAdvertiseWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinAdvertiseItems];
    PrimText cost;
};
static_assert(std::is_standard_layout_v<MWinAdvertiseWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinAdvertiseInit(Gtsk* task);
