// The battle's menu windows: the system menu in a running battle with the
// dispatch list it opens, and the retreat and map windows on their own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "battle/battle_task_tbl.h"
#include "battle/mwin_chr_sel.h"
#include "battle/mwin_map.h"
#include "battle/mwin_retreat.h"
#include "battle/mwin_system.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "replay/btl_log.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/window_harness.h"
#include "tests/world/ot_probe.h"
#include "world/chr_create.h"
#include "world/field.h"

namespace {

using battle_fixture::BattleBoot;
using window_harness::WindowHarness;

// Drives the battle's menu windows with a simulated pointer and checks the globals, window blocks
// and task tree they leave behind. The first two fixtures build on each other: one boots the whole
// game into a battle, the next also clicks the menu's dispatch item. The retreat and map fixtures
// create a single window in a harness instead, with no battle around it. Input takes effect when a
// frame runs, so tests place the pointer, run a frame and then look. Item blocks hold positions
// relative to their window and need x0 and y0 added, while the close block is used as a screen
// position.
class SystemMenuTest : public BattleBoot {
  protected:
    // EnterOpenBattle has already run the battle's first frame, so the menu task can be looked up
    // here. The tests keep the pointer as the expected parent of the windows it opens.
    void SetUp() override {
        BattleBoot::SetUp();
        EnterOpenBattle();
        menu_ = TaskFind(TASK_MWIN_SYSTEM);
        ASSERT_NE(menu_, nullptr);
    }
    // Hovers at the centre of the item without clicking. The frame at the end is what lets the
    // menu notice the pointer, so callers can read g_guide_mes straight away.
    void PointAtItem(int item) {
        const MWin& win = SystemWin();
        const MWinBlk& b = win.blk[MWIN_BLK_ITEM + item];
        PointTo(win.x0 + b.x + b.w / 2, win.y0 + b.y + b.h / 2);
        Frame();
    }
    Gtsk* menu_ = nullptr;
};

// One menu item and the task kind that choosing it must create.
struct OpenCase {
    const char* name;
    int32_t item;
    uint16_t kind;
};

class SystemMenuOpens : public SystemMenuTest, public ::testing::WithParamInterface<OpenCase> {};

// The choice is made by calling MWinSystemChoose directly, so the debug item, which cannot be
// reached with the pointer, goes through the same checks as the others.
TEST_P(SystemMenuOpens, ItsWindowBehindItAtTheItemOnlyWhileNoneIsOpen) {
    const OpenCase& c = GetParam();
    if (c.kind == TASK_MWIN_GUIDE) {
        // A second window of an open kind is refused, so the guide already there must be gone
        // before the test can see a new one. The end request takes effect as frames run, hence the
        // wait.
        TaskFind(TASK_MWIN_GUIDE)->flag |= kTaskEndRequest; // the battle opened one
        Frame(2);
        ASSERT_EQ(TaskCount(TASK_MWIN_GUIDE), 0);
    }
    ASSERT_EQ(TaskCount(c.kind), 0);
    // The two calls have no frame between them, so the second must already see the window the
    // first one made.
    MWinSystemChoose(menu_, c.item);
    MWinSystemChoose(menu_, c.item);
    ASSERT_EQ(TaskCount(c.kind), 1);
    Gtsk* t = TaskFind(c.kind);
    EXPECT_EQ(t->parent, menu_);
    // The new task directly follows the menu in the task list, which is the "behind it" of the
    // test's name.
    EXPECT_EQ(menu_->next, t);
    const MWin& win = SystemWin();
    const MWinBlk& b = win.blk[MWIN_BLK_ITEM + c.item];
    const bool guide = c.kind == TASK_MWIN_GUIDE;
    // Params 5 and 6 carry the new window's position: the chosen item's corner on the screen, or
    // the fixed point 320, 16 for the guide.
    EXPECT_EQ(t->param[5], guide ? 320 : win.x0 + b.x);
    EXPECT_EQ(t->param[6], guide ? 16 : win.y0 + b.y);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SystemMenuOpens,
    ::testing::Values(OpenCase{"Dispatch", MWIN_SYSTEM_DISPATCH, TASK_MWIN_CHR_SEL},
                      OpenCase{"Status", MWIN_SYSTEM_STATUS, TASK_MWIN_CHR_STATUS},
                      OpenCase{"Guide", MWIN_SYSTEM_GUIDE, TASK_MWIN_GUIDE},
                      OpenCase{"Map", MWIN_SYSTEM_MAP, TASK_MWIN_MAP},
                      OpenCase{"Retreat", MWIN_SYSTEM_RETREAT, TASK_MWIN_RETREAT},
                      OpenCase{"Debug", MWIN_SYSTEM_DEBUG, TASK_MWIN_DEBUG_MWIN}),
    [](const auto& param) { return param.param.name; });

// Hovering selects the guide message by item number: item 0 gives 72, item 1 gives 73 and so on.
TEST_F(SystemMenuTest, OffersSixItemsWithTheirGuidesAndNoCloseBox) {
    EXPECT_NE(SystemWin().attr & MWIN_ATTR_NO_CLOSE, 0u);
    for (int item = 0; item < kMWinSystemOffered; ++item) {
        PointAtItem(item);
        EXPECT_EQ(g_guide_mes, 72 + item) << item;
    }
    // Where "Debug" would lie, at the body's foot, nothing is hovered or opened.
    const MWin& win = SystemWin();
    // The loop leaves the last item's message behind. Clearing it means a nonzero value after the
    // click could only come from a new hover.
    g_guide_mes = 0;
    // The height is worked out from the row spacing: 14 down to the first row, 20 for each item
    // before this one, and 3 more to land inside the row.
    ClickAt(win.x0 + 50, win.y0 + 14 + 20 * MWIN_SYSTEM_DEBUG + 3);
    EXPECT_EQ(g_guide_mes, 0);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_MWIN), 0);
}

