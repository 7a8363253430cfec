// The spark burst and the spark column in the real frame: their life, how
// their particles start and move, following a unit, and their billboards.
#include "battle/efct_spark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/efct_spawn.h"
#include "tests/battle/pointer_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using pointer_fixture::kCamX;
using pointer_fixture::kCamZ;
using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::PointerTest;

// Runs the two spark effects frame by frame and checks their particles in SparkWork and the
// billboards built from them. A particle goes from SPARK_FREE to SPARK_LIVE to SPARK_SPENT and its
// slot is not used again, so several tests copy w.p before a Frame and compare the states on both
// sides of it. TaskCall runs the init before the first Frame, which keeps the frame numbers in the
// tests equal to w.frames. In all of them y grows downwards.
class SparkTest : public PointerTest {
  protected:
    static SparkWork& W(Gtsk* t) { return *TaskWork<SparkWork>(t); }
    // Spent sparks count too, so the number does not drop when sparks die, only if a slot were
    // freed again.
    static int Started(const SparkWork& w) {
        int n = 0;
        for (const SparkParticle& s : w.p) n += s.state != SPARK_FREE ? 1 : 0;
        return n;
    }
};

class SparkLife : public SparkTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SparkLife, SixtyFourSparksStartOverSixteenFramesAndTheEffectLives256) {
    const Vec3 at{kPx, 0, kPz};
    Gtsk* t = EfctSpawn(GetParam(), 0, &at);
    ASSERT_NE(t, nullptr);
    TaskCall(t);
    const SparkWork& w = W(t);
    for (int frame = 1; frame <= 256; ++frame) {
        // The count alone would miss a slot freed in the same frame in which another one starts;
        // comparing slot by slot finds it.
        SparkParticle before[kSparkCount];
        std::copy(std::begin(w.p), std::end(w.p), before);
        H().Frame();
        ASSERT_EQ(TaskCount(GetParam() == EFCT_SPAWN_BURST ? TASK_EFCT00 : TASK_EFCT01), 1);
        // Four sparks start in a frame: 4 after frame 1, 60 after frame 15, 64 after frame 16, and
        // no more from then on.
        ASSERT_EQ(Started(w), std::min(4 * frame, kSparkCount)) << "frame " << frame;
        for (int i = 0; i < kSparkCount; ++i)
            if (before[i].state != SPARK_FREE) { ASSERT_NE(w.p[i].state, SPARK_FREE) << "reused"; }
        ASSERT_EQ(w.frames, frame);
    }
    // The effect asks for its end in frame 256 itself and must be gone within two frames more.
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    H().Frame(2);
    EXPECT_EQ(TaskCount(TASK_EFCT00) + TaskCount(TASK_EFCT01), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SparkLife, ::testing::Values(EFCT_SPAWN_BURST, EFCT_SPAWN_COLUMN),
                         [](const auto& p) {
                             return p.param == EFCT_SPAWN_BURST ? "Burst" : "Column";
                         });

TEST_F(SparkTest, BurstSparksSpreadOutAndVanishAtOnceBelowTheGround) {
    const Vec3 at{kPx, 0, kPz};
    Gtsk* t = EfctSpawn(EFCT_SPAWN_BURST, 0, &at);
    TaskCall(t);
    const SparkWork& w = W(t);
    H().Frame();
    for (const SparkParticle& s : w.p) {
        // Only four sparks have started after one frame; the other slots are still free and have
        // no start values to check.
        if (s.state != SPARK_LIVE) continue;
        EXPECT_EQ(s.y, -16);
        EXPECT_EQ(s.size, 96);
        EXPECT_GE(s.vy, 1);
        EXPECT_LE(s.vy, 4);
        // The sideways speed is at most 6, compared as a square, 6 * 6 = 36, to do without a root.
        EXPECT_LE(s.vx * s.vx + s.vz * s.vz, 36);
    }
    int ground = 0;
    // The last four sparks start in frame 16 and each is gone before it reaches age 20, so frame
    // 40 is late enough for all 64 to have fallen.
    for (int frame = 2; frame <= 40; ++frame) {
        SparkParticle before[kSparkCount];
        std::copy(std::begin(w.p), std::end(w.p), before);
        H().Frame();
        for (int i = 0; i < kSparkCount; ++i) {
            const SparkParticle& s = w.p[i];
            if (s.state == SPARK_LIVE) {
                ASSERT_LE(s.y, 0) << "a live spark stays above the ground";
            }
            // The copy makes a spark count once, in the frame in which it turns from live to
            // spent, so the total reaches kSparkCount only if each of them did so.
            if (before[i].state == SPARK_LIVE && s.state == SPARK_SPENT) {
                ++ground;
                EXPECT_LT(s.age, 20) << "gone long before its 256 frames";
            }
        }
    }
    EXPECT_EQ(ground, kSparkCount);
    EXPECT_EQ(TaskCount(TASK_EFCT00), 1) << "the burst runs on with every spark spent";
}

TEST_F(SparkTest, BurstBillboardsFadeWithAgeOnTheSparkPage) {
    ASSERT_NE(AddField(), nullptr);
    const Vec3 at{kPx, 0, kPz};
    Gtsk* t = EfctSpawn(EFCT_SPAWN_BURST, 0, &at);
    TaskCall(t);
    const SparkWork& w = W(t);
    H().Frame(3);
    EXPECT_EQ(QueuedDepth(&w.prim.head), kSparkQueueDepth);
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_BILL_3D);
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 21u);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 1u);
    EXPECT_EQ(PrimSAlp(w.prim.head.tag), 5u);
    EXPECT_EQ(PrimDAlp(w.prim.head.tag), 2u);
    EXPECT_EQ(w.prim.coord.parent, g_field_coord);
    EXPECT_EQ(w.prim.coord.tx, kPx - kCamX);
    EXPECT_EQ(w.prim.coord.ty, -64);
    EXPECT_EQ(w.prim.coord.tz, kPz - kCamZ);
    // The prim takes the whole array, free and spent entries included, which is why those have to
    // be parked out of sight.
    EXPECT_EQ(w.prim.n, kSparkCount);
    for (int i = 0; i < kSparkCount; ++i) {
        const SparkParticle& s = w.p[i];
        const PrimBill& b = w.bill[i];
        EXPECT_EQ(b.w, s.size);
        EXPECT_EQ(b.u, 112);
        EXPECT_EQ(b.v, 0);
        EXPECT_EQ(b.uw, 16);
        if (s.state == SPARK_LIVE) {
            EXPECT_EQ(b.color.r, 220);
            // A spark of age 10 has alpha 215. Burst sparks are spent before age 20, so theirs
            // stays at 179 or above.
            EXPECT_EQ(b.color.a, 255 - 4 * s.age);
            EXPECT_EQ(b.p.x, s.x);
            EXPECT_EQ(b.p.y, s.y);
        } else {
            EXPECT_EQ(b.p.x, -24576) << "out of sight";
            EXPECT_EQ(b.p.z, -24576);
        }
    }
    // This is frame 203 of 256, long after the last spark is spent, and the prim must still be
    // queued.
    H().Frame(200);
    EXPECT_EQ(QueuedDepth(&w.prim.head), kSparkQueueDepth) << "queued in every frame";
}

