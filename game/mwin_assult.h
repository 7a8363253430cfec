// MWinAssult (kind 55): "place", choosing the battle's place and level. A
// level is offered once the level below it has been cleared; "Assult" hands
// the choice to the town, which then leaves for the battle.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"
#include "world/battle_stage.h"

struct Gtsk;

enum MWinAssultItem : int32_t {
    MWIN_ASSULT_PREV = 0, // the place before
    MWIN_ASSULT_NEXT = 1, // the place after
    MWIN_ASSULT_GO = 2,
    MWIN_ASSULT_CANCEL = 3,
    MWIN_ASSULT_LEVEL = 4, // "lv 1" .. "lv 8": items 4..11
};
inline constexpr int kMWinAssultItems = MWIN_ASSULT_LEVEL + kBtlLevelCount;
// A level shows one mark for each clear, at most eight; from nine clears on
// also the count.
inline constexpr int kAssultMarks = 8;

struct MWinAssultWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinAssultItems];
    int32_t place; // 0..3, the place shown
    int32_t level; // 0..7, the level chosen
    int32_t go;    // 1 once "Assult" was clicked: the town leaves as this window closes
    PrimText name;
    PrimBox rule;
    PrimFrame mark[kBtlLevelCount][kAssultMarks];
    PrimTile mark_fill[kBtlLevelCount][kAssultMarks];
    PrimText count[kBtlLevelCount];
    PrimFrame chosen;
};
static_assert(std::is_standard_layout_v<MWinAssultWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinAssultInit(Gtsk* task);