// Two clicks are needed to show a toggle: the first leaves the top view, the second must bring it
// back.
TEST_F(SystemMenuTest, ThreeDeeTogglesTheViewAtEveryClick) {
    ASSERT_EQ(g_field_mode, FIELD_MODE_TOP);
    ClickItemOf(SystemWin(), MWIN_SYSTEM_3D);
    EXPECT_EQ(g_field_mode, FIELD_MODE_CLOSE);
    ClickItemOf(SystemWin(), MWIN_SYSTEM_3D);
    EXPECT_EQ(g_field_mode, FIELD_MODE_TOP);
}

// Opens the list by a real click on the menu, so the list becomes the menu's child. The closing
// test depends on that parent.
class DispatchListTest : public SystemMenuTest {
  protected:
    void SetUp() override {
        SystemMenuTest::SetUp();
        ClickItemOf(SystemWin(), MWIN_SYSTEM_DISPATCH);
        list_ = TaskFind(TASK_MWIN_CHR_SEL);
        ASSERT_NE(list_, nullptr);
    }
    MWinChrSelWork& List() { return *TaskWork<MWinChrSelWork>(list_); }
    void ClickRow(int row) { ClickItemOf(List().win, CHR_SEL_ROW + row); }
    // Employed members up to n in the roster.
    static void Employ(int n) {
        for (int i = 0; i < n; ++i) {
            // A slot in use keeps its member, so the starting roster survives. With slots 0 to 2
            // taken, Employ(14) fills 3 to 13 with M3 to M13.
            if (chr_sou[i].f != 0) continue;
            ChrInitNew(&chr_sou[i], SEX_MALE);
            chr_sou[i].team = TEAM_PLAYER;
            ChrSetName(&chr_sou[i], ("M" + std::to_string(i)).c_str());
        }
    }
    // Reads the row's text up to its first zero, so the window must terminate it even when the
    // name fills its whole field.
    static std::string RowText(const MWinChrSelWork& w, int row) {
        return reinterpret_cast<const char*>(w.blk[MWIN_BLK_ITEM + CHR_SEL_ROW + row].text.text);
    }
    Gtsk* list_ = nullptr;
};

TEST_F(DispatchListTest, ListsTheMembersAndOpensTheStatusWindowBeside) {
    // Three members plus two further rows of 20 make a body 100 high.
    EXPECT_EQ(List().win.blk[MWIN_BLK_BODY].h, (3 + 2) * 20);
    EXPECT_EQ(RowText(List(), 0), std::string(chr_sou[0].name));
    // Nothing was clicked in the list yet: the status window comes with it, as its child, 122 to
    // the right and 40 down.
    Gtsk* status = TaskFind(TASK_MWIN_CHR_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->parent, list_);
    EXPECT_EQ(status->param[5], list_->param[5] + 122);
    EXPECT_EQ(status->param[6], list_->param[6] + 40);
    const MWinBlk& b = List().blk[MWIN_BLK_ITEM + CHR_SEL_ROW + 1];
    PointTo(List().win.x0 + b.x + 10, List().win.y0 + b.y + 10);
    Frame();
    EXPECT_EQ(g_sel_chr_s, 1) << "the status window previews the member under the pointer";
    // The arrow is an item of the list but not a member, so moving onto it must clear the preview
    // rather than keep the last one.
    const MWinBlk& up = List().blk[MWIN_BLK_ITEM + CHR_SEL_UP];
    PointTo(List().win.x0 + up.x + 5, List().win.y0 + up.y + 5);
    Frame();
    EXPECT_EQ(g_sel_chr_s, kChrNone);
}

