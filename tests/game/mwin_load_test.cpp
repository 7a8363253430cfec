// The title's load window: "Continue" brings it up in place of the start
// menu; "Load" takes a whole used slot over and starts the title's hand-over,
// anything else leaves the game as it was; "Cancel" brings the menu back.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "game/mwin_slot.h"
#include "game/mwin_title.h"
#include "game/title_ctrl.h"
#include "tests/game/save_fixture.h"
#include "tests/game/slot_window_fixture.h"

namespace {

using namespace save_fixture;
using slot_window_fixture::SlotBoot;
using slot_window_fixture::WriteFile;

constexpr int kHandOverFrames = 50;

class LoadWindow : public SlotBoot {
  protected:
    // Row items are numbered like their slots, so the slot number serves as the item number.
    void ClickRow(int slot) { ClickItem(TASK_MWIN_LOAD, slot); }
    void ClickLoad() { ClickItem(TASK_MWIN_LOAD, MWIN_SLOT_ACTION); }
};

TEST_F(LoadWindow, ContinueBringsItUpAtItsPlaceWithTheSlotsAsTheyAre) {
    // Only slot 2 is filled, so a list that read the wrong file or mixed up its rows would show it
    // in the heads.
    WriteFile(SlotName(2), Bytes(GoodImage()));
    Continue();
    EXPECT_EQ(TaskFind(TASK_MWIN_TITLE), nullptr);
    const MWinSlotWork* w = List(TASK_MWIN_LOAD);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->win.x0, 300);
    EXPECT_EQ(w->win.y0, 300);
    EXPECT_EQ(w->win.attr, 0u);
    EXPECT_EQ(w->blk[MWIN_BLK_BODY].w, 200);
    EXPECT_EQ(w->blk[MWIN_BLK_BODY].h, 160);
    EXPECT_EQ(w->slot, 0);
    for (int s = 0; s < kSaveSlotCount; ++s) EXPECT_EQ(w->head[s].used, s == 2 ? 1 : 0);
    EXPECT_EQ(Bytes(w->head[2]), Bytes(GoodImage().head));
    EXPECT_EQ(reinterpret_cast<const char*>(w->row_text[2][0].text), std::string("234"));
}

struct RefusedCase {
    const char* name;
    std::string file; // what slot 1 holds
};

// gtest finds this through the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class LoadRefused : public LoadWindow, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LoadRefused, LeavesTheGameAndTheTitleAsTheyWere) {
    WriteFile(SlotName(1), GetParam().file);
    Continue();
    // The running game gets a state that differs from the file's, so a load that took over even
    // part of the slot would show in the snapshot.
    PutGame(OtherImage());
    ClickRow(1);
    ClickLoad();
    // One frame longer than a hand-over takes; had one been started by mistake, the title would be
    // gone by now.
    Frame(kHandOverFrames + 1);
    EXPECT_TRUE(SameBytes(Bytes(Snapshot()), Bytes(OtherImage())));
    EXPECT_NE(TaskFind(TASK_MWIN_LOAD), nullptr) << "the window stays";
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(Title()->flag & kTaskEndRequest, 0u);
    EXPECT_NE(TitleWork().state, TITLE_BLACK) << "the demo runs on";
}

// The first file has its full size but holds only zeros. The second keeps the first 1000 bytes, so
// its head can be read while the later records are missing.
INSTANTIATE_TEST_SUITE_P(Cases, LoadRefused,
                         ::testing::Values(RefusedCase{"AnEmptySlot", std::string(kSlotSize, '\0')},
                                           RefusedCase{"AListedSlotCutShort",
                                                       Bytes(GoodImage()).substr(0, 1000)}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LoadWindow, LoadTakesTheSlotOverAndTheTitleHandsOverToTheTown) {
    WriteFile(SlotName(3), Bytes(GoodImage()));
    Continue();
    // A value other than the expected one, so that TOWNIN_CONTINUE at the end can only have been
    // set on the way.
    g_townin_mode = TOWNIN_FROM_BATTLE;
    ClickRow(3);
    ClickLoad();
    // The state is in place as soon as the click is done, before the title has ended.
    EXPECT_TRUE(SameBytes(Bytes(Snapshot()), Bytes(GoodImage())));
    EXPECT_EQ(TaskFind(TASK_MWIN_LOAD), nullptr) << "the window closed";
    EXPECT_EQ(TitleWork().state, TITLE_BLACK) << "the hand-over began";
    // The title takes the request up in the frame after the click and ends
    // 50 frames later.
    Frame(kHandOverFrames + 1);
    EXPECT_EQ(Title(), nullptr);
    EXPECT_EQ(g_townin_mode, TOWNIN_CONTINUE);
    EXPECT_EQ(g_new_game, 0);
    // Compared a second time because the title's last frames run after the load and must not reset
    // what it brought in.
    EXPECT_TRUE(SameBytes(Bytes(Snapshot()), Bytes(GoodImage())))
        << "the town is entered with the slot's state";
    // The town is looked for only if SceneInit returns something for it; on null this check is
    // skipped.
    if (SceneInit(TASK_TOWN_CTRL) != nullptr) { EXPECT_NE(TaskFind(TASK_TOWN_CTRL), nullptr); }
}

// The parameter picks the way out: true for the close box, false for the "Cancel" item. Both must
// lead to the same result.
class LoadCancel : public LoadWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadCancel, BringsANewStartMenuBackWhileTheDemoRunsOn) {
    Continue();
    // Taken before the click, to show that closing the window does not move the title on to
    // another state.
    const int state = TitleWork().state;
    if (GetParam()) {
        ClickClose(TASK_MWIN_LOAD);
    } else {
        ClickItem(TASK_MWIN_LOAD, MWIN_SLOT_CANCEL);
    }
    EXPECT_EQ(TaskFind(TASK_MWIN_LOAD), nullptr);
    Gtsk* menu = TaskFind(TASK_MWIN_TITLE);
    ASSERT_NE(menu, nullptr);
    const auto& m = *TaskWork<MWinTitleWork>(menu);
    // The menu opens at its own place, not at the 300, 300 of the window it follows.
    EXPECT_EQ(m.win.x0, 240);
    EXPECT_EQ(m.win.y0, 310);
    EXPECT_EQ(TitleWork().state, state);
    EXPECT_EQ(Title()->flag & kTaskEndRequest, 0u);

    // The menu works as before: "Continue" again brings the load window back.
    TitleBoot::ClickItem(MWIN_TITLE_CONTINUE);
    Frame();
    EXPECT_NE(TaskFind(TASK_MWIN_LOAD), nullptr);
    EXPECT_EQ(TaskFind(TASK_MWIN_TITLE), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadCancel, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "CloseBox" : "Cancel"; });

} // namespace
