// MWinDebugColor (kind 64), "debug <color>": a ramp of 16 grey boxes with
// the hexadecimal grey level over every fourth, for judging the display's
// colours. Its two buttons do nothing.
#pragma once
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

inline constexpr int kDebugColorButtons = 2;
inline constexpr int kDebugColorBoxes = 16;
inline constexpr int kDebugColorTexts = 4;

struct MWinDebugColorWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugColorButtons];
    PrimText text[kDebugColorTexts];
    PrimTile box[kDebugColorBoxes];
};
static_assert(std::is_standard_layout_v<MWinDebugColorWork>);

void MWinDebugColorInit(Gtsk* task);
