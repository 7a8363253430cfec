/*
 * Opens at most one window per kind, passing its position in param[5] and param[6], and turns a
 * fresh left press into an item.
 */
#include "battle/battle_win.h"

#include "engine/sys.h"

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
