// MWinSystem (kind 22): "command", the battle's system menu, open from the
// battle's first frame to its retreat. It opens the dispatch list, the status
// window, the guide, the map and the retreat window, each only while none of
// its kind is open, and switches between the top and the close view. Its
// seventh item, "Debug", which opens the debug menu, is built but not offered.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"

struct Gtsk;

enum MWinSystemItem : int32_t {
    MWIN_SYSTEM_DISPATCH = 0,
    MWIN_SYSTEM_STATUS = 1,
    MWIN_SYSTEM_GUIDE = 2,
    MWIN_SYSTEM_MAP = 3,
    MWIN_SYSTEM_3D = 4,
    MWIN_SYSTEM_RETREAT = 5,
    MWIN_SYSTEM_DEBUG = 6, // not offered
};
inline constexpr int kMWinSystemItems = 7;
inline constexpr int kMWinSystemOffered = 6; // the menu shows the first six

struct MWinSystemWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinSystemItems];
};
static_assert(std::is_standard_layout_v<MWinSystemWork>);

// Opens at (16, 16) without a close box, and the guide when none is open.
void MWinSystemInit(Gtsk* task);
// What a click on an item does; the menu calls it for the items it offers.
void MWinSystemChoose(Gtsk* task, int32_t item);
