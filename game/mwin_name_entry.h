// MWinNameEntry (kind 47): "name entry" for the selected unit: a grid of 69
// keys types a name of up to eight characters, and "OK" renames the unit
// for 10 gold. It ends as soon as the selection moves on.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

// Keys 0..65 type a character; then the cursor keys and "OK".
inline constexpr int kNameKeyLeft = 66;
inline constexpr int kNameKeyRight = 67;
inline constexpr int kNameKeyOk = 68;
inline constexpr int kMWinNameEntryKeys = 69;
inline constexpr int kNameEntryLength = 8; // characters a typed name holds
inline constexpr int32_t kRenamePrice = 10;

struct MWinNameEntryWork {
    int32_t unit;   // the unit id it was opened for
    int32_t cursor; // 0..7
    int32_t blink;  // 0..63; the cursor shows in the first half
    char name[32];  // the name being typed, zero-filled behind it
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinNameEntryKeys];
    PrimText cost;
    PrimText shown[kNameEntryLength]; // the name's characters, one text each
    PrimTile cursor_bar;
    PrimBox rule;
};
static_assert(std::is_standard_layout_v<MWinNameEntryWork>);

// Its creator passes the unit id in param[2] and the position in param[5]
// (x) and param[6] (y).
void MWinNameEntryInit(Gtsk* task);
