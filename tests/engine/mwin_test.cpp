// The window manager through the real frame: windows opened in the headless
// game, the pointer moved and pressed, the results read after each frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mwin.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "tests/support/task_pool.h"
#include "tests/support/window_harness.h"

namespace {

using window_harness::TestWindow;
using window_harness::WindowHarness;
using window_harness::WindowLayout;

constexpr uint32_t kDark = 0xff8c4632;  // (140, 70, 50)
constexpr uint32_t kLight = 0xfffae6b4; // (250, 230, 180)
constexpr uint32_t kWhite = 0xffffffff; // a glyph while the font page is missing

TestWindow* W(Gtsk* t) { return WindowHarness::Window(t); }

bool Alive(Gtsk* t) { return t->used != 0 && t->fn != TaskDie; }

TEST(MWin, ThreeOpensRankInOpeningOrderAndABodyClickRaisesKeepingTheOthersOrder) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* a = h.Open({40, 100});
    Gtsk* b = h.Open({200, 100});
    Gtsk* c = h.Open({360, 100});
    h.Frame();
    EXPECT_EQ(W(a)->win.hndl, 0);
    EXPECT_EQ(W(b)->win.hndl, 1);
    EXPECT_EQ(W(c)->win.hndl, 2);
    EXPECT_EQ(W(a)->win.pri, 26);
    EXPECT_EQ(W(b)->win.pri, 27);
    EXPECT_EQ(W(c)->win.pri, 28);

    h.Click(60, 150);
    EXPECT_EQ(W(a)->win.pri, 28);
    EXPECT_EQ(W(c)->win.pri, 27);
    EXPECT_EQ(W(b)->win.pri, 26);
}

TEST(MWin, DepthsStopFallingAtThreeAndRaisingKeepsTheOrderOfTheRest) {
    // Plain records: ranking needs no frame.
    MWinListClear();
    std::vector<MWin> wins(30);
    for (MWin& w : wins) {
        w = MWin{};
        w.open = 1;
        w.hndl = MWinRegister(&w);
    }
    EXPECT_EQ(wins[29].pri, 28);
    EXPECT_EQ(wins[5].pri, 4);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(wins[i].pri, 3) << "window " << i;

    MWinToFront(&wins[0]);
    EXPECT_EQ(wins[0].pri, 28);
    EXPECT_EQ(wins[29].pri, 27);
    for (int i = 2; i < 30; ++i) EXPECT_GE(wins[i].pri, wins[i - 1].pri) << "window " << i;

    // A closed window (open 0) takes no part: it keeps its depth.
    wins[29].open = 0;
    MWinToFront(&wins[1]);
    EXPECT_EQ(wins[29].pri, 27);
    EXPECT_EQ(wins[1].pri, 28);
    EXPECT_EQ(wins[0].pri, 27);
}

TEST(MWin, HitTestSkipsClosedWindowsAndGivesATieToTheLaterSlot) {
    SysReset();
    g_sys->mx = 50;
    g_sys->my = 50;
    MWinListClear();
    MWinBlk blk[3][MWIN_BLK_ITEM] = {};
    MWin wins[3] = {};
    for (int i = 0; i < 3; ++i) {
        wins[i].open = 1;
        wins[i].blk = blk[i];
        wins[i].x0 = static_cast<int16_t>(10 * i);
        wins[i].y0 = 0;
        blk[i][MWIN_BLK_BODY].w = 100;
        blk[i][MWIN_BLK_BODY].h = 100;
        mwin_list[i] = &wins[i];
    }
    wins[0].pri = 5;
    wins[1].pri = 5;
    wins[2].pri = 4;
    EXPECT_EQ(MWinHitTest(), 1);
    wins[1].open = 0;
    EXPECT_EQ(MWinHitTest(), 0);
    g_sys->mx = 5; // only window 0 reaches here
    wins[0].open = 0;
    EXPECT_EQ(MWinHitTest(), 99);
}

