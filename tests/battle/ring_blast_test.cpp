// The ring blast: its three rings from where its user stood at the start,
// the blast 12 frames after the last ring, which reaches foes at a distance
// of 1 up to 1024 and never one at 0, and its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/efct_exp_ring.h"
#include "battle/ring_blast.h"
#include "tests/battle/efct_fixture.h"
#include "world/chr_find.h"

namespace {

using namespace efct_fixture;

constexpr int kUser = 5;
constexpr int32_t kSkill = 41;
// Frame 28, counted from the first frame after the init: the last ring comes at 16 and the blast
// 12 later.
constexpr int kBlastFrame = 16 + 12;

class RingBlastTest : public EfctTest {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        Place(kUser, TEAM_PLAYER, kAtX, kAtZ);
    }
    // The user's id goes in parameter 2 and the skill in 4. There is no target, as the blast is
    // centred on its user.
    Gtsk* Blast() {
        return Make(RingBlastInit, TASK_RING_BLAST, {{2, kUser}, {3, kChrNone}, {4, kSkill}});
    }
};

TEST_F(RingBlastTest, ThreeRingsSpreadFromWhereTheUserStoodAtTheStart) {
    Gtsk* t = Blast();
    chr_game[kUser].x += 3000; // the user walks off
    chr_game[kUser].z -= 700;
    std::vector<int> frames;
    std::vector<int32_t> durations;
    for (int frame = 1; frame <= kBlastFrame; ++frame) {
        Frame();
        ASSERT_EQ(t->fn, RingBlastMain);
        // The number of rings found so far doubles as the test for a new one. This works because
        // the shortest ring lasts 66 frames, so none ends and lowers the count within these 28.
        if (TaskCount(TASK_EFCT_EXP_RING) == static_cast<int>(frames.size())) continue;
        frames.push_back(frame);
        Gtsk* ring = t->next; // the newest, right behind the blast
        ASSERT_EQ(ring->kind, TASK_EFCT_EXP_RING);
        EXPECT_EQ(ring->parent, t);
        EXPECT_EQ(ring->param[5], kAtX);
        EXPECT_EQ(ring->param[6], -20);
        EXPECT_EQ(ring->param[7], kAtZ);
        EXPECT_EQ(ring->param[13], 1024);
        EXPECT_EQ(ring->param[14], 16);
        // The colour is checked for its range and not for a fixed value.
        EXPECT_GE(ring->param[18], 0);
        EXPECT_LT(ring->param[18], 4);
        EXPECT_EQ(ring->param[19], 0) << "no tumble";
        EXPECT_NE(ring->work, 0) << "started in the same frame";
        durations.push_back(ring->param[16]);
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 10, 16}));
    EXPECT_EQ(durations, (std::vector<int32_t>{66, 90, 114}));
    // The blast task runs through frame 28, asks for its end in frame 29 and is gone after frame
    // 30. The first ring, due to last until about frame 70, is still spreading then.
    EXPECT_EQ(t->flag & kTaskEndRequest, 0u);
    Frame();
    EXPECT_NE(t->flag & kTaskEndRequest, 0u) << "the frame after the blast";
    Frame();
    EXPECT_EQ(TaskCount(TASK_RING_BLAST), 0);
    EXPECT_EQ(TaskCount(TASK_EFCT_EXP_RING), 3) << "the rings outlive it";
    // While the blast lived, the rings were its children. When it goes they must pass to the
    // anchor and not go with it.
    for (Gtsk* r = TaskFind(TASK_EFCT_EXP_RING); r != nullptr;
         r = TaskFindNext(r, TASK_EFCT_EXP_RING))
        EXPECT_EQ(r->parent, Anchor());
}

struct ReachCase {
    const char* name;
    int16_t team;
    int32_t dx, dz; // from the centre
    int32_t hp;
    bool hit;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class RingBlastReach : public RingBlastTest, public ::testing::WithParamInterface<ReachCase> {};

// The foe is placed before the blast starts and doesn't move, so the distance at frame 28 is the
// one in the case.
TEST_P(RingBlastReach, HitsFoesWithHitPointsAtADistanceOf1To1024) {
    const ReachCase& c = GetParam();
    Chr& u = Place(40, c.team, kAtX + c.dx, kAtZ + c.dz);
    u.hp = c.hp;
    Blast();
    Frame(kBlastFrame - 1);
    EXPECT_EQ(u.dmg, 0) << "nothing before the blast";
    Frame();
    // The amount of damage is left open; what matters is whether there is some. Where there is, it
    // comes in whole hit points of 4096.
    EXPECT_EQ(u.dmg != 0, c.hit);
    if (c.hit) {
        EXPECT_EQ(u.dmg_id, kUser);
        EXPECT_EQ(u.dmg % 4096, 0);
    }
    Frame(3);
    EXPECT_EQ(u.dmg != 0, c.hit) << "one blast";
}

// The limit is a true distance, not one per axis. For 724, 724 the squares add up to 1048352, just
// within 1024 * 1024 = 1048576; for 725, 725 they give 1051250. The square of 70000 is 4900000000,
// more than 32 bits hold, and must not come out as near.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingBlastReach,
    ::testing::Values(ReachCase{"OnTheCentre", TEAM_ENEMY, 0, 0, 4096, false},
                      ReachCase{"One", TEAM_ENEMY, 1, 0, 4096, true},
                      ReachCase{"Radius", TEAM_ENEMY, 0, -1024, 4096, true},
                      ReachCase{"JustPast", TEAM_ENEMY, 1025, 0, 4096, false},
                      ReachCase{"Diagonal", TEAM_ENEMY, 724, 724, 4096, true},
                      ReachCase{"DiagonalPast", TEAM_ENEMY, 725, 725, 4096, false},
                      ReachCase{"FarAlongOneAxis", TEAM_ENEMY, 70000, 0, 4096, false},
                      ReachCase{"OwnSide", TEAM_PLAYER, 300, 0, 4096, false},
                      ReachCase{"NoHitPoints", TEAM_ENEMY, 300, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RingBlastTest, HitsEveryFoeInReachOnce) {
    std::vector<Chr*> foes;
    // The foes stand 150 to 900 units from the centre, so the blast has six targets in reach at
    // the same time and must not stop at the first.
    for (int i = 0; i < 6; ++i)
        foes.push_back(&Place(100 + i, TEAM_ENEMY, kAtX + 150 * (i + 1), kAtZ));
    Blast();
    Frame(kBlastFrame + 2);
    for (size_t i = 0; i < foes.size(); ++i) {
        const bool in_reach = 150 * (i + 1) <= 1024;
        EXPECT_EQ(foes[i]->dmg != 0, in_reach) << i;
    }
    EXPECT_EQ(chr_game[kUser].dmg, 0);
}

TEST_F(RingBlastTest, AUserIdOutsideTheFieldEndsItAtOnce) {
    Gtsk* t = Make(RingBlastInit, TASK_RING_BLAST, {{2, kChrNone}, {3, kChrNone}, {4, kSkill}});
    // Checked without running a frame: the init itself refuses the id, takes no block and leaves
    // the task to die on its next run.
    EXPECT_EQ(t->fn, TaskDie);
    EXPECT_EQ(t->work, 0);
}

} // namespace
