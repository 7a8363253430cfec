// MWinClassCng (kind 52): "class change" for the selected unit. It lists the
// classes of the unit's sex whose minimums the unit meets (Fighter and Archer
// always), shows the chosen class's growth, skills and figure, and "ClsCng"
// gives the unit that class. It ends as soon as the selection moves on.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

struct Gtsk;

enum MWinClassCngItem : int32_t {
    MWIN_CLASS_CNG_UP = 0,
    MWIN_CLASS_CNG_DOWN = 1,
    MWIN_CLASS_CNG_GO = 2,
    MWIN_CLASS_CNG_ROW = 3, // the list's rows shown: items 3..10
};
inline constexpr int kClassCngRows = 8;
inline constexpr int kMWinClassCngItems = MWIN_CLASS_CNG_ROW + kClassCngRows;
inline constexpr int kClassCngStats = 6; // hp, mp, str, iq, vit, dex

struct MWinClassCngWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinClassCngItems];
    int32_t unit;   // the unit id it was opened for
    int32_t scroll; // the first list row shown
    int32_t chosen; // a list position, or kChrNone
    PrimText name;
    PrimText stat_name[kClassCngStats];
    PrimTile bar[kClassCngStats];
    PrimBox bar_line[kClassCngStats];
    PrimSprt icon[kChrSkillSlots];
    PrimSprt figure;
    PrimBox rule;
};
static_assert(std::is_standard_layout_v<MWinClassCngWork>);

// The classes a character may change to, in class-table order, into `list`;
// how many.
int32_t ClassCngList(const Chr& c, int32_t list[kClsCount]);

// Its creator passes the unit id in param[2] and the position in param[5]
// (x) and param[6] (y).
void MWinClassCngInit(Gtsk* task);