// Where windows overlap, the front one takes the pointer: its items hover,
// the one behind reports nothing.
TEST(MWin, OverlapHoverGoesToTheHigherDepthOnly) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* a = h.Open({.x = 100, .y = 100, .w = 160, .h = 120, .items = 4});
    Gtsk* b = h.Open({.x = 180, .y = 140, .w = 160, .h = 120, .items = 4});
    struct Case {
        const char* name;
        int x, y;
        int32_t cr_win, hover_a, hover_b;
    };
    const std::vector<Case> b_in_front = {
        {"only A", 120, 120, 0, 0, 99},
        {"overlap", 200, 165, 1, 99, 0},
        {"only B", 300, 200, 1, 99, 2},
        {"neither", 20, 20, 99, 99, 99},
    };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            h.PointTo(c.x, c.y);
            h.Frame();
            EXPECT_EQ(g_cr_win, c.cr_win);
            EXPECT_EQ(W(a)->hovered, c.hover_a);
            EXPECT_EQ(W(b)->hovered, c.hover_b);
        }
    };
    check(b_in_front);
    h.Click(110, 210); // A's body, clear of B
    ASSERT_EQ(W(a)->win.pri, 28);
    check({{"overlap, A raised", 200, 165, 0, 2, 99}, {"only B, A raised", 300, 200, 1, 99, 2}});
}

TEST(MWin, ACloseBoxUnderAnotherWindowTakesNoClick) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* a = h.Open({.x = 100, .y = 100, .w = 160, .h = 120});
    Gtsk* b = h.Open({.x = 230, .y = 90}); // covers A's close box at (244, 102)
    h.Frame();
    h.Click(250, 108);
    EXPECT_EQ(W(a)->closes, 0);
    EXPECT_TRUE(Alive(a));
    EXPECT_TRUE(Alive(b)); // a click on B's body, not on its close box

    h.Click(110, 200); // raise A
    h.PointTo(250, 108);
    h.Press();
    h.Frame();
    EXPECT_EQ(W(a)->close, 1);
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(mwin_list[0], nullptr) << "the slot is freed as the window closes";
}

struct CloseCase {
    const char* name;
    uint32_t attr;
    bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class MWinCloseBox : public ::testing::TestWithParam<CloseCase> {};

TEST_P(MWinCloseBox, OnlyAWindowWithACloseBoxReportsAClose) {
    const CloseCase& c = GetParam();
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* t = h.Open({.x = 100, .y = 100, .attr = c.attr});
    h.Frame();
    // Where the close box is, or would be: x0 + w - 16, y0 + 2, 14 by 14.
    for (const auto& [x, y] : {std::pair{210, 108}, {204, 102}, {217, 115}}) {
        if (!Alive(t)) break;
        h.Click(x, y);
    }
    EXPECT_EQ(Alive(t), !c.closes);
    if (!c.closes) { EXPECT_EQ(W(t)->closes, 0); }
}

INSTANTIATE_TEST_SUITE_P(Attr, MWinCloseBox,
                         ::testing::Values(CloseCase{"CloseBox", 0, true},
                                           CloseCase{"NoCloseBox", MWIN_ATTR_NO_CLOSE, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MWin, TitleBarPressDragsByThePointersMovementUntilRelease) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* t = h.Open({100, 100});
    MWin& w = W(t)->win;
    h.Frame();
    h.PointTo(110, 97); // the strip of the title bar above the body
    h.Press();
    h.Frame();
    EXPECT_EQ(w.mode, MWIN_MODE_DRAG);
    h.PointTo(140, 127);
    h.Frame();
    EXPECT_EQ(w.x0, 130);
    EXPECT_EQ(w.y0, 130);
    h.PointTo(630, 20); // far outside the window: the drag holds
    h.Frame();
    EXPECT_EQ(w.x0, 620);
    EXPECT_EQ(w.y0, 23);
    EXPECT_EQ(W(t)->blk[MWIN_BLK_TITLE].x, 616);
    EXPECT_EQ(W(t)->blk[MWIN_BLK_CLOSE].x, 620 + 120 - 16);
    h.Release();
    h.Frame();
    EXPECT_EQ(w.mode, 0);
    h.PointTo(300, 300);
    h.Frame();
    EXPECT_EQ(w.x0, 620);
    EXPECT_EQ(w.y0, 23);
}

TEST(MWin, APressOnTheBodyDoesNotDrag) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* t = h.Open({100, 100});
    h.Frame();
    h.PointTo(150, 150);
    h.Press();
    h.Frame();
    h.PointTo(200, 200);
    h.Frame();
    EXPECT_EQ(W(t)->win.mode, 0);
    EXPECT_EQ(W(t)->win.x0, 100);
    EXPECT_EQ(W(t)->win.y0, 100);
}

TEST(MWin, ANotDraggableWindowIgnoresItsTitleBarButABodyClickRaisesIt) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* fixed = h.Open({.x = 100, .y = 100, .attr = MWIN_ATTR_NO_DRAG});
    Gtsk* other = h.Open({300, 100});
    h.Frame();
    ASSERT_EQ(W(fixed)->win.pri, 27);
    h.PointTo(110, 97);
    h.Press();
    h.Frame();
    h.PointTo(160, 150);
    h.Frame();
    h.Release();
    h.Frame();
    EXPECT_EQ(W(fixed)->win.x0, 100);
    EXPECT_EQ(W(fixed)->win.y0, 100);
    EXPECT_EQ(W(fixed)->win.mode, 0);
    EXPECT_EQ(W(fixed)->win.pri, 27) << "a press on the title bar does not raise it";

