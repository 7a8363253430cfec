// The mine: its slide out in front of its user, what sets it off once it lies
// (the first foe with hit points within 64 along both axes, never while it
// slides), the burst it leaves, its end after 300 lying frames, and how it is
// drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/efct_debris.h"
#include "battle/efct_flash.h"
#include "battle/mine.h"
#include "tests/battle/efct_fixture.h"
#include "world/chr_find.h"

namespace {

using namespace efct_fixture;

constexpr int kUser = 5;
constexpr int32_t kSkill = 115;
// A first step of 12 is used for two frames at each value from 12 down to 1, so the slide takes 12
// * 2 = 24 frames.
constexpr int32_t kSlideFrames = 24;
// Frames before the mine lies: the first places it on its user.
constexpr int kBeforeLying = 1 + kSlideFrames;

// Puts just the user on the field. A test that wants a foe places it itself, so a plain mine lies
// undisturbed until its time is up.
class MineTest : public EfctTest {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        Place(kUser, TEAM_PLAYER, kAtX, kAtZ).yaw = 0; // facing -z
    }
    // Parameter 2 is the user's id, 4 the skill and 11 the first step of the slide. MineInit has
    // run by the time Make returns, so W can be read before the first Frame.
    Gtsk* Mine(int32_t step = 12) {
        return Make(MineInit, TASK_MINE, {{2, kUser}, {3, kChrNone}, {4, kSkill}, {11, step}});
    }
    // The reference points into the task's own work, so it holds only while the mine lives. Tests
    // that look past its end keep the task id and ask the pool instead.
    static const MineWork& W(Gtsk* t) { return *TaskWork<MineWork>(t); }
    // Where a mine thrown with step 12 from the user comes to lie: each step s
    // along -z moves s * 4095 / 4096, that is s - 1, units.
    static constexpr int32_t kLieZ = kAtZ - 2 * (11 * 12 / 2);
};

TEST_F(MineTest, SlidesOutInFrontOfItsUserSlowingEveryOtherFrameAndLies) {
    Gtsk* t = Mine();
    const MineWork& w = W(t);
    Frame();
    EXPECT_EQ(w.state, MINE_SLIDE);
    EXPECT_EQ(w.z, kAtZ) << "placed on the user, not moved";
    std::vector<int32_t> moves;
    for (int frame = 1; frame <= kSlideFrames; ++frame) {
        const int32_t z = w.z;
        Frame();
        moves.push_back(z - w.z);
        ASSERT_EQ(w.x, kAtX);
        ASSERT_EQ(w.state, frame < kSlideFrames ? MINE_SLIDE : MINE_LIE) << frame;
    }
    std::vector<int32_t> expected;
    // Two frames for each step: 11, 11, 10, 10 and so on down to 0, 0. The last two sliding frames
    // move nothing, yet the mine counts as sliding until the 24th is done.
    for (int32_t s = 12; s >= 1; --s) expected.insert(expected.end(), 2, s - 1);
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(w.z, kLieZ);
}

TEST_F(MineTest, SlidesAlongItsUsersFacingWhateverTheUserDoesNext) {
    Chr& user = chr_game[kUser];
    user.yaw = 3072; // facing +x
    Gtsk* t = Mine();
    Frame();
    // The start point and heading are already fixed after the first frame, so moving and turning
    // the user must not bend the path. Along +x the slide covers the same 2 * 66 = 132 units.
    user.x = user.z = 0;
    user.yaw = 0;
    Frame(kSlideFrames);
    EXPECT_EQ(W(t).x, kAtX + 132);
    EXPECT_EQ(W(t).z, kAtZ);
}

TEST_F(MineTest, AStepOfNoneLiesDownAtOnce) {
    Gtsk* t = Mine(0);
    // One frame places the mine and the next finds no step left, so it lies where the user stood.
    Frame(2);
    EXPECT_EQ(W(t).state, MINE_LIE);
    EXPECT_EQ(W(t).z, kAtZ);
}

