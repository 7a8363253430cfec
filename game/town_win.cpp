/*
 * Ties a window's life to the selection: a mismatched unit ends it.
 */
#include "game/town_win.h"

#include "engine/task.h"
#include "world/chr.h"

Chr* TownWinBound(Gtsk* task, const MWin& win, int32_t unit) {
    // Equality alone could let through an index outside chr_game.
    if (unit == g_sel_chr && unit >= 0 && unit < kChrGameCount) return &chr_game[unit];
    task->flag |= kTaskEndRequest;
    MWinEndOnRequest(task, win);
    return nullptr;
}
