// What the battle's menu windows share: where a window opened by another
// opens, how a window opens another only while none of its kind exists, what
// counts as a click on an item, and the last step of every frame.
#pragma once
#include <cstdint>

#include "engine/mwin.h"
#include "engine/task.h"

// Opens the window at the position its creator wrote into param[5] and
// param[6], kept so that its corner stays on the screen (x 0..559, y 0..449).
void BattleWinOpen(Gtsk* task, MWin* win, MWinBlk* blk, const MWinLayout& layout);

// A window of the kind at (x, y), right behind `opener` and owned by it, only
// while no task of that kind exists anywhere; none when one exists, the build
// has no such window or the pool is full.
Gtsk* BattleWinOpenOnce(Gtsk* opener, uint16_t kind, TaskFn init, int32_t x, int32_t y);

// The item clicked in this frame: the left button newly pressed over an item
// that is not also under the close box; kMWinNone otherwise.
int32_t BattleWinClicked(int32_t item, int32_t close);

// The last step of every frame: on its end request a window leaves the
// window list and ends.
void BattleWinEnd(Gtsk* task, const MWin& win);
