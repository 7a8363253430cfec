// The globals window: every row shows its global's low 16 bits, and only the
// start point, the year, the month and the gold rows' arrows change them.
#include <gtest/gtest.h>

#include <string>

#include "debug/mwin_debug_globl.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/time.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::TextAt;

// Opens the globals window at a fixed place and drives it from both sides: a test writes a global
// or clicks an arrow, then reads the variable itself or the row's drawn text through Label and
// Value. Row r is drawn at y 20 + 14 * r and owns two buttons, 2 * r for the left arrow and 2 * r
// + 1 for the right one, so row 21 has 42 and 43.
class GloblWindow : public DebugWindows {
  protected:
    void SetUp() override {
        DebugWindows::SetUp();
        // The globals window runs as kind 13.
        globl_ = Open(TASK_MWIN_DEBUG_EMPTY);
        ASSERT_NE(globl_, nullptr);
        Place(&Win(), 100, 30);
    }
    MWin& Win() { return TaskWork<MWinDebugGloblWork>(globl_)->win; }
    std::string Label(int row) {
        return TextAt(Win(), TaskWork<MWinDebugGloblWork>(globl_)->label, 40, 20 + 14 * row);
    }
    std::string Value(int row) {
        return TextAt(Win(), TaskWork<MWinDebugGloblWork>(globl_)->value, 164, 20 + 14 * row);
    }

    Gtsk* globl_ = nullptr;
};

struct ArrowCase {
    const char* name;
    int row;
    // Points at the variable itself, so one test body can serve every row of the table.
    int32_t* global;
    int32_t step; // 0: the arrows do nothing
};

class GloblArrows : public GloblWindow, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(GloblArrows, TheRightArrowAddsTheStepAndTheLeftOneSubtractsIt) {
    const ArrowCase& c = GetParam();
    *c.global = 1000;
    EXPECT_EQ(Label(c.row), c.name);
    ClickButton(Win(), 2 * c.row + 1);
    EXPECT_EQ(*c.global, 1000 + c.step);
    ClickButton(Win(), 2 * c.row);
    // The second left click takes the value below where it began: with step 16 it goes 1000, 1016,
    // 1000, 984.
    ClickButton(Win(), 2 * c.row);
    EXPECT_EQ(*c.global, 1000 - c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GloblArrows,
    ::testing::Values(ArrowCase{"g_start_x", 11, &g_start_x, 16},
                      ArrowCase{"g_start_z", 12, &g_start_z, 16},
                      ArrowCase{"g_year", 15, &g_year, 1}, ArrowCase{"g_month", 16, &g_month, 1},
                      ArrowCase{"g_gold", 21, &g_gold, 100}, ArrowCase{"g_mode", 0, &g_mode, 0},
                      ArrowCase{"g_field_x", 3, &g_field_x, 0}, ArrowCase{"g_day", 17, &g_day, 0},
                      ArrowCase{"g_townin_mode", 22, &g_townin_mode, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GloblWindow, ValuesAreTheLow16BitsSigned) {
    // 70000 is 65536 + 4464, so only 4464 is left in the low 16 bits.
    g_gold = 70000;
    g_sel_chr = kChrNone;
    g_field_z = -3;
    h_.Frame();
    EXPECT_EQ(Value(21), "+ 4464");
    EXPECT_EQ(Value(8), "+ 8192");
    // The sign stands apart, and the magnitude is padded to five places.
    EXPECT_EQ(Value(5), "-    3");
    EXPECT_EQ(Label(10), "g_guide_on");
    EXPECT_EQ(Value(10), "+    0") << "no such global";
    EXPECT_EQ(Label(22), "g_townin_mode");
}

TEST_F(GloblWindow, TheGoldIsNotBounded) {
    g_gold = 0;
    ClickButton(Win(), 2 * 21);
    EXPECT_EQ(g_gold, -100);
}

} // namespace
