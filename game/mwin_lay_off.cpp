#include "game/mwin_lay_off.h"

#include <array>

#include "engine/mwin_guide.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/town_unit.h"
#include "world/chr.h"

namespace {

constexpr std::array<const char*, kMWinLayOffItems> lay_off_menu = {"No", "Layoff"};
constexpr int32_t kGuideItem = 57; // + the item under the pointer

// Only a member whose field copy names its roster record is let go: the
// record must be in use, and it holds this member, since every copy-back
// keeps the copies' roster slots current. A character for hire, or one
// hired on this visit, has no roster record and stays.
void LayOff(int32_t unit) {
    Chr& copy = chr_game[unit];
    if (copy.sou_id < 0 || copy.sou_id >= kChrSouCount || chr_sou[copy.sou_id].f == 0) return;
    chr_sou[copy.sou_id].f = 0;
    copy.f = 0;
    for (Gtsk* t = TaskFind(TASK_TOWN_UNIT); t != nullptr; t = TaskFindNext(t, TASK_TOWN_UNIT)) {
        if (t->work != 0 && TaskWork<TownUnitWork>(t)->id == unit) t->flag |= kTaskEndRequest;
    }
    g_sel_chr = kChrNone;
}

void MWinLayOffMain(Gtsk* task) {
    auto& w = *TaskWork<MWinLayOffWork>(task);
    if (TownWinBound(task, w.win, w.unit) == nullptr) return;
    const int32_t close = MWinDrawFrame(&w.win, "layoff");
    const int32_t item = MWinDrawMenu(&w.win, lay_off_menu.data(), kMWinLayOffItems);
    if (item != kMWinNone) g_guide_mes = kGuideItem + item;
    if (g_sys->mtrg_l != 0) {
        if (item == MWIN_LAY_OFF_GO) LayOff(w.unit);
        if (item != kMWinNone) task->flag |= kTaskEndRequest;
        if (close == 1) {
            g_guide_mes = 0;
            task->flag |= kTaskEndRequest;
        }
    }
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinLayOffInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinLayOffWork>(task);
    if (w == nullptr) return;
    *w = MWinLayOffWork{};
    w->unit = task->param[2];
    MWinOpenAtCreator(task, &w->win, w->blk, kTownWinAskLayout);
    MWinSetItems(&w->win, 0, town_win_ask_items, kTownWinAskItems);
    task->fn = MWinLayOffMain;
}
