// The guide window through the real frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/mwin_guide.h"
#include "engine/ot.h"
#include "engine/task.h"
#include "tests/support/window_harness.h"

namespace {

using window_harness::WindowHarness;

constexpr uint32_t kDark = 0xff8c4632;
constexpr uint32_t kWhite = 0xffffffff; // glyphs while the font pages are missing

MWinGuideWork* G(Gtsk* t) { return TaskWork<MWinGuideWork>(t); }

// Walks one bucket of the ordering table, whose chain ends at the head of the next bucket, so
// head[depth + 1] must exist. Addresses are compared, so a different primitive with equal contents
// does not count.
bool Queued(const Prim* prim, int depth) {
    for (const Prim* p = g_ot.head[depth].next; p != &g_ot.head[depth + 1]; p = p->next) {
        if (p == prim) return true;
    }
    return false;
}

TEST(MWinGuide, OpensWithItsWholeBodyOnTheScreen) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    struct Case {
        int x, y, x0, y0;
    };
    // x is held to 0..319 and y to 0..449, so (500, 470) opens at (319, 449). The last two cases
    // sit one step past the limits and exactly on them.
    for (const Case& c : {Case{500, 470, 319, 449}, Case{-20, -5, 0, 0}, Case{100, 200, 100, 200},
                          Case{320, 450, 319, 449}, Case{319, 449, 319, 449}}) {
        const MWin& w = G(h.Create(MWinGuideInit, TASK_MWIN_GUIDE, c.x, c.y))->win;
        EXPECT_EQ(w.x0, c.x0) << c.x << "," << c.y;
        EXPECT_EQ(w.y0, c.y0) << c.x << "," << c.y;
        EXPECT_EQ(w.blk[MWIN_BLK_BODY].w, 320);
        EXPECT_EQ(w.blk[MWIN_BLK_BODY].h, 48);
        EXPECT_EQ(w.blk[MWIN_BLK_TITLE].w, 80);
        EXPECT_EQ(w.attr, 0u);
    }
}

// The message follows g_guide_mes frame by frame, and the window when it is
// dragged by its title bar.
TEST(MWinGuide, ShowsTheMessageOfTheFrameAndNothingForMessageZero) {
    WindowHarness h({"", "Hire a recruit", "Save the game"});
    ASSERT_TRUE(h.Started());
    Gtsk* t = h.Create(MWinGuideInit, TASK_MWIN_GUIDE, 100, 200);
    const PrimText& text = G(t)->text;
    g_guide_mes = 0;
    h.Frame();
    // The text's bucket follows the window's rank: pri 28 gives 185. The value stays good for the
    // later frames because no other window opens to change the rank.
    const int depth = G(t)->win.pri * 2 + 129;
    EXPECT_FALSE(Queued(&text.head, depth));
    EXPECT_EQ(WindowHarness::Px(h.Picture(), 120, 225), kDark) << "an empty body";

    g_guide_mes = 2;
    h.Frame();
    EXPECT_TRUE(Queued(&text.head, depth));
    EXPECT_STREQ(reinterpret_cast<const char*>(text.text), "Save the game");
    EXPECT_EQ(text.font, 0);
    EXPECT_EQ(text.x, 116);
    EXPECT_EQ(text.y, 220);
    EXPECT_EQ(WindowHarness::Px(h.Picture(), 120, 225), kWhite) << "its first glyph";

    g_guide_mes = 1;
    h.PointTo(110, 197); // the title bar
    h.Press();
    // This frame only starts the drag. The next one moves the window by the pointer's (30, 20) to
    // (130, 220), and the text keeps its distance of (16, 20) from that corner.
    h.Frame();
    h.PointTo(140, 217);
    h.Frame();
    h.Release();
    EXPECT_STREQ(reinterpret_cast<const char*>(text.text), "Hire a recruit");
    EXPECT_EQ(text.x, 146);
    EXPECT_EQ(text.y, 240);
}

TEST(MWinGuide, ItsCloseBoxClosesItInThatFramesTurnAndFreesTheSlot) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* t = h.Create(MWinGuideInit, TASK_MWIN_GUIDE, 100, 100);
    const int slot = G(t)->win.hndl;
    ASSERT_EQ(mwin_list[slot], &G(t)->win);
    h.Frame();
    h.PointTo(410, 108); // the close box: (404, 102), 14 by 14
    h.Press();
    h.Frame();
    // The slot is emptied in the frame of the press, but the task is only switched to TaskDie;
    // TaskFind is expected to miss it one frame later.
    EXPECT_EQ(mwin_list[slot], nullptr);
    EXPECT_EQ(t->fn, TaskDie);
    h.Release();
    h.Frame();
    EXPECT_EQ(TaskFind(TASK_MWIN_GUIDE), nullptr);
}

TEST(MWinGuide, AnEndRequestFromItsSceneClosesIt) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* t = h.Create(MWinGuideInit, TASK_MWIN_GUIDE, 320, 16);
    const int slot = G(t)->win.hndl;
    h.Frame();
    // The request is only a flag: the window closes in the next frame, and the task is gone the
    // frame after.
    TaskFlagKind(TASK_MWIN_GUIDE, kTaskEndRequest);
    h.Frame();
    EXPECT_EQ(mwin_list[slot], nullptr);
    h.Frame();
    EXPECT_EQ(TaskFind(TASK_MWIN_GUIDE), nullptr);
}

} // namespace