TEST_F(MineTest, DoesNotGoOffWhileItSlides) {
    Gtsk* t = Mine();
    Frame();
    // A foe stays right on the sliding mine.
    Chr& foe = Place(20, TEAM_ENEMY, kAtX, kAtZ);
    for (int frame = 1; frame < kSlideFrames; ++frame) {
        Frame();
        // The foe is put back on the mine after each move. The next step is at most 11 units, far
        // inside the range of 64, so it is the sliding state alone that holds the mine back.
        foe.z = W(t).z;
        ASSERT_EQ(foe.dmg, 0) << frame;
    }
    // The first of these two frames ends the slide, and the second is the first in which the mine
    // looks for foes.
    Frame(2);
    EXPECT_GT(foe.dmg, 0) << "the first lying frame";
}

TEST_F(MineTest, GoesOffUnderTheFirstFoeOnlyLeavingItsBurstAndEnds) {
    // The lower id stands 40 units off on both axes and the higher one exactly on the mine, so a
    // search for the nearest foe would pick the wrong one.
    Chr& first = Place(30, TEAM_ENEMY, kAtX + 40, kLieZ - 40);
    Chr& second = Place(31, TEAM_ENEMY, kAtX, kLieZ);
    Gtsk* t = Mine();
    const int32_t id = t->id;
    Frame(kBeforeLying);
    EXPECT_EQ(first.dmg, 0);
    Frame();
    EXPECT_GE(first.dmg, 4096) << "a physical hit of at least one hit point";
    EXPECT_EQ(first.dmg % 4096, 0);
    EXPECT_EQ(first.dmg_id, kUser);
    EXPECT_EQ(second.dmg, 0) << "the lower id only";
    EXPECT_EQ(second.dmg_id, kChrNone);
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);

    // Both effects must exist, carry the mine's resting point in parameters 5 to 7, and have run
    // their init before the frame is over.
    for (const uint16_t kind : {TASK_EFCT_DEBRIS, TASK_EFCT_FLASH}) {
        SCOPED_TRACE(kind);
        Gtsk* e = TaskFind(kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parent, t) << "owned by the mine";
        EXPECT_EQ(e->param[5], kAtX);
        EXPECT_EQ(e->param[6], -8);
        EXPECT_EQ(e->param[7], kLieZ);
        EXPECT_NE(e->work, 0) << "started in the same frame";
    }
    EXPECT_EQ(t->next, TaskFind(TASK_EFCT_FLASH)) << "right behind the mine";
    // The mine asked for its end in the last frame and leaves the pool in this one. Its effects
    // must pass to the anchor instead of going with it.
    Frame();
    EXPECT_EQ(gtsk_pool[id].used, 0);
    EXPECT_EQ(TaskFind(TASK_EFCT_DEBRIS)->parent, Anchor()) << "the burst outlives the mine";
    EXPECT_EQ(TaskFind(TASK_EFCT_FLASH)->parent, Anchor());
    Frame(30);
    EXPECT_EQ(second.dmg, 0) << "gone off once";
}

// One unit near a lying mine; f is 0 for a record not in use, which must be skipped even though
// its team and hit points would fit.
struct FoeCase {
    const char* name;
    int16_t team;
    int32_t dx, dz; // from the mine
    int32_t hp;
    uint8_t f;
    bool hit;
};

void PrintTo(const FoeCase& c, std::ostream* os) { *os << c.name; }

class MineFoe : public MineTest, public ::testing::WithParamInterface<FoeCase> {};

