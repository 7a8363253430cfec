// The melee skills. Attack: which blows land on the 32nd frame and which
// miss, and the after-images it starts. Sword: it hurts only its ordered
// target and only while armed, its blade turns with its test point, a fallen
// actor's swing stops, and how the blade and its fading trail are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "battle/attack.h"
#include "battle/efct_rgb.h"
#include "battle/sword.h"
#include "tests/battle/skl_task_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using namespace skl_task_fixture;

constexpr int kLanding = 1 + 1 + kAttackWindUp; // the init, the rush, the wind-up

struct BlowCase {
    const char* name;
    void (*before)(); // when the use is made
    void (*during)(); // in the wind-up's 20th frame
    int32_t lands;    // 1 when the blow lands
};

void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.name; }

void Nothing() {}

const BlowCase kBlows[] = {
    {"AtHand", Nothing, Nothing, 1},
    {"AtTheFullReachOf1024", [] { Foe().z = Actor().z - kAttackReach; }, Nothing, 1},
    {"JustBeyondItsReach", [] { Foe().z = Actor().z - kAttackReach - 1; }, Nothing, 0},
    {"OnTheTargetsVeryPoint", [] { Foe().z = Actor().z; }, Nothing, 0},
    {"TargetWalkedAway", Nothing, [] { Foe().x += 1100; }, 0},
    {"AttackerWalkedAwayButStillInReach", Nothing, [] { Actor().x -= 700; }, 1},
    {"TargetFarAlongX", Nothing, [] { Foe().x += 20000; }, 0},
    {"TargetDied", Nothing, [] { Foe().hp = 0; }, 0},
    {"TargetFreed", Nothing, [] { Foe().f = 0; }, 0},
    {"TargetChangedSides", Nothing, [] { Foe().team = TEAM_PLAYER; }, 0},
    {"NoTarget", [] { Actor().id1 = kChrNone; }, Nothing, 0},
};

class Blows : public SklTaskTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Blows, LandOnTheThirtySecondFrameOrMiss) {
    const BlowCase& c = GetParam();
    Strong(CHR_DMG_PHYSICAL);
    Foe().z = Actor().z - 150;
    c.before();
    ASSERT_NE(Use(90), nullptr);
    Frame(1 + 1 + 20);
    c.during();
    EXPECT_EQ(FramesToHit(kFoe, kLanding + 4 - 22), c.lands != 0 ? kLanding - 22 : 0);
    EXPECT_EQ(Pending(kFoe), c.lands * StrongHit(90));
    EXPECT_EQ(TaskCount(TASK_EFCT_EXPLOSION), c.lands);
}

