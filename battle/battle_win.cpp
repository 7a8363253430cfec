#include "battle/battle_win.h"

#include "engine/math.h"
#include "engine/sys.h"

void BattleWinOpen(Gtsk* task, MWin* win, MWinBlk* blk, const MWinLayout& layout) {
    const auto x = static_cast<int16_t>(MathClamp(task->param[5], 0, 560));
    const auto y = static_cast<int16_t>(MathClamp(task->param[6], 0, 450));
    MWinOpen(win, blk, x, y, layout);
}

Gtsk* BattleWinOpenOnce(Gtsk* opener, uint16_t kind, TaskFn init, int32_t x, int32_t y) {
    if (init == nullptr || TaskFind(kind) != nullptr) return nullptr;
    Gtsk* t = TaskCreate(opener, opener, init, kind);
    if (t == nullptr) return nullptr;
    t->param[5] = x;
    t->param[6] = y;
    return t;
}

int32_t BattleWinClicked(int32_t item, int32_t close) {
    return g_sys->mtrg_l != 0 && close == 0 ? item : kMWinNone;
}

void BattleWinEnd(Gtsk* task, const MWin& win) {
    if ((task->flag & kTaskEndRequest) == 0) return;
    MWinUnregister(win.hndl);
    task->fn = TaskDie;
}
