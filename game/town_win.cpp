#include "game/town_win.h"

#include "engine/math.h"
#include "engine/task.h"
#include "world/chr.h"

void TownWinOpen(Gtsk* task, MWin* win, MWinBlk* blk, const MWinLayout& layout) {
    const auto x = static_cast<int16_t>(MathClamp(task->param[5], 0, 560));
    const auto y = static_cast<int16_t>(MathClamp(task->param[6], 0, 450));
    MWinOpen(win, blk, x, y, layout);
}

Chr* TownWinBound(Gtsk* task, const MWin& win, int32_t unit) {
    if (unit == g_sel_chr && unit >= 0 && unit < kChrGameCount) return &chr_game[unit];
    task->flag |= kTaskEndRequest;
    TownWinEnd(task, win);
    return nullptr;
}

void TownWinEnd(Gtsk* task, const MWin& win) {
    if ((task->flag & kTaskEndRequest) == 0) return;
    MWinUnregister(win.hndl);
    task->fn = TaskDie;
}
