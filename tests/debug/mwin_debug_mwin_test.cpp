// The debug menu: each button opens its window behind the menu, a new one per
// click; the menu shows the pointer and the window list; it closes only
// through its close box and leaves its windows open.
#include <gtest/gtest.h>

#include <string>

#include "debug/mwin_debug_mwin.h"
#include "engine/mwin.h"
#include "engine/str.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::TextAt;

// Opens the menu and clicks its buttons, then looks for the result in two places: the run list,
// where a new task follows menu_, and mwin_list, where the menu holds slot 0 and the new window
// takes the next one. The menu's own texts are read back through MenuText at positions relative to
// the window. Since new windows open in front of it, tests that click the menu again bring it
// forward first.
class DebugMenu : public DebugWindows {
  protected:
    void SetUp() override {
        DebugWindows::SetUp();
        menu_ = Open(TASK_MWIN_DEBUG_MWIN);
        ASSERT_NE(menu_, nullptr);
        // It opens mostly below the screen; its buttons are clicked once it
        // has been moved up.
        EXPECT_EQ(Menu()->win.x0, 8);
        EXPECT_EQ(Menu()->win.y0, 446);
        // Later tests rely on 300 and 100, both to aim the pointer and as the position the window
        // list shows.
        Place(&Menu()->win, 300, 100);
    }
    MWinDebugMWinWork* Menu() { return TaskWork<MWinDebugMWinWork>(menu_); }
    std::string MenuText(int x, int y) { return TextAt(Menu()->win, Menu()->text, x, y); }

    Gtsk* menu_ = nullptr;
};

// What one button must open. The kind alone does not identify a window, since Gtsk and Empty share
// one, so the title and the sizes tell them apart.
struct OpenCase {
    const char* name;
    int button;
    uint16_t kind;
    const char* title; // as the new window's title bar shows it
    int x0, y0, w, h, title_w;
};

class DebugMenuOpens : public DebugMenu, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DebugMenuOpens, ItsWindowBehindTheMenuOwnedByItAndOpenInTheSameFrame) {
    const OpenCase& c = GetParam();
    ClickButton(Menu()->win, c.button);
    // The new task is linked directly after the menu, so the run that is under way reaches it
    // later in the same frame.
    Gtsk* w = menu_->next;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, c.kind);
    EXPECT_EQ(w->parent, menu_);
    // A task's work handle is 0 until its init has allocated the block.
    ASSERT_NE(w->work, 0) << "its init ran";
    const MWin* win = mwin_list[1];
    ASSERT_NE(win, nullptr) << "registered in the next slot";
    EXPECT_EQ(win->x0, c.x0);
    EXPECT_EQ(win->y0, c.y0);
    // The body block carries the window's full size, and the title block has a width of its own.
    EXPECT_EQ(win->blk[MWIN_BLK_BODY].w, c.w);
    EXPECT_EQ(win->blk[MWIN_BLK_BODY].h, c.h);
    EXPECT_EQ(win->blk[MWIN_BLK_TITLE].w, c.title_w);
    EXPECT_EQ(win->attr, 0u) << "close box shown, draggable";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(win->blk[MWIN_BLK_TITLE].text.text)),
              c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DebugMenuOpens,
    ::testing::Values(OpenCase{"Chr", DEBUG_MENU_CHR, TASK_MWIN_DEBUG_CHR, "debug <chr>", 16, 368,
                               520, 600, 200},
                      OpenCase{"Gtsk", DEBUG_MENU_GTSK, TASK_MWIN_DEBUG_GTSK, "debug <gtsk>", 16,
                               368, 320, 470, 140},
                      OpenCase{"Empty", DEBUG_MENU_EMPTY, TASK_MWIN_DEBUG_GTSK, "debug <empty>", 16,
                               368, 320, 80, 140},
                      OpenCase{"Globl", DEBUG_MENU_GLOBL, TASK_MWIN_DEBUG_EMPTY, "debug <globl>",
                               16, 368, 290, 360, 140},
                      OpenCase{"Color", DEBUG_MENU_COLOR, TASK_MWIN_DEBUG_COLOR, "debug <color>",
                               320, 240, 300, 56, 140},
                      OpenCase{"Tex", DEBUG_MENU_TEX, TASK_MWIN_DEBUG_TEXTURE, "debug <tex>", 320,
                               240, 140, 450, 132},
                      OpenCase{"Growth", DEBUG_MENU_GROWTH, TASK_MWIN_DEBUG_GLOBL, "debug <growth>",
                               16, 368, 640, 320, 140},
                      OpenCase{"Field", DEBUG_MENU_FIELD, TASK_MWIN_DEBUG_FIELD, "debug <field>",
                               16, 368, 160, 380, 120}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DebugMenu, EveryClickOpensAnotherWindow) {
    ClickButton(Menu()->win, DEBUG_MENU_GTSK);
    Place(&Menu()->win, 300, 100); // back over the new window
    // The window just opened is in front and could take the click meant for the menu.
    MWinToFront(&Menu()->win);
    ClickButton(Menu()->win, DEBUG_MENU_GTSK);
    // The first window is neither reused nor replaced.
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_GTSK), 2);
}

