// The growth simulator, "debug <growth>" (it runs as kind 14): levels a
// scratch character of a chosen class from level 1 and graphs its HP, MP and
// four stats level by level. Classes run 0..127; a kind beyond them shows no
// name and simulates nothing.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"
#include "world/chr.h"

struct Gtsk;

inline constexpr int kDebugGrowthButtons = 9;
inline constexpr int kDebugGrowthCurves = 6; // HP, MP, STR, IQ, VIT, DEX
inline constexpr int kDebugGrowthLevels = 128;
inline constexpr int32_t kDebugGrowthMaxLv = 127;
inline constexpr int kDebugGrowthLines = kDebugGrowthCurves * (kDebugGrowthMaxLv - 1);
inline constexpr int kDebugGrowthTexts = 3 + kDebugGrowthCurves;

enum DebugGrowthButton : int32_t {
    DEBUG_GROWTH_KIND_DOWN = 0,
    DEBUG_GROWTH_KIND_UP = 1,
    DEBUG_GROWTH_KIND_DOWN16 = 2,
    DEBUG_GROWTH_KIND_UP16 = 3,
    DEBUG_GROWTH_LV_DOWN = 4,
    DEBUG_GROWTH_LV_UP = 5,
    DEBUG_GROWTH_RUN = 8, // "growth"
};

struct MWinDebugGrowthWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugGrowthButtons];
    int32_t kind; // the class simulated
    int32_t lv;   // levels simulated, 0..127
    Chr scratch;
    int32_t curve[kDebugGrowthCurves][kDebugGrowthLevels]; // whole points before each level-up
    PrimLine line[kDebugGrowthLines];
    PrimText text[kDebugGrowthTexts];
};
static_assert(std::is_standard_layout_v<MWinDebugGrowthWork>);

// The simulation of the "growth" button, drawing from the game's random
// sequence.
void DebugGrowthRun(MWinDebugGrowthWork* m);

void MWinDebugGrowthInit(Gtsk* task);
