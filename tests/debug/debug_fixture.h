// Debug windows in the real frame on the headless back end: opened by kind
// through the scene table as the game's openers do, clicked on their buttons
// and read back from their texts.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/mwin.h"
#include "engine/ot.h"
#include "engine/prim.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "tests/support/window_harness.h"

namespace debug_fixture {

using window_harness::WindowHarness;

class DebugWindows : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(h_.Started()); }

    // A debug window of this kind, opened behind the stand-in controller.
    Gtsk* Open(uint16_t kind) {
        TaskFn init = SceneInit(kind);
        EXPECT_NE(init, nullptr) << "no row for kind " << kind;
        return init != nullptr ? h_.Create(init, kind, 0, 0) : nullptr;
    }

    // Clicks at (x, y) relative to the window's corner: pressed in one
    // frame, released in the next.
    void ClickIn(const MWin& win, int x, int y) { h_.Click(win.x0 + x, win.y0 + y); }
    // Clicks the middle of a window's button.
    void ClickButton(const MWin& win, int button) {
        const MWinBlk& b = win.blk[MWIN_BLK_ITEM + button];
        ClickIn(win, b.x + b.w / 2, b.y + b.h / 2);
    }
    void ClickClose(const MWin& win) {
        const MWinBlk& c = win.blk[MWIN_BLK_CLOSE];
        h_.Click(c.x + c.w / 2, c.y + c.h / 2);
    }
    // Moves a window and draws a frame there.
    void Place(MWin* win, int x0, int y0) {
        win->x0 = static_cast<int16_t>(x0);
        win->y0 = static_cast<int16_t>(y0);
        h_.Frame();
    }

    WindowHarness h_;
};

inline std::string Text(const PrimText& t) { return reinterpret_cast<const char*>(t.text); }

// The text of the window's text primitive at (x, y) relative to its corner,
// or "?" when none of them stands there.
template <size_t N> std::string TextAt(const MWin& win, const PrimText (&texts)[N], int x, int y) {
    for (const PrimText& t : texts)
        if (t.x == win.x0 + x && t.y == win.y0 + y) return Text(t);
    return "?";
}

// Whether the primitive was queued in the draw list's bucket `depth`.
inline bool Queued(const Prim* prim, int32_t depth) {
    for (const Prim* p = g_ot.head[depth].next; p != nullptr && p != &g_ot.head[depth + 1];
         p = p->next)
        if (p == prim) return true;
    return false;
}

} // namespace debug_fixture
