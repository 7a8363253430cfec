// The guide window: a small draggable window that shows, every frame, the
// guide message whose number the other windows put into g_guide_mes while the
// pointer rests on one of their items.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"

struct Gtsk;

// The guide message to show, a message number; 0 shows none.
extern int32_t g_guide_mes;

struct MWinGuideWork {
    static constexpr uint32_t kWorkBlock = 2'048; // the arena block the task takes
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM]; // body, title bar, close box; no menu items
    PrimText text;              // the message
};
static_assert(std::is_standard_layout_v<MWinGuideWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinGuideInit(Gtsk* task);
void MWinGuideMain(Gtsk* task);
