// The town's command window and the windows it opens, in the real game:
// advertise, place and return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "game/mwin_advertise.h"
#include "game/mwin_assult.h"
#include "game/mwin_return.h"
#include "tests/game/town_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/battle_stage.h"
#include "world/time.h"

namespace {

using town_fixture::TownBoot;

// Marks the given levels of a place as cleared once. The tests call it before they open the place
// window.
void Clears(int place, std::initializer_list<int> levels) {
    for (int lv : levels) g_clear_cnt[place][lv] = 1;
}

TEST_F(TownBoot, TheCommandWindowStandsAtItsPlaceWithSixItemsAndNoCloseBox) {
    EnterOpenTown();
    const MWin& w = TownWin();
    EXPECT_EQ(w.x0, 16);
    EXPECT_EQ(w.y0, 16);
    EXPECT_EQ(w.blk[MWIN_BLK_BODY].w, 140);
    EXPECT_EQ(w.blk[MWIN_BLK_BODY].h, 140);
    EXPECT_EQ(w.attr & MWIN_ATTR_NO_CLOSE, MWIN_ATTR_NO_CLOSE);
    EXPECT_EQ(TaskFind(TASK_MWIN_TOWN)->parent, Town());
    for (int i = 0; i < kMWinTownItems; ++i) {
        // Item positions are relative to the window, so its corner is added. Resting the pointer
        // there for a frame, without a click, is enough to bring up the item's guide message.
        const MWinBlk& b = w.blk[MWIN_BLK_ITEM + i];
        PointTo(w.x0 + b.x + 60, w.y0 + b.y + 10);
        Frame();
        EXPECT_EQ(g_guide_mes, 64 + i) << i;
    }
}

struct OpenCase {
    const char* name;
    int32_t item;
    uint16_t kind;
    bool close_first; // the town opened one already: close it, then open another
    int x, y;         // where it opens
};

class CommandOpens : public TownBoot, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CommandOpens, EachItemOpensItsWindowOnceAtTheItemsCorner) {
    const OpenCase& k = GetParam();
    EnterOpenTown();
    // A window the town opened itself would satisfy the search below without the click having done
    // anything, and it need not stand at the item's corner. It is asked to end and given two
    // frames to go.
    if (k.close_first) {
        TaskFind(k.kind)->flag |= kTaskEndRequest;
        Frame(2);
        ASSERT_EQ(TaskFind(k.kind), nullptr);
    }
    ClickItemOf(TownWin(), k.item);
    Frame();
    Gtsk* t = TaskFind(k.kind);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->parent, TaskFind(TASK_MWIN_TOWN));
    // Every window's work record begins with its window record.
    const auto* win = static_cast<const MWin*>(MemPtr(t->work));
    EXPECT_EQ(win->x0, k.x);
    EXPECT_EQ(win->y0, k.y);
    // The second click comes while the first window is still open, so it must not add another task
    // of that kind.
    ClickItemOf(TownWin(), k.item);
    Frame();
    EXPECT_EQ(TaskCount(k.kind), 1) << "at most one of each";
}

