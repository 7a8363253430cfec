// MWinDebugMWin (kind 10), "debug <mwin>": the debug menu. Its eight buttons
// open the debug windows, a new one per click, each right behind the menu and
// owned by it; it shows the hovered button, the close result, the window
// under the pointer, the pointer and the first eight slots of the window list.
#pragma once
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

inline constexpr int kDebugMenuButtons = 8;
inline constexpr int kDebugMenuSlotsShown = 8;
inline constexpr int kDebugMenuSlotTexts = 6; // the slot number and five fields
inline constexpr int kDebugMenuTexts = 20 + kDebugMenuSlotsShown * kDebugMenuSlotTexts;

enum DebugMenuButton : int32_t {
    DEBUG_MENU_CHR = 0,
    DEBUG_MENU_GTSK = 1,
    DEBUG_MENU_EMPTY = 2,
    DEBUG_MENU_GLOBL = 3,
    DEBUG_MENU_COLOR = 4,
    DEBUG_MENU_TEX = 5,
    DEBUG_MENU_GROWTH = 6,
    DEBUG_MENU_FIELD = 7,
};

struct MWinDebugMWinWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugMenuButtons];
    PrimText text[kDebugMenuTexts];
};
static_assert(std::is_standard_layout_v<MWinDebugMWinWork>);

void MWinDebugMWinInit(Gtsk* task);
