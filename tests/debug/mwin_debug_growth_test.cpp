// The growth simulator: a scratch character levelled from level 1 by a
// class's rates, its curves and their graph, the bounds of kind and lv, and
// kinds past the class table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "debug/mwin_debug_growth.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::Queued;
using debug_fixture::TextAt;

// Drives the simulator through its work and its buttons: a test sets kind and lv directly, clicks
// the run button, then reads the scratch character, the sampled curves and the lines queued for
// the graph. The simulation draws from g_rand_seed, so the tests that compare whole records save
// the seed before the run, put it back, and repeat the same calls on a character of their own.
// These names index curve, and their order is also that of the stat texts, at y 40 + 20 * k: HP at
// 40, STR at 80, DEX at 140.
enum { HP, MP, STR, IQ, VIT, DEX };

class GrowthSim : public DebugWindows {
  protected:
    void SetUp() override {
        DebugWindows::SetUp();
        // The growth simulator runs as kind 14.
        sim_ = Open(TASK_MWIN_DEBUG_GLOBL);
        ASSERT_NE(sim_, nullptr);
        Place(&Sim()->win, 0, 20);
    }
    MWinDebugGrowthWork* Sim() { return TaskWork<MWinDebugGrowthWork>(sim_); }
    std::string TextOf(int x, int y) { return TextAt(Sim()->win, Sim()->text, x, y); }
    void Run() { ClickButton(Sim()->win, DEBUG_GROWTH_RUN); }
    // Counts only entries queued at the window's content depth, so an array entry that is filled
    // in but not drawn adds nothing.
    int LinesQueued() {
        int n = 0;
        for (const PrimLine& l : Sim()->line)
            n += Queued(&l.head, MWinContentDepth(&Sim()->win)) ? 1 : 0;
        return n;
    }

    Gtsk* sim_ = nullptr;
};

TEST_F(GrowthSim, StartsAtKind0Level20WithAnEmptyRecord) {
    EXPECT_EQ(Sim()->kind, 0);
    EXPECT_EQ(Sim()->lv, 20);
    EXPECT_EQ(TextOf(70, 24), "kind 0");
    EXPECT_EQ(TextOf(70, 64), "lv 20");
    EXPECT_EQ(TextOf(170, 20), ClsGetName(0));
    EXPECT_EQ(TextOf(170, 40), "HP 0");
    EXPECT_EQ(TextOf(170, 140), "DEX 0");
    // Twenty samples of a curve are joined by 19 lines, and they are queued even before the first
    // run.
    EXPECT_EQ(LinesQueued(), 19 * kDebugGrowthCurves) << "a flat graph of the zero curves";
}

TEST_F(GrowthSim, Kind0ForTwentyLevelsRaisesTheStatsButNotHpAndMp) {
    const uint32_t seed = g_rand_seed;
    Run();
    EXPECT_NE(g_rand_seed, seed) << "the simulation draws from the game's sequence";
    const MWinDebugGrowthWork* m = Sim();
    const Chr& c = m->scratch;
    EXPECT_EQ(c.f, 1);
    EXPECT_EQ(c.cls, 0);
    // The character starts at level 1 and gains lv levels, so 20 gives 21.
    EXPECT_EQ(c.lv, 21);
    // Sample i is taken before level-up i + 1, so sample 0 is the untrained character and the
    // twentieth level-up shows in no sample.
    for (int i = 1; i < 20; ++i) {
        EXPECT_EQ(m->curve[HP][i], m->curve[HP][0]) << "hp, not max_hp, is sampled";
        EXPECT_EQ(m->curve[MP][i], m->curve[MP][0]);
        for (int k = STR; k <= DEX; ++k) EXPECT_GE(m->curve[k][i], m->curve[k][i - 1]) << k;
    }
    for (int k = STR; k <= DEX; ++k) EXPECT_GT(m->curve[k][19], m->curve[k][0]) << k;
    // The level-ups did raise max_hp, which is why the flat HP curve above is no sign of a failed
    // run.
    EXPECT_GT(c.max_hp, c.hp);
    // The stats are kept in units of 1/4096; the text and the curves show the whole part.
    EXPECT_EQ(TextOf(170, 40), "HP " + std::to_string(c.hp / 4096));
    EXPECT_EQ(TextOf(170, 80), "STR " + std::to_string(c.str / 4096));
    EXPECT_EQ(m->curve[HP][0], c.hp / 4096);

    // Line i of curve c joins its values before level-ups i and i + 1.
    ASSERT_EQ(LinesQueued(), 19 * kDebugGrowthCurves);
    const int x0 = m->win.x0, y0 = m->win.y0;
    // The lines are stored level by level with all curves side by side, so line i of curve c is at
    // i * kDebugGrowthCurves + c.
    const PrimLine& l = m->line[5 * kDebugGrowthCurves + STR];
    EXPECT_EQ(l.x0, x0 + 16 * 6);
    EXPECT_EQ(l.x1, x0 + 16 * 7);
    EXPECT_EQ(l.y0, y0 + (75 - m->curve[STR][5]) * 4);
    EXPECT_EQ(l.y1, y0 + (75 - m->curve[STR][6]) * 4);
    EXPECT_EQ(l.color.r, 128);
    EXPECT_EQ(l.color.g, 128);
    EXPECT_EQ(l.color.b, 32);
}

