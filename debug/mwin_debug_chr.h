// MWinDebugChr (kind 11), "debug <chr>": the character records of the roster
// or of the field, 16 to a page, and the fields and first eight effect slots
// of the record picked in the list. Rows past the end of the chosen array
// are blank and cannot be picked.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

inline constexpr int kDebugChrButtons = 6;
inline constexpr int kDebugChrRows = 16;
inline constexpr int kDebugChrLabels = 142;
inline constexpr int kDebugChrEfctShown = 8;
inline constexpr int kDebugChrTexts = 3 * kDebugChrEfctShown;

enum DebugChrButton : int32_t {
    DEBUG_CHR_UP = 0,
    DEBUG_CHR_DOWN = 1,
    DEBUG_CHR_LEFT = 2,
    DEBUG_CHR_RIGHT = 3,
    DEBUG_CHR_SOU = 4,
    DEBUG_CHR_GAME = 5,
};

enum DebugChrArray : int32_t {
    DEBUG_CHR_ARRAY_SOU = 0,  // the roster, chr_sou
    DEBUG_CHR_ARRAY_GAME = 1, // the field characters, chr_game
};

struct MWinDebugChrWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugChrButtons];
    int32_t array;    // DebugChrArray
    int32_t top;      // the record in the first list row
    int32_t selected; // the record whose fields are shown
    PrimLabels labels;
    Label label[kDebugChrLabels];
    PrimText efct[kDebugChrTexts]; // kind, value and timer of each slot shown
};
static_assert(std::is_standard_layout_v<MWinDebugChrWork>);

void MWinDebugChrInit(Gtsk* task);
