// The debug windows in the whole game through the headless driver, opened by
// kind as the game's openers do (--open), over the title: the debug menu with
// the task list it opens, the memory window on the text grid (--text-grid),
// and the field jump regenerating the field. Set VELDRUNE_PICTURE_DIR to keep
// the pictures there for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/driver_picture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint32_t kWindowBody = 0xff8c4632u; // the windows' dark colour
constexpr uint32_t kGridInk = 0xfffaecc4u;    // the text grid's glyphs

void PrepareGameFolder(const TempDir& dir) {
    const std::filesystem::path run = VELDRUNE_RUN_DIR;
    std::filesystem::copy_file(run / "DATA.BIN", dir.Path() / "DATA.BIN");
}

using driver_picture::Keep;
using driver_picture::Px;

// Whether the state file's window list holds an open window of this kind at (x0, y0).
bool HasWindow(const std::string& state, int kind, int x0, int y0) {
    const std::string want = "\"x0\":" + std::to_string(x0) + ",\"y0\":" + std::to_string(y0);
    const std::string key = "\"kind\":" + std::to_string(kind) + ",\"open\":1,";
    for (size_t at = state.find(key); at != std::string::npos; at = state.find(key, at + 1)) {
        const std::string entry = state.substr(at, state.find('}', at) - at);
        if (entry.find(want) != std::string::npos) return true;
    }
    return false;
}

TEST(DebugWindowsRun, TheDebugMenuOpensByKindAndOpensTheTaskList) {
    TempDir dir;
    PrepareGameFolder(dir);
    // The menu is dragged up by its title bar, "DB-gtsk" clicked, and the
    // task list dragged up beside it.
    dir.Write("in.txt",
              "60 point 50 450\n61 button left down\n62 point 350 200\n63 button left up\n"
              "70 click 402 226\n"
              "80 point 60 372\n81 button left down\n82 point 60 84\n83 button left up\n"
              "85 point 630 470\n");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "100", "--open", "2:10", "--input", "in.txt",
                                     "--shot", "100:debug_menu.png", "--state", "100:s.json"}),
              0);
    Keep(dir, "debug_menu.png");
    const std::string state = dir.Read("s.json");
    EXPECT_TRUE(HasWindow(state, 10, 308, 196)) << state;
    EXPECT_TRUE(HasWindow(state, 12, 16, 80)) << state;
    const Image img = driver_picture::Read(dir, "debug_menu.png");
    EXPECT_EQ(Px(img, 300, 300), kWindowBody) << "the task list's body";
    EXPECT_EQ(Px(img, 610, 300), kWindowBody) << "the menu's body";
}

TEST(DebugWindowsRun, TheMemoryWindowDrawsOnTheTextGridUntilZ) {
    TempDir dir;
    PrepareGameFolder(dir);
    dir.Write("in.txt", "80 key down Z\n82 key up Z\n");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "90", "--open", "2:9", "--text-grid", "--input",
                                     "in.txt", "--shot", "70:memory.png", "--shot",
                                     "90:memory_closed.png", "--state", "90:s.json"}),
              0);
    Keep(dir, "memory.png");
    const auto edge_inked = [](const Image& img) {
        int n = 0;
        for (int y = 16; y < 32; ++y) n += Px(img, 300, y) == kGridInk ? 1 : 0;
        return n;
    };
    EXPECT_GT(edge_inked(driver_picture::Read(dir, "memory.png")), 0)
        << "the box's top edge on row 1";
    EXPECT_EQ(edge_inked(driver_picture::Read(dir, "memory_closed.png")), 0)
        << "the grid as it was";
    EXPECT_EQ(dir.Read("s.json").find("\"kind\":9,"), std::string::npos) << "the window ended";
}

TEST(DebugWindowsRun, TheFieldJumpRegeneratesTheField) {
    TempDir dir;
    PrepareGameFolder(dir);
    dir.Write("in.txt", "50 click 50 442\n");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "60", "--open", "2:15", "--input", "in.txt",
                                     "--map", "40:title.txt", "--map", "60:island.txt"}),
              0);
    const std::string title = dir.Read("title.txt"), island = dir.Read("island.txt");
    EXPECT_NE(title, island);
    // The island lies in water: its first and last rows are all water.
    const size_t first_row = island.find("\n~");
    ASSERT_NE(first_row, std::string::npos) << island.substr(0, 400);
    EXPECT_EQ(island.substr(first_row + 1, 32), std::string(32, '~'));
}

TEST(DebugWindowsRun, OpeningAKindWithoutAnInitOrBeforeFrame1IsRefused) {
    TempDir dir;
    for (const char* arg : {"2:999", "0:10", "2:abc", "2:", "2:70000", "2:-1"})
        EXPECT_EQ(RunDriver(dir.Path(), {"--frames", "1", "--open", arg}), 2) << arg;
}

} // namespace
