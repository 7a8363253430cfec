// The field jump: a type button ends the trees and generates the field of
// that type at stage 0; the arrows edit the four debug values; "MapWin"
// opens the map window by kind, and without one in the build opens nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/mwin_debug_field.h"
#include "engine/rand.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"
#include "world/field.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::TextAt;

std::vector<int32_t> Map() {
    std::vector<int32_t> cells;
    for (int r = 0; r < g_map_rows; ++r)
        for (int c = 0; c < g_map_cols; ++c) cells.push_back(FieldPeekCell(c, r));
    return cells;
}

class FieldJump : public DebugWindows {
  protected:
    void SetUp() override {
        DebugWindows::SetUp();
        h_.Create(FieldInit, TASK_FIELD, 0, 0); // the field, with its trees
        FieldGenerate(FIELD_TITLE, 0);
        jump_ = Open(TASK_MWIN_DEBUG_FIELD);
        ASSERT_NE(jump_, nullptr);
        Place(&Win(), 16, 20);
    }
    MWin& Win() { return TaskWork<MWinDebugFieldWork>(jump_)->win; }

    Gtsk* jump_ = nullptr;
};

TEST_F(FieldJump, ATypeButtonEndsTheTreesAndGeneratesThatTypeAtStage0) {
    std::vector<Gtsk*> trees;
    for (Gtsk* t = TaskFind(TASK_TREE); t != nullptr; t = TaskFindNext(t, TASK_TREE))
        trees.push_back(t);
    ASSERT_FALSE(trees.empty());
    const MWinBlk& island = Win().blk[MWIN_BLK_ITEM + FIELD_ISLAND];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(island.text.text)), "ISLAND");
    h_.PointTo(Win().x0 + island.x + 10, Win().y0 + island.y + 10);
    h_.Frame();
    h_.Press();
    const uint32_t seed = g_rand_seed; // nothing draws before the window in its frame
    h_.Frame();
    h_.Release();
    for (Gtsk* t : trees) EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    const std::vector<int32_t> jumped = Map();
    g_rand_seed = seed;
    FieldGenerate(FIELD_ISLAND, 0);
    EXPECT_EQ(jumped, Map());
    h_.Frame(2);
    EXPECT_GT(TaskCount(TASK_TREE), 0) << "the island's own trees";
}

TEST_F(FieldJump, TheArrowsEditTheFourDebugValues) {
    g_sys->p2 = 5;
    ClickButton(Win(), DEBUG_FIELD_MAP_WIN + 1 + 2 * 2 + 1); // p2's right arrow
    ClickButton(Win(), DEBUG_FIELD_MAP_WIN + 1 + 2 * 3);     // p3's left arrow
    ClickButton(Win(), DEBUG_FIELD_MAP_WIN + 1 + 2 * 3);
    EXPECT_EQ(g_sys->p2, 6);
    EXPECT_EQ(g_sys->p3, -2);
    auto* m = TaskWork<MWinDebugFieldWork>(jump_);
    EXPECT_EQ(TextAt(m->win, m->text, 58, 216 + 22 * 2), "p2 6");
    EXPECT_EQ(TextAt(m->win, m->text, 58, 216 + 22 * 3), "p3 -2");
}

TEST_F(FieldJump, MapWinWithoutAMapWindowInTheBuildOpensNothing) {
    const MWinBlk& b = Win().blk[MWIN_BLK_ITEM + DEBUG_FIELD_MAP_WIN];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.text.text)), "MapWin");
    ClickButton(Win(), DEBUG_FIELD_MAP_WIN);
    EXPECT_EQ(TaskCount(TASK_MWIN_MAP), SceneInit(TASK_MWIN_MAP) != nullptr ? 1 : 0);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_FIELD), 1);
}

} // namespace