TEST_P(MineFoe, SetsItOffOnlyWhenAFoeWithHitPointsIsWithin64AlongBothAxes) {
    const FoeCase& c = GetParam();
    Chr& u = Place(40, c.team, kAtX + c.dx, kLieZ + c.dz);
    u.hp = c.hp;
    u.f = c.f;
    Gtsk* t = Mine();
    // Stops right after the first lying frame: the mine has asked for its end but still holds its
    // slot, so its flag can be read.
    Frame(kBeforeLying + 1);
    EXPECT_EQ(u.dmg != 0, c.hit);
    EXPECT_EQ((t->flag & kTaskEndRequest) != 0, c.hit);
    EXPECT_EQ(TaskFind(TASK_EFCT_DEBRIS) != nullptr, c.hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, MineFoe,
                         ::testing::Values(FoeCase{"OnIt", TEAM_ENEMY, 0, 0, 4096, 1, true},
                                           FoeCase{"Corner63", TEAM_ENEMY, -63, 63, 4096, 1, true},
                                           FoeCase{"X64", TEAM_ENEMY, 64, 0, 4096, 1, false},
                                           FoeCase{"ZMinus64", TEAM_ENEMY, 0, -64, 4096, 1, false},
                                           FoeCase{"ARecruitIsAnotherSide", TEAM_RECRUIT, 0, 0,
                                                   4096, 1, true},
                                           FoeCase{"OwnSide", TEAM_PLAYER, 0, 0, 4096, 1, false},
                                           FoeCase{"NoHitPoints", TEAM_ENEMY, 0, 0, 0, 1, false},
                                           FoeCase{"FreeRecord", TEAM_ENEMY, 0, 0, 4096, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MineTest, LiesFor300FramesThenEndsUnfired) {
    Gtsk* t = Mine();
    const int32_t id = t->id;
    // Runs up to the 299th lying frame, so the single frame that follows is the 300th.
    Frame(kBeforeLying + kMineLieFrames - 1);
    EXPECT_EQ(t->flag & kTaskEndRequest, 0u);
    Frame();
    EXPECT_NE(t->flag & kTaskEndRequest, 0u) << "on its 300th lying frame";
    EXPECT_EQ(QueuedDepth(&W(t).prim.head), 251 - (kLieZ - kCamZ + 4096) / 32)
        << "drawn in its last frame";
    Frame();
    EXPECT_EQ(gtsk_pool[id].used, 0);
    EXPECT_EQ(TaskFind(TASK_EFCT_DEBRIS), nullptr);
}

TEST_F(MineTest, IsAWhiteOpaqueBillboardOnTheGroundInEveryState) {
    Gtsk* t = Mine();
    const MineWork& w = W(t);
    for (int frame = 1; frame <= kBeforeLying + 2; ++frame) {
        Frame();
        // A depth band is 32 units deep and falls as z grows: a mine level with the camera gets
        // 251 - 4096 / 32 = 123, one 32 units further along z gets 122.
        ASSERT_EQ(QueuedDepth(&w.prim.head), 251 - (w.z - kCamZ + 4096) / 32) << frame;
        ASSERT_EQ(w.prim.coord.tx, w.x - kCamX);
        ASSERT_EQ(w.prim.coord.ty, 0);
        ASSERT_EQ(w.prim.coord.tz, w.z - kCamZ);
    }
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_BILL_3D);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 0u);
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 20u);
    EXPECT_EQ(w.prim.n, 1);
    EXPECT_EQ(w.bill.w, 256);
    EXPECT_EQ(w.bill.h, 256);
    EXPECT_EQ(w.bill.u, 32);
    EXPECT_EQ(w.bill.v, 32);
    EXPECT_EQ(w.bill.uw, 32);
    EXPECT_EQ(w.bill.vh, 32);
    EXPECT_EQ(w.bill.p, (Vec3{0, 0, 0}));
    // The AND of the four channels is 255 only if each of them is 255.
    EXPECT_EQ(w.bill.color.r & w.bill.color.g & w.bill.color.b & w.bill.color.a, 255);
}

TEST_F(MineTest, AnEndAskedFromOutsideDrawsOnceMoreAndRemovesIt) {
    Gtsk* t = Mine();
    const int32_t id = t->id;
    Frame(3);
    t->flag |= kTaskEndRequest;
    Frame();
    EXPECT_NE(QueuedDepth(&W(t).prim.head), -1);
    Frame();
    EXPECT_EQ(gtsk_pool[id].used, 0);
}

TEST_F(MineTest, AUserIdOutsideTheFieldEndsItAtOnce) {
    // Ids just below and just past the field, and the id for nobody. No Frame runs here, so
    // MineInit itself must refuse them before it makes any work.
    for (const int32_t user : {-1, kChrGameCount, kChrNone}) {
        Gtsk* t = Make(MineInit, TASK_MINE, {{2, user}, {3, kChrNone}, {4, kSkill}, {11, 12}});
        EXPECT_EQ(t->work, 0) << user;
        EXPECT_EQ(t->fn, TaskDie) << user;
    }
}

} // namespace