TEST_F(DispatchListTest, ANameReadsTheTenByteFieldUpToItsFirstZero) {
    // Copying exactly the field's size matters, since a string copy would write its zero into the
    // next field. One frame is enough for the new name to show, as the open list refreshes its
    // rows.
    std::memcpy(chr_sou[1].name, "Abcdefghij", kChrNameSize); // no room for a terminator
    Frame();
    EXPECT_EQ(RowText(List(), 1), "Abcdefghij");
}

TEST_F(DispatchListTest, AClickSendsAMemberOutAsAUnitAtTheStartPoint) {
    // Moves the camera away first, so that its return to the start point is seen to come from the
    // click.
    g_field_x = 1000;
    ClickRow(1);
    const int32_t id = g_sel_chr;
    ASSERT_TRUE(ChrIsUnitId(id));
    const Chr& c = chr_game[id];
    // The unit is a separate record in chr_game. It points back to roster slot 1 through sou_id,
    // and the roster record is marked as registered.
    EXPECT_EQ(c.sou_id, 1);
    EXPECT_EQ(chr_sou[1].regist, 1);
    Gtsk* unit = TaskFind(TASK_UNIT);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->param[2], id);
    EXPECT_EQ(unit->parent, list_);
    // Parent and place in the list are separate: the unit belongs to the dispatch list but stands
    // right after the TASK_OBJECT00 task.
    EXPECT_EQ(unit->prev, TaskFind(TASK_OBJECT00));
    EXPECT_EQ(c.mode, CHR_MODE_APPEAR);
    EXPECT_EQ(g_field_x, g_start_x + kBattleCameraOffsetX);
    EXPECT_EQ(g_field_z, g_start_z);
    const BtlLog& last = btl_log[btl_log_cnt - 1];
    EXPECT_EQ(last.type, BTL_LOG_DISPATCH);
    EXPECT_EQ(last.arg[0], id);
}

TEST_F(DispatchListTest, AClickOnAMemberOnTheFieldSelectsAndCentresOnIt) {
    ClickRow(0);
    const int32_t id = g_sel_chr;
    ASSERT_TRUE(ChrIsUnitId(id));
    // Moves the unit, drops the selection and resets the camera's z, so the second click has to
    // restore them from the unit's present state. Only z follows the unit; its x of 2000 is
    // ignored.
    chr_game[id].x = 2000;
    chr_game[id].z = g_start_z + 3000;
    g_sel_chr = kChrNone;
    g_field_z = 0;
    ClickRow(0);
    EXPECT_EQ(g_sel_chr, id);
    EXPECT_EQ(TaskCount(TASK_UNIT), 1) << "no second copy";
    EXPECT_EQ(g_field_x, kBattleCameraOffsetX) << "whatever the unit's x";
    EXPECT_EQ(g_field_z, chr_game[id].z);
}

TEST_F(DispatchListTest, WithTheFieldFullAClickDoesNothing) {
    // Marks the free records as used and leaves the others alone. With no record to take, the
    // click must also leave the roster mark and the selection untouched.
    for (Chr& c : chr_game)
        if (c.f == 0) c.f = 1;
    ClickRow(2);
    EXPECT_EQ(TaskCount(TASK_UNIT), 0);
    EXPECT_EQ(chr_sou[2].regist, 0);
    EXPECT_EQ(g_sel_chr, kChrNone);
}

TEST_F(DispatchListTest, ThirteenOrMoreMembersScrollByFourDownToTheLastTwelve) {
    Employ(14);
    Frame();
    EXPECT_EQ(List().win.blk[MWIN_BLK_BODY].h, (12 + 2) * 20);
    ClickItemOf(List().win, CHR_SEL_DOWN);
    // Fourteen members less twelve visible rows leave 2 as the furthest scroll, so a step of four
    // is cut to 2. A second step down stays there, and a step up from 2 stops at 0.
    EXPECT_EQ(List().scroll, 2);
    EXPECT_EQ(RowText(List(), 0), std::string(chr_sou[2].name));
    ClickItemOf(List().win, CHR_SEL_DOWN);
    EXPECT_EQ(List().scroll, 2);
    ClickItemOf(List().win, CHR_SEL_UP);
    EXPECT_EQ(List().scroll, 0);
}

