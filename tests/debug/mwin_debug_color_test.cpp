// The colour ramp: 16 opaque grey boxes from 0 up in steps of 16, with the
// grey level over every fourth box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/mwin_debug_color.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::TextAt;
using window_harness::WindowHarness;

TEST_F(DebugWindows, TheColourRampShowsSixteenGreysUnderTheirLevels) {
    Gtsk* t = Open(TASK_MWIN_DEBUG_COLOR);
    ASSERT_NE(t, nullptr);
    auto* m = TaskWork<MWinDebugColorWork>(t);
    h_.Frame();
    const std::vector<uint32_t> img = h_.Picture();
    const char* const levels[] = {"00", "40", "80", "C0"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextAt(m->win, m->text, 96 + 48 * i, 18), levels[i]);
    for (int i = 0; i < kDebugColorBoxes; ++i) {
        const uint32_t g = 16u * static_cast<uint32_t>(i);
        const uint32_t grey = 0xff000000u | g << 16 | g << 8 | g;
        // The lower part of each box, below the level texts.
        const int x = m->win.x0 + 96 + 12 * i, y = m->win.y0 + 40;
        EXPECT_EQ(WindowHarness::Px(img, x, y), grey) << i;
        EXPECT_EQ(WindowHarness::Px(img, x + 11, y + 19), grey) << i;
    }
    EXPECT_NE(WindowHarness::Px(img, m->win.x0 + 96 + 12 * 16, m->win.y0 + 40), 0xfff0f0f0u)
        << "the ramp ends after 16 boxes";
    // Its buttons do nothing; its close box closes it.
    ClickButton(m->win, 0);
    ClickButton(m->win, 1);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_COLOR), 1);
    ClickClose(m->win);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_COLOR), 0);
}

} // namespace
