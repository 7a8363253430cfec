#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/mem.h"
#include "engine/mwin.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "engine/text_grid.h"
#include "game/mwin_title.h"
#include "game/title_ctrl.h"
#include "tests/game/title_fixture.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/time.h"

namespace {

using title_fixture::TitleBoot;

// The standing tasks in their run order behind the root controller.
const std::vector<uint16_t> kStanding = {TASK_FADE, TASK_CURSOL,   TASK_FIELD,
                                         TASK_TIME, TASK_OBJECT00, TASK_TITLE_CTRL};

// Kinds along the run list behind `from`, trees left out.
std::vector<uint16_t> KindsBehind(const Gtsk* from) {
    std::vector<uint16_t> kinds;
    for (const Gtsk* t = from->next; t != nullptr; t = t->next)
        if (t->kind != TASK_TREE) kinds.push_back(t->kind);
    return kinds;
}

TEST_F(TitleBoot, TheRootControllerMakesTheTasksOfTheWholeRunInTheirRunOrder) {
    Frame();
    Gtsk* ctrl = TaskFind(TASK_GAME_CTRL);
    ASSERT_NE(ctrl, nullptr);
    // The last of the start-up chain, behind and under the sound-slot keeper.
    EXPECT_EQ(ctrl->prev, TaskFind(TASK_SND_SLOT));
    EXPECT_EQ(ctrl->parent, TaskFind(TASK_SND_SLOT));
    EXPECT_EQ(KindsBehind(ctrl), kStanding);
    for (const Gtsk* t = ctrl->next; t != nullptr; t = t->next) {
        // The title field's trees stand right behind the field, owned by it.
        const uint16_t owner = t->kind == TASK_TREE ? TASK_FIELD : TASK_GAME_CTRL;
        EXPECT_EQ(t->parent->kind, owner) << TaskKindName(t->kind);
        if (t->kind == TASK_TREE) {
            EXPECT_TRUE(t->prev->kind == TASK_FIELD || t->prev->kind == TASK_TREE);
        }
    }
    EXPECT_GT(TaskCount(TASK_TREE), 0);

    // The start menu joins behind the title, owned by it.
    FrameTo(12);
    Gtsk* title = TaskFind(TASK_TITLE_CTRL);
    ASSERT_NE(title->next, nullptr);
    EXPECT_EQ(title->next->kind, TASK_MWIN_TITLE);
    EXPECT_EQ(title->next->parent, title);
}

struct GlobalReset {
    const char* name;
    int32_t* global;
    int32_t value;
};

TEST_F(TitleBoot, StartUpResetsTheGameGlobalsTheRosterAndTheFieldCharacters) {
    const std::vector<GlobalReset> table = {
        {"g_sel_chr", &g_sel_chr, kChrNone},
        {"g_sel_chr_s", &g_sel_chr_s, kChrNone},
        {"g_mode", &g_mode, SCENE_TITLE},
        {"g_input_mode", &g_input_mode, INPUT_CLICKS | INPUT_SCROLL},
        {"g_field_lim_x", &g_field_lim_x, 0x1000},
        {"g_field_lim_z", &g_field_lim_z, 0xc000},
        {"g_guide_mes", &g_guide_mes, 0},
        {"g_start_x", &g_start_x, 0},
        {"g_start_z", &g_start_z, 0},
        {"g_field_mode", &g_field_mode, FIELD_MODE_TOP},
        {"g_year", &g_year, 1},
        {"g_month", &g_month, 1},
        {"g_day", &g_day, 1},
        {"g_time", &g_time, 0},
        {"g_minute", &g_minute, 0},
        {"g_second", &g_second, 0},
        {"g_gold", &g_gold, 0},
        {"g_townin_mode", &g_townin_mode, TOWNIN_NEW_GAME},
        {"g_new_game", &g_new_game, 0},
    };
    for (const GlobalReset& g : table) *g.global = 77;
    chr_sou[5].f = 1;
    chr_game[300].f = 1;
    Frame();
    for (const GlobalReset& g : table) EXPECT_EQ(*g.global, g.value) << g.name;
    EXPECT_EQ(chr_sou[5].f, 0);
    EXPECT_EQ(chr_game[300].f, 0);
}

TEST_F(TitleBoot, StartUpAndTheRootControllerClearTheTextGrid) {
    const auto grid_empty = [] {
        for (uint16_t c : g_text_grid)
            if (c != 0) return false;
        return true;
    };
    TextGridPrint(3, 4, "left over");
    Frame(); // the root controller's init
    EXPECT_TRUE(grid_empty());
    TextGridPrint(3, 4, "left over");
    ReleaseAll();
    ASSERT_EQ(InitGame(), 1);
    EXPECT_TRUE(grid_empty());
}

TEST_F(TitleBoot, EveryFrameTheRootControllerFindsTheWindowUnderThePointer) {
    FrameTo(12);
    const int16_t slot = TaskWork<MWinTitleWork>(TaskFind(TASK_MWIN_TITLE))->win.hndl;
    ASSERT_NE(slot, kMWinNoSlot);
    struct Point {
        const char* where;
        int x, y;
        int32_t window;
    };
    const Point points[] = {
        {"body", 390, 380, slot},
        {"title bar above the body", 300, 307, slot},
        {"right of the body", 400, 340, kMWinNone},
        {"open field", 100, 200, kMWinNone},
    };
    for (const Point& p : points) {
        PointTo(p.x, p.y);
        Frame();
        EXPECT_EQ(g_cr_win, p.window) << p.where;
    }
    // Without the dispatch list its pick is forgotten at once.
    g_sel_chr_s = 5;
    Frame();
    EXPECT_EQ(g_sel_chr_s, 0x2000);
}

// Takes every free pool record but `keep`.
void FillPool(int keep) {
    int free_records = 0;
    for (const Gtsk& t : gtsk_pool) free_records += t.used == 0 ? 1 : 0;
    for (int i = 0; i < free_records - keep; ++i)
        ASSERT_NE(TaskCreate(
                      &gtsk_pool[0], &gtsk_pool[0], [](Gtsk*) {}, 200),
                  nullptr);
}

struct FullPoolCase {
    const char* name;
    int keep; // records left free for the root controller
    std::vector<uint16_t> made;
};

class FullPool : public TitleBoot, public ::testing::WithParamInterface<FullPoolCase> {};

// A task that finds no free record is simply not made; the chain closes up
// behind the ones that were, and the game runs on.
TEST_P(FullPool, TasksThatFindNoRecordAreLeftOut) {
    FillPool(GetParam().keep);
    Frame(40);
    EXPECT_EQ(KindsBehind(TaskFind(TASK_GAME_CTRL)), GetParam().made);
    EXPECT_EQ(TaskCount(TASK_TREE), 0);
    EXPECT_EQ(TaskFind(TASK_MWIN_TITLE), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullPool,
    ::testing::Values(FullPoolCase{"NoneFree", 0, {}},
                      FullPoolCase{"ThreeFree", 3, {TASK_FADE, TASK_CURSOL, TASK_FIELD}},
                      FullPoolCase{"AllStandingFree", 6, kStanding}),
    [](const auto& p) { return std::string(p.param.name); });

// With the arena full no init finds its block: every standing task ends at
// once, and the root controller runs on alone.
TEST_F(TitleBoot, WithTheArenaFullTheStandingTasksEndAtOnce) {
    for (uint32_t size = kMemArenaSize; size >= kTaskWorkAlign;)
        if (MemAlloc(size) == 0) size /= 2;
    Frame(3);
    EXPECT_TRUE(KindsBehind(TaskFind(TASK_GAME_CTRL)).empty());
    EXPECT_EQ(g_cr_win, kMWinNone);
}

} // namespace