// Twelve members fit exactly, so the furthest scroll is 0 and the down arrow has nowhere to go.
TEST_F(DispatchListTest, TwelveOrFewerLeaveTheArrowsAtTheTop) {
    Employ(12);
    ClickItemOf(List().win, CHR_SEL_DOWN);
    EXPECT_EQ(List().scroll, 0);
}

// The unit starts as the list's child. It must pass to the menu when the list goes, or closing the
// window would take the unit off the field with it.
TEST_F(DispatchListTest, ClosingTheListLeavesItsUnitsToTheSystemMenu) {
    ClickRow(0);
    const MWinBlk& close = List().blk[MWIN_BLK_CLOSE];
    ClickAt(close.x + 5, close.y + 5);
    EXPECT_EQ(TaskCount(TASK_MWIN_CHR_SEL), 0);
    Gtsk* unit = TaskFind(TASK_UNIT);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->parent, menu_);
}

class RetreatWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h_ = std::make_unique<WindowHarness>();
        ASSERT_TRUE(h_->Started());
        // The flag is a global that outlives a test, so it is cleared before the window is made.
        g_retreat = 0;
        win_ = h_->Create(MWinRetreatInit, TASK_MWIN_RETREAT, 100, 100);
        h_->Frame(); // the frame places the close box
    }
    MWin& Win() { return TaskWork<MWinRetreatWork>(win_)->win; }
    void ClickItem(int item) {
        const MWinBlk& b = Win().blk[MWIN_BLK_ITEM + item];
        h_->Click(Win().x0 + b.x + b.w / 2, Win().y0 + b.y + b.h / 2);
    }
    std::unique_ptr<WindowHarness> h_;
    Gtsk* win_ = nullptr;
};

TEST_F(RetreatWindowTest, OpensOnTheScreenAndAsksWithTheGuide) {
    EXPECT_EQ(g_guide_mes, 27);
    // A window asked for at 600, 500 is pulled back to 559, 449. No frame runs before the check,
    // so the position is already corrected when Create returns.
    Gtsk* far = h_->Create(MWinRetreatInit, TASK_MWIN_RETREAT, 600, 500);
    EXPECT_EQ(TaskWork<MWinRetreatWork>(far)->win.x0, 559);
    EXPECT_EQ(TaskWork<MWinRetreatWork>(far)->win.y0, 449);
    // Ends the second window so that the first one answers the hover below.
    far->flag |= kTaskEndRequest;
    const MWinBlk& b = Win().blk[MWIN_BLK_ITEM + MWIN_RETREAT_RETRET];
    h_->PointTo(Win().x0 + b.x + 5, Win().y0 + b.y + 5);
    h_->Frame();
    EXPECT_EQ(g_guide_mes, 29);
}

// The window sets the flag rather than counting clicks, so a second click leaves it at 1. It does
// not close itself.
TEST_F(RetreatWindowTest, RetretAsksForTheRetreatAndStaysOpen) {
    ClickItem(MWIN_RETREAT_RETRET);
    EXPECT_EQ(g_retreat, 1);
    ClickItem(MWIN_RETREAT_RETRET);
    EXPECT_EQ(g_retreat, 1);
    EXPECT_EQ(TaskCount(TASK_MWIN_RETREAT), 1);
}

TEST_F(RetreatWindowTest, ContinueAndTheCloseBoxCloseIt) {
    ClickItem(MWIN_RETREAT_CONTINUE);
    EXPECT_EQ(TaskCount(TASK_MWIN_RETREAT), 0);
    EXPECT_EQ(g_guide_mes, 0);
    EXPECT_EQ(g_retreat, 0);
    // The first window is gone, so the close box needs a new one. Both ways out must clear the
    // guide message.
    win_ = h_->Create(MWinRetreatInit, TASK_MWIN_RETREAT, 100, 100);
    h_->Frame();
    const MWinBlk& close = Win().blk[MWIN_BLK_CLOSE];
    h_->Click(close.x + 5, close.y + 5);
    EXPECT_EQ(TaskCount(TASK_MWIN_RETREAT), 0);
    EXPECT_EQ(g_guide_mes, 0);
}

class MapWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h_ = std::make_unique<WindowHarness>();
        ASSERT_TRUE(h_->Started());
        // Empties the records so that the dots come from what a test puts in.
        std::memset(chr_game, 0, sizeof(chr_game));
        win_ = h_->Create(MWinMapInit, TASK_MWIN_MAP, 200, 100);
        h_->Frame(); // the frame places the close box
        // Screen position of the map's top left corner, from which the tests measure pointer, dots
        // and sight.
        mx_ = W().win.x0 + kMapLeft;
        my_ = W().win.y0 + kMapTop;
    }
    MWinMapWork& W() { return *TaskWork<MWinMapWork>(win_); }
    std::unique_ptr<WindowHarness> h_;
    Gtsk* win_ = nullptr;
    int mx_ = 0, my_ = 0;
};

// The camera follows the pointer while the button is held on the map. From the left edge at -4096
// to the right at 3968 is 8064 units, or 63 steps of 128, the same scale as the dots. Pixels above
// the origin row give positive z.
TEST_F(MapWindowTest, ADragAcrossTheMapMovesTheCameraWithTheSightUnderThePointer) {
    h_->PointTo(mx_, my_ + kMapOriginY);
    h_->Press();
    h_->Frame();
    EXPECT_EQ(g_field_x, -4096) << "the left edge";
    EXPECT_EQ(g_field_z, 0);
    h_->PointTo(mx_ + kMapW - 1, my_ + 40);
    h_->Frame();
    EXPECT_EQ(g_field_x, 3968) << "the right edge";
    EXPECT_EQ(g_field_z, (kMapOriginY - 40) * kMapUnitsZ);
    // The sight is checked one frame after the camera moved. It is 40 by 10, so its corner lies 20
    // left of and 5 above the pointer.
    h_->Frame();
    EXPECT_EQ(W().sight.x, mx_ + kMapW - 1 - 20) << "the sight is centred on the pointer";
    EXPECT_EQ(W().sight.y, my_ + 40 - 5);
    EXPECT_EQ(W().sight.w, 40);
    EXPECT_EQ(W().sight.h, 10);
    // Off the map the drag stops; released, the camera stays.
    h_->PointTo(mx_ + kMapW + 5, my_ + 10);
    // Five pixels past the right edge the pointer is ignored, not clamped; the camera keeps its
    // last position.
    h_->Frame();
    EXPECT_EQ(g_field_x, 3968);
    h_->Release();
    h_->PointTo(mx_ + 10, my_ + 10);
    h_->Frame();
    EXPECT_EQ(g_field_x, 3968);
}

TEST_F(MapWindowTest, EveryRecordInUseIsADotOfItsTeamOverTheBackground) {
    const std::array<int16_t, 3> teams = {TEAM_PLAYER, TEAM_RECRUIT, TEAM_ENEMY};
    for (int i = 0; i < 3; ++i) {
        chr_game[i].f = 1;
        chr_game[i].team = teams[static_cast<size_t>(i)];
        // At 128 units a pixel, 1280 is 10 pixels right of the origin. A z of -3840 is 10 pixels
        // below it, at 384 units a pixel.
        chr_game[i].x = 1280 * (i + 1);
        chr_game[i].z = -3840;
    }
    h_->Frame();
    const int32_t depth = MWinContentDepth(&W().win);
    for (int i = 0; i < 3; ++i) {
        // A dot has the same index as its record, so unused records leave gaps rather than
        // shifting later dots.
        const PrimTile& d = W().dot[i];
        EXPECT_EQ(QueuedDepth(&d.head), depth);
        EXPECT_EQ(d.x, mx_ + kMapOriginX + 10 * (i + 1));
        EXPECT_EQ(d.y, my_ + kMapOriginY + 10);
        EXPECT_EQ(d.w, 2);
    }
    EXPECT_EQ(W().dot[0].color.b, 240);
    EXPECT_EQ(W().dot[1].color.g, 240);
    EXPECT_EQ(W().dot[2].color.r, 240);
    EXPECT_EQ(QueuedDepth(&W().dot[3].head), -1) << "a free record has no dot";
    const std::vector<const Prim*> bucket = Bucket(depth);
    ASSERT_FALSE(bucket.empty());
    EXPECT_EQ(bucket.front(), &W().back.head) << "the background is drawn first";
}

TEST_F(MapWindowTest, TheCloseBoxClosesIt) {
    const MWinBlk& close = W().blk[MWIN_BLK_CLOSE];
    h_->Click(close.x + 5, close.y + 5);
    EXPECT_EQ(TaskCount(TASK_MWIN_MAP), 0);
}

} // namespace