TEST_F(SparkTest, AColumnOnAUnitRisesOnItsCircleAndFollowsIt) {
    ASSERT_NE(AddField(), nullptr);
    Chr& u = Place(8, TEAM_PLAYER, kPx, kPz);
    // Without a point the value is the index of the unit, here 8.
    Gtsk* t = EfctSpawn(EFCT_SPAWN_COLUMN, 8, nullptr);
    TaskCall(t);
    const SparkWork& w = W(t);
    EXPECT_EQ(w.follow, 1);
    H().Frame();
    for (const SparkParticle& s : w.p) {
        if (s.state != SPARK_LIVE) continue;
        EXPECT_NEAR(std::hypot(s.x, s.z), 64.0, 1.5);
        EXPECT_EQ(s.y, 0);
        // A negative vy rises, here by 4 to 7 units a frame.
        EXPECT_LE(s.vy, -4);
        EXPECT_GE(s.vy, -7);
    }
    for (int step = 0; step < 20; ++step) {
        SparkParticle before[kSparkCount];
        std::copy(std::begin(w.p), std::end(w.p), before);
        // The unit moves before the frame runs, so the column has to read its place in that same
        // frame; following one frame late would leave tx 16 short.
        u.x += 16;
        u.z -= 8;
        H().Frame();
        for (int i = 0; i < kSparkCount; ++i)
            if (before[i].state == SPARK_LIVE) { ASSERT_LT(w.p[i].y, before[i].y) << "rising"; }
        EXPECT_EQ(w.prim.coord.tx, u.x - kCamX);
        EXPECT_EQ(w.prim.coord.ty, 64);
        EXPECT_EQ(w.prim.coord.tz, u.z - kCamZ);
        EXPECT_EQ(QueuedDepth(&w.prim.head), kSparkQueueDepth);
    }
    u.z = kCamZ + 4096; // too far north to be drawn
    H().Frame();
    EXPECT_EQ(QueuedDepth(&w.prim.head), -1);
}

TEST_F(SparkTest, ABurstOnAUnitStaysWhereTheUnitWas) {
    ASSERT_NE(AddField(), nullptr);
    Chr& u = Place(8, TEAM_PLAYER, kPx, kPz);
    Gtsk* t = EfctSpawn(EFCT_SPAWN_BURST, 8, nullptr);
    TaskCall(t);
    EXPECT_EQ(W(t).follow, 0);
    // The unit moves after the init but before the first frame, so the burst must have taken its
    // place by the end of the init.
    u.x += 500;
    H().Frame();
    EXPECT_EQ(W(t).prim.coord.tx, kPx - kCamX);
}

} // namespace