INSTANTIATE_TEST_SUITE_P(Cases, Blows, ::testing::ValuesIn(kBlows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SklTaskTest, AnAttackStartsTheAttackersAfterImagesInItsFirstFrame) {
    Gtsk* attack = Use(90);
    Frame();
    EXPECT_EQ(TaskCount(TASK_EFCT_ATTACK), 0) << "the init only";
    Frame();
    ASSERT_EQ(TaskCount(TASK_EFCT_ATTACK), 1);
    const Gtsk* rush = TaskFind(TASK_EFCT_ATTACK);
    EXPECT_EQ(rush->parent, Anchor());
    EXPECT_EQ(rush->param[2], kActor);
    EXPECT_EQ(rush->param[3], kFoe);
    EXPECT_EQ(TaskWork<AttackWork>(attack)->phase, ATTACK_WIND_UP);
}

// --- Sword -------------------------------------------------------------------

constexpr int32_t kSword = 5; // wind-up 8, 120 a frame, trail colour 3, blade 0, direction 0

TEST_F(SklTaskTest, ASwordHurtsOnlyItsOrderedTarget) {
    Strong(CHR_DMG_PHYSICAL);
    Foe().z = Actor().z + 288; // behind, in the arc the blade never sweeps
    Chr& other = Place(kFoe + 1, TEAM_ENEMY, Actor().x, Actor().z - 288);
    ASSERT_NE(Use(kSword), nullptr);
    Frame(80);
    EXPECT_EQ(Foe().dmg, 0);
    EXPECT_EQ(other.dmg, 0) << "the blade passed over a foe it was not ordered onto";
}

TEST_F(SklTaskTest, ASwordHitsOnlyWhileArmed) {
    Foe().z = Actor().z + 5000; // out of the way during the wind-up
    Gtsk* t = Use(kSword);
    Frame(); // the init
    SwordWork& w = *TaskWork<SwordWork>(t);
    // The foe on the test point of the start angle, 203 back and 203 to -x,
    // from the wind-up on.
    Foe().x = Actor().x - 203;
    Foe().z = Actor().z + 203;
    for (int frame = 0; frame < 40 && w.phase != SWORD_SWEEP; ++frame) {
        EXPECT_EQ(Foe().dmg, 0) << "not while winding up";
        Frame();
    }
    EXPECT_NE(Foe().dmg, 0) << "armed in the frame that ends the wind-up, at the start angle";
    const int32_t once = Foe().dmg;
    Frame(40); // it stays on the start point, which the blade has left
    EXPECT_EQ(Foe().dmg, once) << "at most once";
}

TEST_F(SklTaskTest, ASwordHoldingAtTheEndOfItsSweepHurtsNoOne) {
    Foe().z = Actor().z + 5000;
    Gtsk* t = Use(kSword);
    Frame();
    SwordWork& w = *TaskWork<SwordWork>(t);
    for (int frame = 0; frame < 60 && w.phase != SWORD_HOLD; ++frame) Frame();
    ASSERT_EQ(w.phase, SWORD_HOLD);
    // The end angle -1536 points 203 back and 203 to +x.
    Foe().x = Actor().x + 203;
    Foe().z = Actor().z + 203;
    Frame(20);
    EXPECT_EQ(Foe().dmg, 0);
    EXPECT_EQ(w.hit, SWORD_HIT_OFF);
}

TEST_F(SklTaskTest, AFallenActorsSwingStops) {
    Foe().z = Actor().z + 5000;
    Gtsk* t = Use(kSword);
    Frame(6);
    Actor().hp = 0;
    Frame();
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    Frame();
    EXPECT_EQ(TaskCount(TASK_SWORD), 0);
}

TEST_F(SklTaskTest, ASweepOfNoSpeedStillComesToItsEnd) {
    Gtsk* t = Make(SwordInit, TASK_SWORD, {{2, kActor}, {3, kFoe}, {4, kSword}, {11, 0}, {16, 2}});
    EXPECT_EQ(TaskWork<SwordWork>(t)->speed, 1);
    for (int frame = 0; frame < 1 + 2 + 3072 + 31; ++frame) { // the frames' tasks, undrawn
        OtReset(&g_ot, kOtSize);
        TaskRunAll();
    }
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
}

// The blade lies along its test point's direction in every frame of the swing.
TEST_F(SklTaskTest, TheBladeTurnsWithItsTestPoint) {
    for (int32_t yaw : {0, 1024, 3000}) {
        SCOPED_TRACE(yaw);
        TaskFlagChildren(Anchor(), kTaskEndRequest);
        Frame(2);
        Actor().yaw = yaw;
        Gtsk* t = Use(kSword);
        Frame();
        const SwordWork& w = *TaskWork<SwordWork>(t);
        for (int frame = 0; frame < 40; ++frame) {
            Frame();
            if (w.phase == SWORD_START) continue;
            const double a = -(w.angle[0] + yaw) * 2 * M_PI / 4096;
            const double tip_x = (w.blade.p[2].x + w.blade.p[3].x) / 2.0;
            const double tip_z = (w.blade.p[2].z + w.blade.p[3].z) / 2.0;
            EXPECT_NEAR(tip_x, 256 * std::sin(a), 2.0) << "frame " << frame;
            EXPECT_NEAR(tip_z, -256 * std::cos(a), 2.0) << "frame " << frame;
        }
    }
}

TEST_F(SklTaskTest, TheBladeLiesAtTheActorsFeetAndTheTrailInItsBand) {
    Foe().z = Actor().z + 5000;
    Gtsk* t = Use(24); // blade picture 4, trail colour 1
    Frame(2);
    const SwordWork& w = *TaskWork<SwordWork>(t);
    EXPECT_EQ(QueuedDepth(&w.blade_prim.head), kSwordBladeDepth);
    EXPECT_EQ(QueuedDepth(&w.trail_prim.head), efct_fixture::kAtDepth);
    EXPECT_EQ(w.blade_prim.head.tag & 0xffffffu, PrimTagOpaque(20));
    EXPECT_EQ(w.blade_prim.coord.tx, Actor().x - g_field_x);
    EXPECT_EQ(w.blade_prim.coord.ty, -64);
    EXPECT_EQ(w.blade_prim.coord.tz, Actor().z - g_field_z + 128);
    EXPECT_EQ(w.trail_prim.coord.tz, w.blade_prim.coord.tz);
    const uint8_t texels[4][2] = {{64, 96}, {80, 96}, {64, 128}, {80, 128}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w.blade.uv[k][0], texels[k][0]) << k;
        EXPECT_EQ(w.blade.uv[k][1], texels[k][1]) << k;
    }
    Actor().z = g_field_z + 4096; // out of sight
    Frame();
    EXPECT_EQ(QueuedDepth(&w.blade_prim.head), -1);
    EXPECT_EQ(QueuedDepth(&w.trail_prim.head), -1);
}

