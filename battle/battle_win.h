// What the battle's menu windows share: how a window opens another only while
// none of its kind exists, and what counts as a click on an item.
#pragma once
#include <cstdint>

#include "engine/mwin.h"
#include "engine/task.h"

// A window of the kind at (x, y), right behind `opener` and owned by it, only
// while no task of that kind exists anywhere; none when one exists, the build
// has no such window or the pool is full.
Gtsk* BattleWinOpenOnce(Gtsk* opener, uint16_t kind, TaskFn init, int32_t x, int32_t y);

// The item clicked in this frame: the left button newly pressed over an item
// that is not also under the close box; kMWinNone otherwise.
int32_t BattleWinClicked(int32_t item, int32_t close);
