/*
 * Runs the window that sells an advertisement board. The init function allocates the work, opens
 * the window at its creator's position and hands the task to the main function, which draws the
 * frame, menu and price and then acts on a click. Buying takes the gold, creates the board as a
 * task and asks this task to end. Closing is only ever requested through the task's flag, which
 * the last call of the main function acts on.
 */
#include "game/mwin_advertise.h"

#include <array>

#include "engine/rand.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/town_win.h"
#include "world/advertisement.h"
#include "world/time.h"

namespace {

constexpr MWinLayout kLayout = {140, 100, 90, 0};
constexpr std::array<MWinRect, kMWinAdvertiseItems> item_rect = {{
    {40, 48, 82, 20},
    {40, 68, 82, 20},
}};
constexpr std::array<const char*, kMWinAdvertiseItems> advertise_menu = {"Advertise", "Cancel"};
constexpr int32_t kFontPlain = 1;

// A board somewhere on the 16 by 16 grid of 256 units around the centre.
void PutUpBoard(Gtsk* task) {
    Gtsk* board = TaskCreate(task, task, AdvertisementInit, TASK_ADVERTISEMENT);
    if (board == nullptr) return;
    const auto x = static_cast<int32_t>(Rand(16));
    const auto z = static_cast<int32_t>(Rand(16));
    board->param[1] = 0;
    // Moves a draw of 0 to 15 so that the grid lies around the centre: 3 becomes (3 - 8) * 256 =
    // -1280, and the ends are -2048 and 1792.
    board->param[5] = (x - 8) * 256;
    board->param[7] = (z - 8) * 256;
}

void MWinAdvertiseMain(Gtsk* task) {
    auto& w = *TaskWork<MWinAdvertiseWork>(task);
    const int32_t close = MWinDrawFrame(&w.win, "advertise");
    const int32_t item = MWinDrawMenu(&w.win, advertise_menu.data(), kMWinAdvertiseItems);
    PolyTextSet(&w.cost, kFontPlain, static_cast<int16_t>(w.win.x0 + 8),
                static_cast<int16_t>(w.win.y0 + 24), "Cost 50 gold");
    OtAdd(&g_ot, PRIM_TEXT, &w.cost.head, MWinContentDepth(&w.win));
    if (g_sys->mtrg_l != 0) {
        // Too little gold: the click does nothing.
        if (item == MWIN_ADVERTISE_BUY && g_gold >= kAdvertisePrice) {
            g_gold -= kAdvertisePrice;
            PutUpBoard(task);
            task->flag |= kTaskEndRequest;
        }
        // Cancel and the frame's close result end the window without touching the gold.
        if (item == MWIN_ADVERTISE_CANCEL || close == 1) task->flag |= kTaskEndRequest;
    }
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinAdvertiseInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinAdvertiseWork>(task);
    // Without work memory the task must not reach the main function, which uses the work
    // unchecked.
    if (w == nullptr) return;
    *w = MWinAdvertiseWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, kLayout);
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinAdvertiseItems);
    task->fn = MWinAdvertiseMain;
}
