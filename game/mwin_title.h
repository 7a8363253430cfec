// MWinTitle (kind 35): the start menu of the title, "Continue", "New Game"
// and "Exit", fixed in place below the logo.
#pragma once
#include <type_traits>

#include "engine/mwin.h"

struct Gtsk;

inline constexpr int kMWinTitleItems = 3;

enum MWinTitleItem : int32_t {
    MWIN_TITLE_CONTINUE = 0,
    MWIN_TITLE_NEW_GAME = 1,
    MWIN_TITLE_EXIT = 2,
};

struct MWinTitleWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinTitleItems]; // body, title bar, close box, items
};
static_assert(std::is_standard_layout_v<MWinTitleWork>);

void MWinTitleInit(Gtsk* task);
