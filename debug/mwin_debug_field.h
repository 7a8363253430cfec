// MWinDebugField (kind 15), "debug <field>": regenerates the field as any
// of its types at stage 0, opens the battle's map window, and edits the four
// debug values of the system record.
#pragma once
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

inline constexpr int kDebugFieldTypes = 7;  // "TOWN" .. "JUNGLE"
inline constexpr int kDebugFieldValues = 4; // Sys.p0 .. Sys.p3
inline constexpr int kDebugFieldButtons = kDebugFieldTypes + 1 + 2 * kDebugFieldValues;
inline constexpr int32_t DEBUG_FIELD_MAP_WIN = kDebugFieldTypes; // "MapWin"
inline constexpr int32_t kDebugMapWinX = 800; // where the map window is asked to open
inline constexpr int32_t kDebugMapWinY = 100;

struct MWinDebugFieldWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugFieldButtons];
    PrimText text[kDebugFieldValues];
};
static_assert(std::is_standard_layout_v<MWinDebugFieldWork>);

void MWinDebugFieldInit(Gtsk* task);