    h.Click(150, 150);
    EXPECT_EQ(W(fixed)->win.pri, 28);
    EXPECT_EQ(W(other)->win.pri, 27);
}

// The title bar stands 4 pixels out to the left and above the body, 16 high
// and as wide as the window's init says; both rectangles hold their left and
// top edges only.
TEST(MWin, TheTitleBarStripCountsForTheHitTest) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    h.Open({.x = 100, .y = 100, .w = 120, .h = 96, .title_w = 64});
    h.Frame(); // the title bar is placed by the first drawing
    struct Case {
        const char* name;
        int x, y;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"title corner", 96, 96, true},
        {"strip above the body", 130, 97, true},
        {"strip, last row", 159, 99, true},
        {"row above the strip", 130, 95, false},
        {"strip past the title's width", 170, 98, false},
        {"title's right edge", 160, 98, false},
        {"title left of the body", 97, 105, true},
        {"left of the body below the title", 99, 150, false},
        {"body's last pixel", 219, 195, true},
        {"body's right edge", 220, 150, false},
        {"body's bottom edge", 150, 196, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.PointTo(c.x, c.y);
        h.Frame();
        EXPECT_EQ(g_cr_win, c.hit ? 0 : 99);
    }
}

TEST(MWin, AWindowNotUnderThePointerHoversNothingAndDrawsEveryItemPlain) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* t = h.Open({.x = 100, .y = 100, .items = 3});
    h.PointTo(400, 400);
    h.Frame();
    EXPECT_EQ(W(t)->hovered, 99);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(W(t)->blk[MWIN_BLK_ITEM + i].text.font, 1) << i;

    h.PointTo(110, 140); // item 1 at (104, 136), 112 by 20
    h.Frame();
    EXPECT_EQ(W(t)->hovered, 1);
    const MWinBlk& item = W(t)->blk[MWIN_BLK_ITEM + 1];
    EXPECT_EQ(item.text.font, 2);
    EXPECT_EQ(item.text.x, 108);
    EXPECT_EQ(item.text.y, 139);
    EXPECT_EQ(W(t)->blk[MWIN_BLK_ITEM].text.font, 1);
}

// The frame's primitives in one bucket: body fill under its outline, the
// title bar over the body, the glyphs over both; a window in front over the
// one behind; the hovered item lit and underlined.
TEST(MWin, TheFrameDrawsBodyFirstAndTitleTextLast) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    h.Open({.x = 100, .y = 100, .w = 160, .h = 120, .items = 2});
    h.Open({.x = 200, .y = 180});
    h.PointTo(120, 120); // item 0 of the first window: (104, 116), 152 by 20
    h.Frame();
    const std::vector<uint32_t> img = h.Picture();
    const auto px = [&](int x, int y) { return WindowHarness::Px(img, x, y); };
    EXPECT_EQ(px(180, 200), kDark) << "body";
    EXPECT_EQ(px(99, 200), kLight) << "body outline";
    EXPECT_EQ(px(157, 105), kLight) << "title bar over the body";
    EXPECT_EQ(px(150, 95), kDark) << "title outline";
    EXPECT_EQ(px(101, 104), kWhite) << "title glyph over the title bar";
    EXPECT_EQ(px(245, 113), kLight) << "close box";
    EXPECT_EQ(px(250, 103), kWhite) << "close mark";
    EXPECT_EQ(px(260, 200), kDark) << "the front body over the back body's outline";
    EXPECT_EQ(px(198, 177), kLight) << "the front title bar over the back body";
    EXPECT_EQ(px(180, 130), kLight) << "hovered item";
    EXPECT_EQ(px(180, 133), kDark) << "its underline";
}

