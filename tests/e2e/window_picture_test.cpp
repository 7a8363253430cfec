// A frame of the real game with two overlapping menu windows, the guide window
// over them and the pointer on an item. Set VELDRUNE_PICTURE_DIR to keep the
// picture there as windows.png for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/mwin.h"
#include "engine/mwin_guide.h"
#include "engine/task.h"
#include "tests/support/window_harness.h"

namespace {

using window_harness::WindowHarness;

constexpr uint32_t kDark = 0xff8c4632;
constexpr uint32_t kLight = 0xfffae6b4;
constexpr uint32_t kWhite = 0xffffffff; // glyphs while the font pages are missing
constexpr uint32_t kBack = 0xff4054a0;  // the frame's clear colour

TEST(WindowPicture, TwoOverlappingWindowsAndTheGuideWithTheMessageOfTheHoveredItem) {
    WindowHarness h({"", "Save the roster"});
    ASSERT_TRUE(h.Started());
    h.Open({.x = 60, .y = 100, .w = 220, .h = 150, .title_w = 96, .items = 4});
    Gtsk* front = h.Open({.x = 200, .y = 170, .w = 220, .h = 130, .title_w = 96, .items = 3});
    h.Create(MWinGuideInit, TASK_MWIN_GUIDE, 160, 290);
    h.PointTo(260, 212); // item 1 of the front menu window
    g_guide_mes = 1;     // as a window sets it for its hovered item
    h.Frame();
    const std::vector<uint32_t> img = h.Picture();
    if (const char* dir = std::getenv("VELDRUNE_PICTURE_DIR")) {
        EXPECT_TRUE(WindowHarness::SavePng(img, std::string(dir) + "/windows.png"));
    }

    const auto px = [&](int x, int y) { return WindowHarness::Px(img, x, y); };
    EXPECT_EQ(WindowHarness::Window(front)->hovered, 1);
    EXPECT_EQ(px(30, 30), kBack);
    EXPECT_EQ(px(100, 240), kDark) << "the back window's body";
    EXPECT_EQ(px(270, 200), kDark) << "the front body over the back window's outline";
    EXPECT_EQ(px(300, 220), kLight) << "the hovered item";
    EXPECT_EQ(px(300, 300), kDark) << "the guide's body over the front window's outline";
    EXPECT_EQ(px(180, 312), kWhite) << "the guide's message";
    EXPECT_EQ(px(180, 330), kDark) << "below the message";
}

} // namespace