// The trail fans from the actor over the last 16 angles, in the trail's
// colour, bright at the blade and fading back.
TEST_F(SklTaskTest, TheTrailFadesBackFromTheBladeInItsColour) {
    for (int32_t dir : {0, 1}) {
        SCOPED_TRACE(dir);
        TaskFlagChildren(Anchor(), kTaskEndRequest);
        Frame(2);
        Gtsk* t =
            Make(SwordInit, TASK_SWORD,
                 {{1, dir}, {2, kActor}, {3, kFoe}, {4, kSword}, {11, 120}, {16, 2}, {18, 5}});
        const SwordWork& w = *TaskWork<SwordWork>(t);
        Frame(1 + 2 + 20); // 20 frames into the sweep
        ASSERT_EQ(w.phase, SWORD_SWEEP);
        for (int i = 0; i < kSwordTrailQuads; ++i) {
            const PrimG4& q = w.trail[i];
            const int32_t older = 238 - 17 * i, newer = older + 17;
            const bool last = dir == 1 && i == kSwordTrailQuads - 1;
            const int newest_corner = dir == 0 ? 3 : 2, oldest_corner = dir == 0 ? 2 : 3;
            EXPECT_EQ(q.c[newest_corner].a, last ? 0 : newer) << i;
            EXPECT_EQ(q.c[oldest_corner].a, last ? 0 : older) << i;
            EXPECT_EQ(q.c[newest_corner - 2].a, q.c[newest_corner].a) << i;
            EXPECT_EQ(q.c[oldest_corner - 2].a, q.c[oldest_corner].a) << i;
            for (const Rgba& c : q.c) {
                EXPECT_EQ(c.r, efct_rgb[5].r);
                EXPECT_EQ(c.g, efct_rgb[5].g);
                EXPECT_EQ(c.b, efct_rgb[5].b);
            }
            EXPECT_EQ(q.p[0].x, 0);
            EXPECT_EQ(q.p[1].z, 0);
            const double r = std::hypot(q.p[newest_corner].x, q.p[newest_corner].z);
            EXPECT_NEAR(r, 272, 2) << i;
        }
    }
}

TEST(EfctRgb, AnIndexOutsideTheTableReadsAsWhite) {
    for (int32_t index : {-1, 8, 1000}) {
        const Rgba c = EfctRgbColor(index, 7);
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 255);
        EXPECT_EQ(c.b, 255);
        EXPECT_EQ(c.a, 7);
    }
    const Rgba c = EfctRgbColor(3, 192);
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 255);
}

} // namespace
