// MWinDebugGtsk (kind 12), "debug <gtsk>": the task list, 32 rows at a time,
// in pool order (free records included) or in run order; and the empty
// debug window, "debug <empty>", which shares its kind and whose four buttons
// do nothing.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

inline constexpr int kDebugGtskButtons = 4;
inline constexpr int kDebugGtskRows = 32;
inline constexpr int32_t kDebugGtskPage = 24;      // rows that Up and Down move by
inline constexpr int32_t kDebugGtskLastTop = 1008; // where Down stops

enum DebugGtskButton : int32_t {
    DEBUG_GTSK_UP = 0,
    DEBUG_GTSK_DOWN = 1,
    DEBUG_GTSK_LINK = 2, // switches the order
};

enum DebugGtskOrder : int32_t {
    DEBUG_GTSK_POOL = 0, // the records of the pool by index
    DEBUG_GTSK_RUN = 1,  // the tasks along the run list from its root
};

struct MWinDebugGtskWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugGtskButtons];
    int32_t first; // the first row shown
    int32_t order; // DebugGtskOrder
    PrimText number[kDebugGtskRows];
    PrimText name[kDebugGtskRows];
};
static_assert(std::is_standard_layout_v<MWinDebugGtskWork>);

struct MWinDebugEmptyWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugGtskButtons];
};
static_assert(std::is_standard_layout_v<MWinDebugEmptyWork>);

void MWinDebugGtskInit(Gtsk* task);
void MWinDebugEmptyInit(Gtsk* task);