TEST_F(DebugMenu, ShowsTheHoveredButtonThePointerAndTheWindowList) {
    const MWinBlk& b = Menu()->win.blk[MWIN_BLK_ITEM + DEBUG_MENU_TEX];
    // Button positions are relative to the window, so its 300 and 100 are added to reach a point
    // inside the button.
    h_.PointTo(300 + b.x + 5, 100 + b.y + 7);
    h_.Frame(2);
    EXPECT_EQ(MenuText(100, 60), "  5") << "the hovered button";
    EXPECT_EQ(MenuText(100, 80), "  0") << "not closed";
    EXPECT_EQ(MenuText(98, 112), "  0") << "its own slot is under the pointer";
    char s[8];
    StrDec5(s, g_sys->mx);
    EXPECT_EQ(MenuText(205, 120), s);
    // The upper line shows the pointer on the screen; this one shows its y within the window, with
    // the window's top at 100 taken off.
    StrDec5(s, g_sys->my - 100);
    EXPECT_EQ(MenuText(255, 132), s);
    // Slot 0 holds the menu itself, slot 1 nothing.
    EXPECT_EQ(MenuText(0, 182), "  0");
    // The slot's row gives the window's position as Place set it.
    EXPECT_EQ(MenuText(85, 182), "  300");
    EXPECT_EQ(MenuText(130, 182), "  100");
    EXPECT_EQ(MenuText(185, 182), " 28");
    EXPECT_EQ(MenuText(235, 182), "  0");
    EXPECT_EQ(MenuText(0, 194), "  1");
    // An unused slot still prints its number, but dashes in each of these columns.
    for (int x : {30, 60, 90, 110, 190}) EXPECT_EQ(MenuText(x, 194), "--") << x;

    // Outside the menu, which begins at 300, 100, so neither a button nor a window is under the
    // pointer.
    h_.PointTo(5, 5);
    h_.Frame(2);
    // 99 stands for none, both for the button and for the slot.
    EXPECT_EQ(MenuText(100, 60), " 99");
    EXPECT_EQ(MenuText(98, 112), " 99");
}

TEST_F(DebugMenu, ClosingTheMenuLeavesItsWindowsToItsOwner) {
    ClickButton(Menu()->win, DEBUG_MENU_CHR);
    // Both pointers are taken before the menu closes, because menu_ must not be followed once its
    // task has ended.
    Gtsk* chr = menu_->next;
    Gtsk* owner = menu_->parent;
    // The menu must be in front again, or the window just opened could take the click on the close
    // box.
    MWinToFront(&Menu()->win);
    ClickClose(Menu()->win);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_MWIN), 0);
    EXPECT_EQ(mwin_list[0], nullptr) << "the menu's slot is free";
    EXPECT_EQ(chr->kind, TASK_MWIN_DEBUG_CHR);
    // The child is handed to the menu's own parent instead of ending with the menu.
    EXPECT_EQ(chr->parent, owner);
}

TEST_F(DebugMenu, TheEndRequestDoesNotCloseIt) {
    menu_->flag |= kTaskEndRequest;
    // The flag stays set through two whole frames, so the menu had its chance to act on it.
    h_.Frame(2);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_MWIN), 1);
}

TEST_F(DebugMenu, AWindowOpenedWithTheListFullGetsNoSlotAndIsStillDrawn) {
    // Starts at 1 because the menu already holds slot 0. The fillers are tiny and sit near the
    // bottom right corner, clear of the menu's buttons.
    for (int i = 1; i < kMWinListSize; ++i) h_.Open({.x = 600, .y = 470, .w = 8, .h = 8});
    MWinToFront(&Menu()->win);
    ClickButton(Menu()->win, DEBUG_MENU_COLOR);
    Gtsk* color = TaskFind(TASK_MWIN_DEBUG_COLOR);
    ASSERT_NE(color, nullptr);
    // The work is read as a bare MWin, which needs the window to be the first thing in it.
    const MWin* win = TaskWork<MWin>(color);
    EXPECT_EQ(win->hndl, kMWinNoSlot);
    // Drawing does not go through mwin_list, so a window without a slot still queues its body.
    EXPECT_TRUE(debug_fixture::Queued(&win->blk[MWIN_BLK_BODY].fill.head, MWinFrameDepth(win)));
}

} // namespace
