// What the town's command windows share: the layout of the two small windows
// that ask before a deed, and the character a bound window acts on.
#pragma once
#include <cstdint>

#include "engine/mwin.h"

struct Gtsk;
struct Chr;

// The two small windows that ask before a deed, the return and lay-off
// windows: "No" above the deed.
inline constexpr MWinLayout kTownWinAskLayout = {100, 80, 72, 0};
inline constexpr int kTownWinAskItems = 2;
inline constexpr MWinRect town_win_ask_items[kTownWinAskItems] = {
    {4, 20, 80, 20},
    {4, 40, 80, 20},
};

// The field character a bound window (class change, name entry, lay-off)
// acts on: its unit id names a record and is still the selected unit. Once
// the selection has moved on, none, and the window has ended.
Chr* TownWinBound(Gtsk* task, const MWin& win, int32_t unit);
