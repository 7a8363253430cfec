// Recruits: every 512th frame of the town's last state, while boards stand,
// a draw may bring a random character for hire. The town controller runs on
// its own here (no other task draws random numbers), so that the draws can
// be followed one by one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "game/town_ctrl.h"
#include "game/town_unit.h"
#include "tests/support/window_harness.h"
#include "world/advertisement.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

using window_harness::WindowHarness;

// What the recruit draws give from a seed, in their order.
struct Draws {
    bool comes = false;
    Chr chr{};
};

Draws Replay(uint32_t seed, int32_t boards) {
    const uint32_t saved = g_rand_seed;
    g_rand_seed = seed;
    Draws d;
    d.comes = Rand(64) < 32;
    if (d.comes) {
        Chr& c = d.chr;
        ChrInitNew(&c, static_cast<int32_t>(Rand(2)));
        Rand(64); // the draw the name maker does not use
        ChrMakeRandomName(c.name);
        const auto count = static_cast<int32_t>(Rand(static_cast<uint32_t>(3 * boards + 4)));
        for (int32_t i = 0; i < MathClamp(count + 6, 1, 24); ++i) ChrAddStartBonus(&c);
        ChrSetClass(&c, c.sex != SEX_MALE ? CLS_ARCHER : CLS_FIGHTER);
        c.mode = CHR_MODE_APPEAR;
        c.cost = 70 + 8 * boards + 2 * static_cast<int32_t>(Rand(30));
    }
    g_rand_seed = saved;
    return d;
}

// The first seed from `from` on whose chance draw says whether one comes.
uint32_t SeedWhere(bool comes, uint32_t from = 1) {
    uint32_t s = from;
    while (Replay(s, 1).comes != comes) ++s;
    return s;
}

uint32_t Step(uint32_t seed) { return (seed * 29773421u + 12345u) & 0x0fffffffu; }

class TownRecruit : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(chr_game, 0, sizeof(chr_game));
        h_ = std::make_unique<WindowHarness>();
        ASSERT_TRUE(h_->Started());
        g_townin_mode = TOWNIN_CONTINUE;
        town_ = h_->Create(TownCtrlInit, TASK_TOWN_CTRL, 0, 0);
        ASSERT_NE(TaskWork<TownCtrlWork>(town_), nullptr);
        W().state = TOWN_RECRUIT;
        W().counter = 511; // the next frame wraps
    }
    void TearDown() override { h_.reset(); }

    TownCtrlWork& W() { return *TaskWork<TownCtrlWork>(town_); }
    void Boards(int n) {
        for (int i = 0; i < n; ++i) {
            Gtsk* b = TaskCreate(town_, town_, AdvertisementInit, TASK_ADVERTISEMENT);
            b->param[1] = 0;
            b->param[5] = 256 * i;
            b->param[7] = 0;
        }
    }
    static int UsedRecords() {
        int n = 0;
        for (const Chr& c : chr_game) n += c.f != 0 ? 1 : 0;
        return n;
    }
    void Frame() { h_->Frame(); }

    std::unique_ptr<WindowHarness> h_;
    Gtsk* town_ = nullptr;
};

class RecruitByBoards : public TownRecruit, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RecruitByBoards, ComesWithItsDrawsInTheirOrderAndWalksInBehindTheTown) {
    const int32_t boards = GetParam();
    Boards(boards); // counted by their kind, their inits still to come
    const uint32_t seed = SeedWhere(true);
    g_rand_seed = seed;
    const Draws expected = Replay(seed, boards);
    Frame();
    EXPECT_EQ(W().counter, 0);
    ASSERT_EQ(UsedRecords(), 1);
    const Chr& c = chr_game[0];
    EXPECT_EQ(std::memcmp(&c, &expected.chr, sizeof(Chr)), 0) << "the draws in their order";
    EXPECT_EQ(c.team, TEAM_RECRUIT);
    EXPECT_EQ(c.cls, c.sex == SEX_MALE ? CLS_FIGHTER : CLS_ARCHER);
    EXPECT_GE(c.cost, 70 + 8 * boards);
    EXPECT_LE(c.cost, 70 + 8 * boards + 58);
    const size_t name = ChrGetName(&c).size();
    EXPECT_GE(name, 2u);
    EXPECT_LE(name, 7u);
    Gtsk* walker = town_->next;
    ASSERT_EQ(walker->kind, TASK_TOWN_UNIT);
    EXPECT_EQ(walker->parent, town_);
    EXPECT_EQ(TaskWork<TownUnitWork>(walker)->id, 0) << "its init ran in the same frame";
}

INSTANTIATE_TEST_SUITE_P(Boards, RecruitByBoards, ::testing::Values(1, 3),
                         [](const auto& p) { return std::to_string(p.param); });

TEST_F(TownRecruit, AChanceOf32OrMoreBringsNobody) {
    Boards(1);
    g_rand_seed = SeedWhere(false);
    const uint32_t seed = g_rand_seed;
    Frame();
    EXPECT_EQ(UsedRecords(), 0);
    EXPECT_EQ(g_rand_seed, Step(seed)) << "only the chance is drawn";
}

TEST_F(TownRecruit, WithoutABoardNothingIsDrawn) {
    const uint32_t seed = g_rand_seed;
    Frame();
    EXPECT_EQ(W().counter, 0);
    EXPECT_EQ(g_rand_seed, seed);
    EXPECT_EQ(UsedRecords(), 0);
}

TEST_F(TownRecruit, AFullFieldMakesNoRecruit) {
    Boards(1);
    for (Chr& c : chr_game) c.f = 1;
    g_rand_seed = SeedWhere(true);
    const uint32_t seed = g_rand_seed;
    Frame();
    EXPECT_EQ(g_rand_seed, Step(seed));
    EXPECT_EQ(TaskCount(TASK_TOWN_UNIT), 0);
}

TEST_F(TownRecruit, TheChanceComesOnlyEvery512thFrame) {
    Boards(1);
    g_rand_seed = SeedWhere(false);
    Frame(); // the wrap, bringing nobody
    const uint32_t seed = g_rand_seed;
    for (int f = 1; f < 512; ++f) {
        Frame();
        ASSERT_EQ(g_rand_seed, seed) << "frame " << f;
    }
    Frame();
    EXPECT_EQ(W().counter, 0);
    EXPECT_NE(g_rand_seed, seed);
}

} // namespace
