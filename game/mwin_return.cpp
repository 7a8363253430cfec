/*
 * Asks whether to leave the town for the title screen. The main function draws the two answers and
 * turns a click into end requests: "No" ends this window, while "Title" ends the town task and
 * records in a shared global where to go next.
 */
#include "game/mwin_return.h"

#include <array>

#include "engine/mwin_guide.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/town_ctrl.h"
#include "game/town_win.h"

namespace {

constexpr std::array<const char*, kMWinReturnItems> return_menu = {"No", "Title"};
constexpr int32_t kGuideOpened = 40;
constexpr int32_t kGuideItem = 41; // + the item under the pointer

void MWinReturnMain(Gtsk* task) {
    auto& w = *TaskWork<MWinReturnWork>(task);
    const int32_t close = MWinDrawFrame(&w.win, "return");
    const int32_t item = MWinDrawMenu(&w.win, return_menu.data(), kMWinReturnItems);
    // Set before the click is handled, so that closing the window can still clear the message
    // below.
    if (item != kMWinNone) g_guide_mes = kGuideItem + item;
    if (g_sys->mtrg_l != 0) {
        if (item == MWIN_RETURN_NO) task->flag |= kTaskEndRequest;
        if (item == MWIN_RETURN_TITLE) {
            if (Gtsk* town = TaskFind(TASK_TOWN_CTRL)) town->flag |= kTaskEndRequest;
            // Tells this way out from leaving for battle, for which the place window sets 0. This
            // branch puts no end request on the window's own task.
            g_ret_title = 1;
        }
        // Closing by the frame also clears the guide message, which "No" leaves standing.
        if (close == 1) {
            g_guide_mes = 0;
            task->flag |= kTaskEndRequest;
        }
    }
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinReturnInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinReturnWork>(task);
    if (w == nullptr) return;
    *w = MWinReturnWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, kTownWinAskLayout);
    MWinSetItems(&w->win, 0, town_win_ask_items, kTownWinAskItems);
    g_guide_mes = kGuideOpened;
    task->fn = MWinReturnMain;
}
