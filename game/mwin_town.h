// MWinTown (kind 37): the town's window "command", open for the whole stay.
// Its items open the place, status, guide, advertise, save and return
// windows, each once.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"

struct Gtsk;

inline constexpr int kMWinTownItems = 6;

enum MWinTownItem : int32_t {
    MWIN_TOWN_BATTLE = 0,
    MWIN_TOWN_STATUS = 1,
    MWIN_TOWN_GUIDE = 2,
    MWIN_TOWN_ADVERTISEMENT = 3,
    MWIN_TOWN_SAVE = 4,
    MWIN_TOWN_RETURN_TITLE = 5,
};

struct MWinTownWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinTownItems];
};
static_assert(std::is_standard_layout_v<MWinTownWork>);

void MWinTownInit(Gtsk* task);
