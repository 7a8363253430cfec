// MWinChrSel (kind 23): "unit", the dispatch list. It lists the employed
// roster members by name, twelve rows at a time with two arrows to scroll by
// four; a click on a member not on the field sends a copy onto the field at
// the start point as a new unit, a click on one already there selects that
// unit and brings the camera to it. The status window previews the member
// under the pointer. Dispatched units are owned by the list and pass to its
// owner when it closes.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"

struct Gtsk;

inline constexpr int kChrSelRows = 12;
inline constexpr int32_t kChrSelScrollStep = 4;
enum MWinChrSelItem : int32_t {
    CHR_SEL_UP = 0,
    CHR_SEL_DOWN = 1,
    CHR_SEL_ROW = 2, // the name rows: items 2..13
};
inline constexpr int kMWinChrSelItems = CHR_SEL_ROW + kChrSelRows;
// The list's label texts, one table for every dispatch list.
inline constexpr int kChrSelLabels = 32;
inline constexpr int kChrSelLabelBytes = 32;

struct MWinChrSelWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinChrSelItems];
    int32_t scroll; // the roster index of the first row
};
static_assert(std::is_standard_layout_v<MWinChrSelWork>);

// Its creator passes the position in param[5] (x) and param[6] (y); the
// status window opens beside it when none is open.
void MWinChrSelInit(Gtsk* task);
