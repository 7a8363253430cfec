// Trees, boards and the fountain: their lives and the fountain's drops and rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "engine/mem.h"
#include "engine/task.h"
#include "world/advertisement.h"
#include "world/fountain.h"
#include "world/tree.h"

namespace {

class SceneryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static uint8_t* arena = new (std::align_val_t{128}) uint8_t[kMemBufferSize];
        MemInit(arena);
        TaskInitPool();
        root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    }
    Gtsk* Make(TaskFn init, uint16_t kind, int32_t x, int32_t z) {
        Gtsk* t = TaskCreate(root, root, init, kind);
        t->param[1] = 0;
        t->param[5] = x;
        t->param[7] = z;
        TaskCall(t);
        return t;
    }
    Gtsk* root = nullptr;
};

TEST_F(SceneryTest, EachKindEndsOnItsEndRequest) {
    struct Kind {
        TaskFn init;
        uint16_t kind;
    };
    for (auto [init, kind] :
         {Kind{TreeInit, TASK_TREE}, Kind{AdvertisementInit, TASK_ADVERTISEMENT},
          Kind{FountainInit, TASK_FOUNTAIN}}) {
        Make(init, kind, 0, 768);
        TaskRunAll();
        ASSERT_EQ(TaskCount(kind), 1);
        TaskFlagKind(kind, kTaskEndRequest);
        TaskRunAll(); // sees the request
        EXPECT_EQ(TaskCount(kind), 1);
        TaskRunAll(); // removed
        EXPECT_EQ(TaskCount(kind), 0) << TaskKindName(kind);
    }
    EXPECT_EQ(MemCountUsed(), 1); // every work block went back
}

TEST_F(SceneryTest, BoardStandsThenBlinksAndIsGoneAfter2840Frames) {
    Make(AdvertisementInit, TASK_ADVERTISEMENT, 0, 0);
    for (int frame = 1; frame <= 2840; ++frame) {
        TaskRunAll();
        ASSERT_EQ(TaskCount(TASK_ADVERTISEMENT), 1) << "frame " << frame;
    }
    TaskRunAll();
    EXPECT_EQ(TaskCount(TASK_ADVERTISEMENT), 0);
}

class FountainTest : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        task = Make(FountainInit, TASK_FOUNTAIN, 0, 768);
    }
    FountainWork& W() { return *TaskWork<FountainWork>(task); }
    Gtsk* task = nullptr;
};

TEST_F(FountainTest, AtMostTwoDropsLeaveAFrameAndNoneOutlives384Frames) {
    int busy_peak = 0;
    for (int frame = 1; frame <= 1200; ++frame) {
        bool was_free[kFountainDrops];
        for (int i = 0; i < kFountainDrops; ++i) was_free[i] = W().drop[i].phase == 0;
        TaskRunAll();
        int launched = 0, busy = 0;
        for (int i = 0; i < kFountainDrops; ++i) {
            const FountainDrop& d = W().drop[i];
            if (d.phase == 0) continue;
            ++busy;
            ASSERT_LT(d.age, 384);
            if (was_free[i]) {
                ++launched;
                ASSERT_EQ(d.phase, 1);
                ASSERT_EQ(d.age, 0);
                ASSERT_EQ(d.y[25], -4096); // leaves the spout 16 units up
                ASSERT_EQ(d.x[25], 0);
                ASSERT_EQ(d.z[25], 768 * 256);
                ASSERT_LT(d.vy, -4096 + 1); // always upward
            }
        }
        ASSERT_LE(launched, 2) << "frame " << frame;
        busy_peak = std::max(busy, busy_peak);
    }
    EXPECT_GT(busy_peak, 150); // two a frame over a flight of about a hundred frames
}

TEST_F(FountainTest, LandingDropsSplashRingsThatWidenFrom16To87) {
    int max_radius = 0, live_peak = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        TaskRunAll();
        int live = 0;
        for (const FountainRing& r : W().ring) {
            if (r.phase == 0) continue;
            ++live;
            ASSERT_GE(r.radius, 16);
            ASSERT_LE(r.radius, 87);
            ASSERT_LE(r.age, 96);
            ASSERT_EQ(r.y, -2);
            max_radius = std::max(max_radius, r.radius);
        }
        live_peak = std::max(live, live_peak);
    }
    EXPECT_EQ(max_radius, 87);
    EXPECT_GT(live_peak, 0);
}

TEST_F(FountainTest, ALandingDropMakesNoRingWhenAllRingsAreLive) {
    // Run until a drop is about to land, then fill every ring slot.
    for (int frame = 0; frame < 400; ++frame) {
        bool landing = false;
        for (const FountainDrop& d : W().drop)
            landing = landing || (d.phase == 1 && d.y[0] + d.vy >= 0);
        if (landing) break;
        TaskRunAll();
    }
    for (FountainRing& r : W().ring) {
        r.phase = 1;
        r.age = 90;
        r.radius = 50;
    }
    TaskRunAll();
    for (const FountainRing& r : W().ring)
        EXPECT_EQ(r.age, 91); // no slot was reused for a new splash
}

} // namespace
