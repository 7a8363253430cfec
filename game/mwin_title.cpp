/*
 * Shows the start menu and turns a click into the next scene. Init fills the window by hand and
 * installs the frame function, which draws, hands a clicked item to the choice and then looks for
 * an end request. "New Game" works through shared state: it sets g_new_game and asks the title
 * controller to end, and the controller's hand-over later reads the flag.
 */
#include "game/mwin_title.h"

#include <array>

#include "engine/scene.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/title_ctrl.h"

namespace {

constexpr int16_t kX = 240, kY = 310;
constexpr int16_t kBodyW = 160, kBodyH = 80;
constexpr int16_t kTitleW = 112;
constexpr int16_t kItemX = 4, kItemY = 14, kItemW = 126, kItemH = 20;

constexpr std::array<const char*, kMWinTitleItems> title_menu = {"Continue", "New Game", "Exit"};

void MWinTitleChoose(Gtsk* task, int32_t item) {
    switch (item) {
    case MWIN_TITLE_CONTINUE: {
        g_new_game = 0;
        // The load window takes the menu's place; a build without one keeps
        // the menu, so that the title is never left without a way on.
        Gtsk* load = TaskFind(TASK_MWIN_LOAD);
        // A load window that is already open skips the creation but still ends the menu. If there
        // is no init or the creation fails, load stays null and the menu remains.
        if (TaskFn init = SceneInit(TASK_MWIN_LOAD); load == nullptr && init != nullptr)
            load = TaskCreate(task, task, init, TASK_MWIN_LOAD);
        if (load != nullptr) task->flag |= kTaskEndRequest;
        break;
    }
    case MWIN_TITLE_NEW_GAME:
        g_new_game = 1;
        if (Gtsk* title = TaskFind(TASK_TITLE_CTRL)) title->flag |= kTaskEndRequest;
        task->flag |= kTaskEndRequest;
        break;
    case MWIN_TITLE_EXIT:
        // The frame loop closes the program; the menu stays as it is.
        g_sys->quit = 1;
        break;
    default: break;
    }
}

void MWinTitleMain(Gtsk* task) {
    auto* m = TaskWork<MWinTitleWork>(task);
    MWinDrawFrame(&m->win, "Start Menu");
    const int32_t item = MWinDrawMenu(&m->win, title_menu.data(), kMWinTitleItems);
    if (g_sys->mtrg_l != 0 && item != kMWinNone) MWinTitleChoose(task, item);
    // Coming after the choice, this sees an end request that a click has set in the same frame.
    MWinEndOnRequest(task, m->win);
}

} // namespace

void MWinTitleInit(Gtsk* task) {
    auto* m = TaskAllocWork<MWinTitleWork>(task);
    if (m == nullptr) return;
    *m = MWinTitleWork{};
    MWin& w = m->win;
    w.attr = MWIN_ATTR_NO_CLOSE | MWIN_ATTR_NO_DRAG;
    w.mode = 0;
    w.open = 1;
    w.blk = m->blk;
    w.x0 = kX;
    w.y0 = kY;
    m->blk[MWIN_BLK_BODY].x = kX;
    m->blk[MWIN_BLK_BODY].y = kY;
    m->blk[MWIN_BLK_BODY].w = kBodyW;
    m->blk[MWIN_BLK_BODY].h = kBodyH;
    m->blk[MWIN_BLK_TITLE].w = kTitleW;
    for (int i = 0; i < kMWinTitleItems; ++i) {
        MWinBlk& b = m->blk[MWIN_BLK_ITEM + i];
        b.x = kItemX;
        // Items are placed relative to the window, unlike the body above. Their tops are 14, 34
        // and 54, so the last ends at 74, inside the body's height of 80.
        b.y = static_cast<int16_t>(kItemY + kItemH * i);
        b.w = kItemW;
        b.h = kItemH;
    }
    w.hndl = MWinRegister(&w);
    task->fn = MWinTitleMain;
}