// The mend: with all 32 slots taken, a window gets a slot value that never
// equals g_cr_win. It is drawn, at the back, but never hovered, and
// unregistering it, or any slot outside 0..31, touches no listed window.
TEST(MWin, AWindowBeyondThirtyTwoSlotsIsDrawnButNeverHovered) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    std::vector<Gtsk*> listed;
    for (int i = 0; i < 32; ++i)
        listed.push_back(h.Open({.x = 20 * i, .y = 440, .w = 16, .h = 16, .title_w = 16}));
    Gtsk* extra = h.Open({.x = 300, .y = 100, .items = 2});
    EXPECT_EQ(W(extra)->win.hndl, kMWinNoSlot);
    EXPECT_EQ(W(extra)->win.pri, 3);
    for (int i = 0; i < 32; ++i) ASSERT_EQ(mwin_list[i], &W(listed[i])->win) << i;

    h.PointTo(320, 120); // its first item
    h.Frame();
    EXPECT_EQ(g_cr_win, 99);
    EXPECT_EQ(W(extra)->hovered, 99);
    EXPECT_EQ(WindowHarness::Px(h.Picture(), 350, 180), kDark) << "its body is drawn";
    h.Click(410, 110); // its close box
    EXPECT_TRUE(Alive(extra));
    h.Click(350, 150); // its body
    EXPECT_EQ(W(extra)->win.pri, 3);

    for (int32_t slot : {-1, 32, 99}) MWinUnregister(slot);
    extra->flag |= kTaskEndRequest;
    h.Frame();
    EXPECT_FALSE(Alive(extra));
    for (int i = 0; i < 32; ++i) EXPECT_EQ(mwin_list[i], &W(listed[i])->win) << i;

    // A slot freed is the one the next window takes.
    listed[5]->flag |= kTaskEndRequest;
    h.Frame();
    EXPECT_EQ(mwin_list[5], nullptr);
    Gtsk* again = h.Open({300, 100});
    EXPECT_EQ(W(again)->win.hndl, 5);
    h.PointTo(320, 150);
    h.Frame();
    EXPECT_EQ(g_cr_win, 5);
}

// A window opened by another opens where its creator asked, its corner kept on
// the screen, and ends only on its task's end request.
TEST(MWin, AWindowOpensAtItsCreatorsPositionOnTheScreenAndEndsOnItsRequest) {
    struct Case {
        int32_t x, y;   // the creator's param[5] and param[6]
        int16_t x0, y0; // where the window opens
    };
    constexpr Case cases[] = {{100, 200, 100, 200},
                              {-50, -7, 0, 0},
                              {600, 500, 559, 449},
                              {559, 449, 559, 449},
                              {560, 450, 559, 449}};
    for (const Case& c : cases) {
        Gtsk* root = TestStartTaskPool();
        MWinListClear();
        Gtsk* task = TaskCreate(root, root, Sys_SystemInit, TASK_MWIN_RETREAT);
        ASSERT_NE(task, nullptr);
        task->param[5] = c.x;
        task->param[6] = c.y;
        MWin win{};
        MWinBlk blk[MWIN_BLK_ITEM]{};
        MWinOpenAtCreator(task, &win, blk, {100, 80, 72, 0});
        EXPECT_EQ(win.x0, c.x0) << c.x;
        EXPECT_EQ(win.y0, c.y0) << c.y;
        ASSERT_EQ(mwin_list[win.hndl], &win);

        MWinEndOnRequest(task, win);
        EXPECT_EQ(mwin_list[win.hndl], &win) << "no request, no end";
        EXPECT_NE(task->fn, TaskDie);
        task->flag |= kTaskEndRequest;
        MWinEndOnRequest(task, win);
        EXPECT_EQ(mwin_list[win.hndl], nullptr);
        EXPECT_EQ(task->fn, TaskDie);
    }
}

} // namespace
