/*
 * Checks the start menu on the title screen: where its window stands and how it is laid out, and
 * what a click on or beside its items leads to. The tests step the booted title to a frame at
 * which the menu is up, then drive the pointer and button. The outcome is read from the menu's
 * task, the window list, the title's state and the new-game and quit globals, so frames must run
 * between a click and its checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_main.h"
#include "engine/mwin.h"
#include "game/mwin_title.h"
#include "game/title_ctrl.h"
#include "tests/game/title_fixture.h"

namespace {

using title_fixture::kItemCentreX;
using title_fixture::TitleBoot;

constexpr int kMenuOpenFrame = 12;

// Call this only while the menu's task exists; the result of TaskFind is not checked for null.
MWinTitleWork& Menu() { return *TaskWork<MWinTitleWork>(TaskFind(TASK_MWIN_TITLE)); }

TEST_F(TitleBoot, TheStartMenuStandsFixedUnderTheLogo) {
    FrameTo(kMenuOpenFrame);
    const MWinTitleWork& m = Menu();
    EXPECT_EQ(m.win.attr, MWIN_ATTR_NO_CLOSE | MWIN_ATTR_NO_DRAG);
    EXPECT_EQ(m.win.pri, 28);
    EXPECT_EQ(m.blk[MWIN_BLK_BODY].w, 160);
    EXPECT_EQ(m.blk[MWIN_BLK_BODY].h, 80);
    EXPECT_EQ(m.blk[MWIN_BLK_TITLE].w, 112);
    for (int i = 0; i < kMWinTitleItems; ++i) {
        const MWinBlk& b = m.blk[MWIN_BLK_ITEM + i];
        EXPECT_EQ(b.x, 4);
        EXPECT_EQ(b.y, 14 + 20 * i);
        EXPECT_EQ(b.w, 126);
        EXPECT_EQ(b.h, 20);
    }
    // A press on the title bar drags nothing.
    PointTo(300, 308);
    HeadlessMouseButton(0, true);
    Frame();
    PointTo(100, 100);
    Frame(2);
    HeadlessMouseButton(0, false);
    Frame();
    EXPECT_EQ(Menu().win.x0, 240);
    EXPECT_EQ(Menu().win.y0, 310);
}

struct ClickCase {
    const char* name;
    int x, y;
    int32_t new_game; // g_new_game afterwards (7 = untouched)
    bool menu_stays;
    bool load_opens; // the load window takes the menu's place
    bool title_hands_over;
    int32_t quit;
};

class MenuClick : public TitleBoot, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuClick, DoesWhatTheItemSaysAndNothingElse) {
    const ClickCase& c = GetParam();
    FrameTo(40);
    // Continue writes 0 and NewGame writes 1, so a 7 that survives shows that the click left the
    // flag alone.
    g_new_game = 7;
    Click(c.x, c.y);
    Frame(2);
    EXPECT_EQ(g_new_game, c.new_game);
    EXPECT_EQ(TaskFind(TASK_MWIN_TITLE) != nullptr, c.menu_stays);
    EXPECT_EQ(TaskFind(TASK_MWIN_LOAD) != nullptr, c.load_opens);
    EXPECT_EQ(mwin_list[0] != nullptr, c.menu_stays || c.load_opens) << "the menu's slot";
    if (c.load_opens) { EXPECT_EQ(mwin_list[1], nullptr) << "the menu left its slot"; }
    EXPECT_EQ(TitleWork().state == TITLE_DEMO, !c.title_hands_over);
    EXPECT_EQ(g_sys->quit, c.quit);
    EXPECT_EQ(g_quit, c.quit);
}

// BesideTheItems hits the 160-wide body, x 240 to 400, but right of the items, which end at 240 +
// 4 + 126 = 370.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuClick,
    ::testing::Values(
        ClickCase{"Continue", kItemCentreX, title_fixture::ItemCentreY(0), 0, false, true, false,
                  0},
        ClickCase{"NewGame", kItemCentreX, title_fixture::ItemCentreY(1), 1, false, false, true, 0},
        ClickCase{"Exit", kItemCentreX, title_fixture::ItemCentreY(2), 7, true, false, false, 1},
        ClickCase{"BesideTheItems", 390, 340, 7, true, false, false, 0},
        ClickCase{"TitleBar", 300, 308, 7, true, false, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
