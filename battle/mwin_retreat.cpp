/*
 * Runs the window that confirms a retreat. MWinRetreatInit opens it with two rows and makes
 * MWinRetreatMain the task's function, which then draws the window, reads the click and either
 * requests the window's end or raises g_retreat.
 */
#include "battle/mwin_retreat.h"

#include <array>

#include "battle/battle_win.h"
#include "engine/mwin_guide.h"
#include "engine/task.h"
#include "world/battle_stage.h"

namespace {

constexpr MWinLayout kLayout = {100, 80, 72, 0};
constexpr std::array<MWinRect, kMWinRetreatItems> item_rect = {{{4, 20, 80, 20}, {4, 40, 80, 20}}};
constexpr std::array<const char*, kMWinRetreatItems> retreat_menu = {"Continue", "Retret"};
constexpr int32_t kGuideOpened = 27;
constexpr int32_t kGuideItem = 28; // + the item under the pointer

void MWinRetreatMain(Gtsk* task) {
    auto& w = *TaskWork<MWinRetreatWork>(task);
    const int32_t close = MWinDrawFrame(&w.win, "retreat");
    const int32_t item = MWinDrawMenu(&w.win, retreat_menu.data(), kMWinRetreatItems);
    if (item != kMWinNone) g_guide_mes = kGuideItem + item;
    const int32_t clicked = BattleWinClicked(item, close);
    if (clicked == MWIN_RETREAT_RETRET) g_retreat = 1;
    // The guide reset has to follow the hover line above: a click on "Continue" comes with the
    // pointer on item 0, so that line has just set message 28 in the same frame.
    if (clicked == MWIN_RETREAT_CONTINUE || close != 0) {
        g_guide_mes = 0;
        task->flag |= kTaskEndRequest;
    }
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinRetreatInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinRetreatWork>(task);
    if (w == nullptr) return;
    *w = MWinRetreatWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, kLayout);
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinRetreatItems);
    g_guide_mes = kGuideOpened;
    task->fn = MWinRetreatMain;
}