// The windows opened at an item's corner share x = 20, which is 4 right of the command window's
// own 16, and their y values differ by multiples of 20. The guide is the exception: it opens at
// its own place, 319, 16.
INSTANTIATE_TEST_SUITE_P(
    Items, CommandOpens,
    ::testing::Values(
        OpenCase{"Battle", MWIN_TOWN_BATTLE, TASK_MWIN_ASSULT, false, 20, 30},
        OpenCase{"Status", MWIN_TOWN_STATUS, TASK_MWIN_CHR_STATUS, true, 20, 50},
        OpenCase{"Guide", MWIN_TOWN_GUIDE, TASK_MWIN_GUIDE, true, 319, 16},
        OpenCase{"Advertisement", MWIN_TOWN_ADVERTISEMENT, TASK_MWIN_ADVERTISE, false, 20, 90},
        OpenCase{"ReturnTitle", MWIN_TOWN_RETURN_TITLE, TASK_MWIN_RETURN, false, 20, 130}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TownBoot, SaveOpensTheSaveWindowWhereTheBuildHasOne) {
    EnterOpenTown();
    ClickItemOf(TownWin(), MWIN_TOWN_SAVE);
    Frame();
    // SceneInit gives null for a kind the build has no start function for, so both sides are false
    // without a save window and both are true with one.
    EXPECT_EQ(TaskFind(TASK_MWIN_SAVE) != nullptr, SceneInit(TASK_MWIN_SAVE) != nullptr);
}

class Advertise : public TownBoot {
  protected:
    // The advertise window is opened here, so each test begins with it on screen and has just to
    // set the gold before clicking.
    void SetUp() override {
        TownBoot::SetUp();
        EnterOpenTown();
        ClickItemOf(TownWin(), MWIN_TOWN_ADVERTISEMENT);
        Frame();
    }
    static MWin& Win() { return WorkOf<MWinAdvertiseWork>(TASK_MWIN_ADVERTISE)->win; }
};

// A board for 50 gold, on the 256-unit grid around the centre; recruits then
// walk in.
TEST_F(Advertise, FiftyGoldPutsUpABoardAndRecruitsWalkIn) {
    g_gold = 50;
    ClickItemOf(Win(), MWIN_ADVERTISE_BUY);
    Frame();
    EXPECT_EQ(g_gold, 0);
    EXPECT_EQ(TaskFind(TASK_MWIN_ADVERTISE), nullptr) << "it closes";
    ASSERT_EQ(TaskCount(TASK_ADVERTISEMENT), 1);
    const Gtsk* board = TaskFind(TASK_ADVERTISEMENT);
    EXPECT_EQ(board->parent, TaskFind(TASK_MWIN_TOWN)) << "passed on as the window ended";
    // Multiples of 256 from -2048 to 1792 give 16 positions on each axis, -8 to 7 times 256. The
    // remainder test also holds for negative values, since an exact multiple leaves 0 with either
    // sign.
    for (int32_t v : {board->param[5], board->param[7]}) {
        EXPECT_EQ(v % 256, 0);
        EXPECT_GE(v, -2048);
        EXPECT_LE(v, 1792);
    }
    // Every 512th frame half the time: skip to the draws.
    int recruits = 0;
    for (int wrap = 0; wrap < 20 && recruits == 0; ++wrap) {
        // Setting the counter to 511 makes the next frame the 512th, so each pass costs one frame
        // instead of 512. At even odds, twenty draws without a recruit happen about once in a
        // million runs. The loop stops at the first success, so the count stays at one.
        TownWork().counter = 511;
        Frame();
        for (const Chr& c : chr_game) recruits += c.f != 0 && c.team == TEAM_RECRUIT ? 1 : 0;
    }
    ASSERT_EQ(recruits, 1);
    // Three members walked before; the recruit is the fourth.
    EXPECT_EQ(Walkers().size(), 4u);
}

TEST_F(Advertise, FortyNineGoldDoesNothingAndCancelCloses) {
    g_gold = 49;
    ClickItemOf(Win(), MWIN_ADVERTISE_BUY);
    Frame();
    EXPECT_EQ(g_gold, 49);
    EXPECT_EQ(TaskCount(TASK_ADVERTISEMENT), 0);
    ASSERT_NE(TaskFind(TASK_MWIN_ADVERTISE), nullptr);
    ClickItemOf(Win(), MWIN_ADVERTISE_CANCEL);
    Frame();
    EXPECT_EQ(TaskFind(TASK_MWIN_ADVERTISE), nullptr);
}

class Place : public TownBoot {
  protected:
    void SetUp() override {
        TownBoot::SetUp();
        EnterOpenTown();
    }
    // Opening is left to the tests, unlike in the fixture for advertising, so that they can set
    // the clear counts before the window appears.
    void Open() {
        ClickItemOf(TownWin(), MWIN_TOWN_BATTLE);
        Frame();
        ASSERT_NE(TaskFind(TASK_MWIN_ASSULT), nullptr);
    }
    static MWinAssultWork& W() { return *WorkOf<MWinAssultWork>(TASK_MWIN_ASSULT); }
};

struct UnlockCase {
    const char* name;
    std::vector<int> cleared; // levels of the island cleared once
    int offered;              // level items
};

class PlaceUnlock : public Place, public ::testing::WithParamInterface<UnlockCase> {};

// The number offered is one more than the number of levels cleared, up to 8. Clearing level 5
// alone therefore offers two levels, not seven, and with all eight cleared there is no ninth to
// add.
TEST_P(PlaceUnlock, OffersOneLevelMoreForEachLevelCleared) {
    for (int lv : GetParam().cleared) g_clear_cnt[0][lv] = 1;
    Open();
    EXPECT_EQ(g_guide_mes, 25);
    EXPECT_EQ(W().place, 0);
    EXPECT_EQ(W().level, 0);
    // The last offered level can be chosen, the one after it not.
    const int last = GetParam().offered - 1;
    ClickItemOf(W().win, MWIN_ASSULT_LEVEL + last);
    EXPECT_EQ(W().level, last);
    // With every level offered, the next item number would no longer belong to a level, so the
    // refused click is tried only below the limit.
    if (last + 1 < kBtlLevelCount) {
        ClickItemOf(W().win, MWIN_ASSULT_LEVEL + last + 1);
        EXPECT_EQ(W().level, last);
    }
    // The message is 208 plus the place: 208 here for place 0, and 209 once the window has been
    // turned to place 1.
    EXPECT_EQ(g_guide_mes, 208);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceUnlock,
                         ::testing::Values(UnlockCase{"NoneCleared", {}, 1},
                                           UnlockCase{"FirstCleared", {0}, 2},
                                           UnlockCase{"TwoCleared", {0, 1}, 3},
                                           UnlockCase{"AHigherOneOnly", {5}, 2},
                                           UnlockCase{"AllCleared", {0, 1, 2, 3, 4, 5, 6, 7}, 8}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Place, ThePlaceTurnsBothWaysAndBackToTheFirstLevel) {
    // Two clears at place 1 offer three levels there, so level 2 can be chosen. Place 0 has no
    // clears and offers just the first level, which is why turning back must reset the choice to
    // 0.
    Clears(1, {0, 1});
    Open();
    ClickItemOf(W().win, MWIN_ASSULT_NEXT);
    EXPECT_EQ(W().place, 1);
    EXPECT_EQ(g_guide_mes, 209);
    ClickItemOf(W().win, MWIN_ASSULT_LEVEL + 2);
    EXPECT_EQ(W().level, 2);
    ClickItemOf(W().win, MWIN_ASSULT_PREV);
    EXPECT_EQ(W().place, 0);
    EXPECT_EQ(W().level, 0);
    ClickItemOf(W().win, MWIN_ASSULT_PREV);
    EXPECT_EQ(W().place, 3) << "from the island back to the ruins";
    EXPECT_STREQ(reinterpret_cast<const char*>(W().name.text), "ruins");
}

TEST_F(Place, ALevelClearedTwelveTimesShowsEightMarksAndItsCount) {
    g_clear_cnt[0][0] = 12;
    g_clear_cnt[0][1] = 3;
    Open();
    Frame();
    // Counts the marks of a level that are queued for drawing; QueuedDepth is -1 for those left
    // out.
    auto marks = [](int level) {
        int n = 0;
        for (int j = 0; j < kAssultMarks; ++j)
            n += QueuedDepth(&W().mark[level][j].head) >= 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(marks(0), 8);
    EXPECT_EQ(marks(1), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(W().count[0].text), " 12");
    EXPECT_EQ(QueuedDepth(&W().count[1].head), -1) << "three clears show no count";
    // The green part rises by 20 from mark to mark, so the eighth has 80 + 140 = 220.
    EXPECT_EQ(W().mark_fill[0][7].color.g, 80 + 20 * 7);
}

// "Assult" hands place and level to the town and closes; the town leaves
// for the battle.
TEST_F(Place, AssultSetsThePlaceAndLevelAndTheTownLeaves) {
    Clears(2, {0, 1, 2});
    // A leftover request for the title is planted here. The button has to clear it, since the town
    // would otherwise have both a battle and the title to leave for.
    g_ret_title = 1;
    Open();
    ClickItemOf(W().win, MWIN_ASSULT_NEXT);
    ClickItemOf(W().win, MWIN_ASSULT_NEXT);
    ClickItemOf(W().win, MWIN_ASSULT_LEVEL + 3);
    ClickItemOf(W().win, MWIN_ASSULT_GO);
    EXPECT_EQ(TaskFind(TASK_MWIN_ASSULT), nullptr);
    EXPECT_EQ(g_btl_place, 2);
    EXPECT_EQ(g_btl_lv, 3);
    EXPECT_EQ(g_ret_title, 0);
    // The window has merely stored the choice so far; the town acts on it in its next frame.
    Frame();
    EXPECT_TRUE(TownCtrlLeaving(Town()));
}

TEST_F(Place, CancelAndTheCloseBoxCloseWithoutAChoice) {
    Open();
    ClickItemOf(W().win, MWIN_ASSULT_CANCEL);
    EXPECT_EQ(TaskFind(TASK_MWIN_ASSULT), nullptr);
    Open();
    const MWin& w = W().win;
    ClickAt(w.x0 + 260 - 16 + 7, w.y0 + 2 + 7);
    EXPECT_EQ(TaskFind(TASK_MWIN_ASSULT), nullptr);
    // The town gets a frame in which it would start to leave, so the check below does not pass
    // merely because it came too early.
    Frame();
    EXPECT_FALSE(TownCtrlLeaving(Town()));
}

class Return : public TownBoot {
  protected:
    void SetUp() override {
        TownBoot::SetUp();
        EnterOpenTown();
        ClickItemOf(TownWin(), MWIN_TOWN_RETURN_TITLE);
        Frame();
    }
    static MWin& Win() { return WorkOf<MWinReturnWork>(TASK_MWIN_RETURN)->win; }
};

TEST_F(Return, NoAndTheCloseBoxClose) {
    EXPECT_EQ(g_guide_mes, 40);
    ClickItemOf(Win(), MWIN_RETURN_NO);
    EXPECT_EQ(TaskFind(TASK_MWIN_RETURN), nullptr);
    EXPECT_EQ(g_guide_mes, 41);
    ClickItemOf(TownWin(), MWIN_TOWN_RETURN_TITLE);
    Frame();
    const MWin& w = Win();
    // Click is used here instead of ClickAt so that the guide message can be read before the next
    // frame runs; the window is checked for its end after that frame.
    Click(w.x0 + 100 - 16 + 7, w.y0 + 2 + 7);
    EXPECT_EQ(g_guide_mes, 0) << "in the frame of the click";
    Frame();
    EXPECT_EQ(TaskFind(TASK_MWIN_RETURN), nullptr);
    EXPECT_FALSE(TownCtrlLeaving(Town()));
}

// "Title" starts the leave and stays open until the leave ends it; a second
// "Title" during the leave still leads to exactly one title.
TEST_F(Return, TitleLeavesForTheTitleAndASecondClickChangesNothing) {
    // Raising the level of the field copy alone makes a copy-back visible: the roster would then
    // hold 5 instead of the 1 expected at the end.
    chr_game[0].lv = 5;
    ClickItemOf(Win(), MWIN_RETURN_TITLE);
    EXPECT_EQ(g_ret_title, 1);
    EXPECT_EQ(g_guide_mes, 42);
    ASSERT_NE(TaskFind(TASK_MWIN_RETURN), nullptr) << "it stays";
    EXPECT_TRUE(TownCtrlLeaving(Town()));
    // The second click falls 30 frames into the leave, while the window is still there to take it.
    // Sixty more frames see the window ended, and another twenty the town gone and the title
    // running.
    Frame(30);
    ClickItemOf(Win(), MWIN_RETURN_TITLE);
    Frame(60);
    EXPECT_EQ(TaskFind(TASK_MWIN_RETURN), nullptr) << "the leave ended it";
    Frame(20);
    EXPECT_EQ(Town(), nullptr);
    EXPECT_EQ(TaskCount(TASK_TITLE_CTRL), 1);
    EXPECT_EQ(g_mode, SCENE_TITLE);
    EXPECT_EQ(chr_sou[0].lv, 1) << "the roster is not brought up to date for the title";
    EXPECT_EQ(g_gold, 0) << "the title starts afresh";
}

} // namespace