TEST_F(GrowthSim, AnEnemyKindGainsFourLevelsAtClass0sRatesBeforeItsClass) {
    Sim()->kind = 64;
    // With no levels asked for, the gain from 1 to 5 can only come from the four given before the
    // class is set.
    Sim()->lv = 0;
    const uint32_t seed = g_rand_seed;
    Run();
    const Chr got = Sim()->scratch;
    EXPECT_EQ(got.sex, 2);
    EXPECT_EQ(got.lv, 5);
    EXPECT_EQ(got.cls, 64);

    // From here the same steps are done by hand from the same seed; a step left out, added or
    // moved could shift the later draws and make the records differ.
    g_rand_seed = seed;
    Chr want{};
    ChrClear(&want, 1);
    want.f = 1;
    ChrInitNew(&want, 2);
    for (int i = 0; i < 4; ++i) {
        // Set anew before every level-up, not once before the loop.
        want.exp = 8192;
        ChrLevelUp(&want); // still class 0
    }
    // The class comes last: set before the loop, it would make the level-ups use class 64's rates.
    ChrSetClass(&want, 64);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof(Chr)), 0);
}

TEST_F(GrowthSim, ThePlayerKindsStartFromSixteenStartBonuses) {
    Sim()->kind = 17;
    Sim()->lv = 0;
    const uint32_t seed = g_rand_seed;
    Run();
    g_rand_seed = seed;
    Chr want{};
    ChrClear(&want, 1);
    want.f = 1;
    // The sex is drawn after the seed is put back and before ChrInitNew, which takes it as an
    // argument.
    const int32_t sex = static_cast<int32_t>(Rand(2));
    ChrInitNew(&want, sex);
    for (int i = 0; i < 16; ++i) ChrAddStartBonus(&want);
    ChrSetClass(&want, 17);
    EXPECT_EQ(std::memcmp(&Sim()->scratch, &want, sizeof(Chr)), 0);
}

TEST_F(GrowthSim, Level1DrawsNoLine) {
    Sim()->lv = 1;
    Run();
    // One level gives one sample, and a line needs two.
    EXPECT_EQ(LinesQueued(), 0);
}

// A starting state, one click, and the state expected after it. Both kind and lv are checked, so a
// button that also moved the other value would fail.
struct BoundCase {
    const char* name;
    int32_t kind, lv;
    int button;
    int32_t want_kind, want_lv;
};

class GrowthBounds : public GrowthSim, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(GrowthBounds, KindAndLevelKeepToTheirBounds) {
    const BoundCase& c = GetParam();
    Sim()->kind = c.kind;
    Sim()->lv = c.lv;
    ClickButton(Sim()->win, c.button);
    EXPECT_EQ(Sim()->kind, c.want_kind);
    EXPECT_EQ(Sim()->lv, c.want_lv);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GrowthBounds,
    ::testing::Values(BoundCase{"KindDownFrom1", 1, 5, DEBUG_GROWTH_KIND_DOWN, 0, 5},
                      BoundCase{"KindDownFrom0", 0, 5, DEBUG_GROWTH_KIND_DOWN, 0, 5},
                      BoundCase{"KindDown16From20", 20, 5, DEBUG_GROWTH_KIND_DOWN16, 4, 5},
                      BoundCase{"KindDown16From16", 16, 5, DEBUG_GROWTH_KIND_DOWN16, 0, 5},
                      BoundCase{"KindUp16HasNoBound", 120, 5, DEBUG_GROWTH_KIND_UP16, 136, 5},
                      BoundCase{"LvDownFrom1", 0, 1, DEBUG_GROWTH_LV_DOWN, 0, 0},
                      BoundCase{"LvUpFrom126", 0, 126, DEBUG_GROWTH_LV_UP, 0, 127},
                      BoundCase{"LvUpFrom127", 0, 127, DEBUG_GROWTH_LV_UP, 0, 127},
                      BoundCase{"NoActionLeft", 3, 3, 6, 3, 3},
                      BoundCase{"NoActionRight", 3, 3, 7, 3, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GrowthSim, ALevel127RunFillsEveryCurveAndLine) {
    // The largest run: 127 samples joined by 126 lines in each curve, which uses up the line
    // array.
    Sim()->lv = kDebugGrowthMaxLv;
    Run();
    EXPECT_EQ(LinesQueued(), kDebugGrowthLines);
    EXPECT_EQ(Sim()->scratch.lv, 1 + kDebugGrowthMaxLv);
}

TEST_F(GrowthSim, AKindPastTheClassTableShowsNoNameAndSimulatesNothing) {
    // A run at kind 0 first leaves a filled record, so that the second run has something it could
    // wrongly overwrite.
    Run();
    const Chr before = Sim()->scratch;
    // The table's kinds are 0 to 127, so kClsCount is the first one outside it.
    Sim()->kind = kClsCount;
    const uint32_t seed = g_rand_seed;
    Run();
    // An unmoved seed shows that the run drew nothing at all.
    EXPECT_EQ(g_rand_seed, seed);
    EXPECT_EQ(std::memcmp(&Sim()->scratch, &before, sizeof(Chr)), 0);
    EXPECT_EQ(TextOf(170, 20), "");
    EXPECT_EQ(TextOf(70, 24), "kind 128");
}

} // namespace
