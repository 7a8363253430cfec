// MWinChrStatus (kind 24): the window "status" of one character, in battle
// and in town. It shows the name, level, hit and magic points with their
// bars, the current skill's cool-down and the skill icons (a click makes that
// skill current), and in its full layout the class, figure, experience and
// stats. In battle it folds to a compact panel and points with an arrow to
// the unit; in town it is the unit-command window with "LvUp", "Employ",
// "ClassCng", "NameCng" and "Layoff", opening the town's windows by kind.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"
#include "world/chr.h"

struct Gtsk;

inline constexpr int kMWinChrStatusItems = 6;
inline constexpr int kMWinChrStatusLabels = 28;

enum MWinChrStatusItem : int32_t {
    CHR_STATUS_TOGGLE = 0, // folds and unfolds the panel in battle
    CHR_STATUS_LV_UP = 1,
    CHR_STATUS_EMPLOY = 2,
    CHR_STATUS_CLASS_CNG = 3,
    CHR_STATUS_NAME_CNG = 4,
    CHR_STATUS_LAY_OFF = 5,
};

// The bars: the cool-down, hit points and magic points each have an outline
// and two fills, the value over its track.
inline constexpr int kChrStatusBars = 3;

struct MWinChrStatusWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinChrStatusItems];
    int32_t compact; // 0 the full layout, 1 the compact one
    int32_t pulse;   // 0..127, the arrow's brightness cycle
    char toggle[2];  // the toggle's label, rewritten every frame
    PrimSprt panel;
    PrimLabels labels;
    Label label[kMWinChrStatusLabels];
    PrimFrame bar_line[kChrStatusBars];
    PrimTile bar_fill[2 * kChrStatusBars];
    PrimSprt icon[kChrSkillSlots];
    PrimSprt figure;
    PrimBox command_line;
    PrimTile command_band;
    PrimText command_text;
    PrimTriG arrow;
    PrimText field_text;
    PrimBox field_line;
};
static_assert(std::is_standard_layout_v<MWinChrStatusWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinChrStatusInit(Gtsk* task);
