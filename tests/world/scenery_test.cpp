// Trees, boards and the fountain: their lives and the fountain's drops and rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "engine/mem.h"
#include "engine/task.h"
#include "tests/support/task_pool.h"
#include "tests/world/ot_probe.h"
#include "world/advertisement.h"
#include "world/field.h"
#include "world/fountain.h"
#include "world/tree.h"

namespace {

class SceneryTest : public ::testing::Test {
  protected:
    // The field starts first because scenery hangs its coordinates under g_field_coord. The
    // camera, g_field_x and g_field_z, is put at 0 so that world and camera-relative positions
    // agree until a test moves it.
    void SetUp() override {
        root = TestStartTaskPool();
        TaskCall(TaskCreate(root, root, FieldInit, TASK_FIELD));
        g_field_x = 0;
        g_field_z = 0;
    }
    // The reset comes before the tasks run, so a later look at the draw list finds only what this
    // frame queued.
    void Frame() {
        OtReset(&g_ot, kOtSize);
        TaskRunAll();
    }
    Gtsk* Make(TaskFn init, uint16_t kind, int32_t x, int32_t z) {
        // The parameters go in between creation and the TaskCall that runs the init function.
        // param[5] and param[7] are the world x and z, and param[1] is the variant of a tree.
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
    EXPECT_EQ(MemCountUsed(), 2); // every work block went back, the field's stays
}

// The first primitive of a task's work after its leading words.
const Prim3d& PrimOf(Gtsk* t, size_t offset) {
    // t->work is a handle that MemPtr turns into an address; the byte offset stands in for the
    // work type, so it has to follow any change to the words ahead of the primitive.
    return *reinterpret_cast<const Prim3d*>(static_cast<const uint8_t*>(MemPtr(t->work)) + offset);
}
// Five 4-byte words take 20 bytes, and 8-byte pointer alignment moves the primitive up to 24.
// Trees and boards share this layout.
constexpr size_t kBillboardPrim = 24; // after five words, pointer-aligned

struct TreeCase {
    const char* name;
    int32_t variant;
    int32_t z, camera_z;
    int u, v;
    int depth; // -1: not drawn
};

// With d = z - camera_z the depth is 251 - (d + 4096) / 32: d = 100 gives 251 - 131 = 120, and d =
// 3968 gives 251 - 252 = -1. A tree at d = -4096 would still work out to bucket 251, so its -1
// comes from a separate range limit. Pictures lie five to a row, 48 by 64 each: variant 7 is
// column 2 of row 1, so u = 96 and v = 64.
const TreeCase kTreeCases[] = {
    {"Variant0AtTheCamera", 0, 0, 0, 0, 0, 251 - 128},
    {"Variant7", 7, 0, 0, 96, 64, 123},
    {"Variant12", 12, 0, 0, 96, 128, 123},
    // Far north the depth falls below bucket 0 and the draw list drops it.
    {"LastDrawnNorth", 4, 3967, 0, 192, 0, 0},
    {"DepthBelowZeroNorth", 4, 3968, 0, 192, 0, -1},
    {"JustInsideSouth", 5, -4095, 0, 0, 64, 251},
    {"TooFarNorth", 1, 4096, 0, 48, 0, -1},
    {"TooFarSouth", 1, -6000, -1904, 48, 0, -1},
    {"FollowsTheCamera", 2, 1000, 900, 96, 0, 251 - 131},
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class TreeDrawTest : public SceneryTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TreeDrawTest, BillboardPictureAndDepthRule) {
    const TreeCase& tc = GetParam();
    // Make is not used here because it sets variant 0 and runs init at once; this test needs its
    // own variant in place first.
    Gtsk* t = TaskCreate(root, root, TreeInit, TASK_TREE);
    t->param[1] = tc.variant;
    t->param[5] = 300;
    t->param[7] = tc.z;
    g_field_x = 100;
    g_field_z = tc.camera_z;
    Frame(); // init
    Frame();
    const Prim3d& prim = PrimOf(t, kBillboardPrim);
    EXPECT_EQ(QueuedDepth(&prim.head), tc.depth);
    const PrimBill& b = *static_cast<const PrimBill*>(prim.elem);
    EXPECT_EQ(prim.n, 1);
    EXPECT_EQ(prim.coord.parent, g_field_coord);
    // World x 300 less camera x 100.
    EXPECT_EQ(prim.coord.tx, 200);
    EXPECT_EQ(prim.coord.tz, tc.z - tc.camera_z);
    // The mask drops the top byte, which holds the kind of primitive.
    EXPECT_EQ(prim.head.tag & 0xffffff, 0x1e01u);
    EXPECT_EQ(b.u, tc.u);
    EXPECT_EQ(b.v, tc.v);
    EXPECT_EQ(b.uw, 48);
    EXPECT_EQ(b.vh, 64);
    EXPECT_EQ(b.w, 512);
    EXPECT_EQ(b.h, 768);
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeDrawTest, ::testing::ValuesIn(kTreeCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Make has already run the init function, so frame 1 is the first frame of the board's life. In
// the last 240 frames the even ones show it, and it still exists on frame 2840 itself; the extra
// frame after the loop finds it gone.
TEST_F(SceneryTest, BoardStandsThenBlinksAndIsGoneAfter2840Frames) {
    Gtsk* board = Make(AdvertisementInit, TASK_ADVERTISEMENT, 0, 0);
    const Prim3d* prim = &PrimOf(board, kBillboardPrim);
    std::vector<int> shown;
    for (int frame = 1; frame <= 2840; ++frame) {
        Frame();
        ASSERT_EQ(TaskCount(TASK_ADVERTISEMENT), 1) << "frame " << frame;
        if (QueuedDepth(&prim->head) >= 0) shown.push_back(frame);
    }
    Frame();
    EXPECT_EQ(TaskCount(TASK_ADVERTISEMENT), 0);
    // Frames 1..2600, then every other frame of the 240 that follow.
    std::vector<int> expect;
    for (int f = 1; f <= 2600; ++f) expect.push_back(f);
    for (int f = 2602; f <= 2840; f += 2) expect.push_back(f);
    EXPECT_EQ(shown, expect);
    const PrimBill& b = *static_cast<const PrimBill*>(prim->elem);
    EXPECT_EQ(b.u, 0);
    EXPECT_EQ(b.v, 192);
    EXPECT_EQ(b.vh, 63);
    EXPECT_EQ(b.w, 256);
    EXPECT_EQ(b.h, 384);
}

class FountainTest : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        task = Make(FountainInit, TASK_FOUNTAIN, 0, 768);
    }
    // The work is looked up anew on each call, so no test keeps a pointer of its own to it.
    FountainWork& W() { return *TaskWork<FountainWork>(task); }
    Gtsk* task = nullptr;
};

TEST_F(FountainTest, TrailsThenRingsQueuedTogetherFromTheCamera) {
    // 120 frames give the first drops time to fly and land, so that live drops and live rings are
    // both there to check.
    for (int frame = 0; frame < 120; ++frame) Frame();
    // 253 - 4864 / 32 = 101, by the same rule as the trees but counted from 253.
    const int depth = 253 - (768 + 4096) / 32;
    EXPECT_EQ(Bucket(depth), (std::vector<const Prim*>{&W().rings.head, &W().trails.head}));
    EXPECT_EQ(W().trails.head.tag, static_cast<uint32_t>(PRIM_LN_3D) << 24 | 0x250003);
    EXPECT_EQ(W().rings.head.tag, static_cast<uint32_t>(PRIM_FT4_3D) << 24 | 0x251503);
    EXPECT_EQ(W().trails.n, 1024);
    EXPECT_EQ(W().rings.n, 256);
    for (int i = 0; i < kFountainDrops; ++i) {
        const FountainDrop& d = W().drop[i];
        for (int k = 0; k < 4; ++k) {
            const PrimLn& ln = W().line[i * 4 + k];
            // The line count is fixed at four per drop, so a free drop still owns its lines; alpha
            // 0 and a height of 0 keep them out of sight.
            if (d.phase == 0) {
                ASSERT_EQ(ln.c0.a, 0);
                ASSERT_EQ(ln.p0.y, 0);
                continue;
            }
            // Line k joins trail points 5k and 5k + 5, so the four lines cover points 0 to 20 and
            // get dimmer toward the tail: blue runs 255, 223, 191, 159. Points are held in 1/256
            // units, hence the division, and z is made relative to the camera.
            ASSERT_EQ(ln.c0.b, 255 - 32 * k);
            ASSERT_EQ(ln.c1.r, 80 - 16 * k);
            ASSERT_EQ(ln.p0.y, d.y[5 * k] / 256);
            ASSERT_EQ(ln.p1.z, d.z[5 * k + 5] / 256 - g_field_z);
        }
    }
    for (int i = 0; i < kFountainRings; ++i) {
        const FountainRing& r = W().ring[i];
        const PrimFt4& q = W().quad[i];
        if (r.phase == 0) {
            ASSERT_EQ(q.color.a, 0);
            continue;
        }
        // The fade starts at 385 - 4 * 64 = 129 and falls by 4 a frame to 1 at age 96, the oldest
        // age a ring reaches.
        ASSERT_EQ(q.color.a, r.age < 64 ? 128 : (385 - 4 * r.age) & 0xff);
        ASSERT_EQ(q.p[1].x - q.p[0].x, 2 * r.radius);
        ASSERT_EQ(q.p[0].z - q.p[2].z, 2 * r.radius);
    }
    // This puts the fountain at -4096 from the camera, the first distance that is no longer drawn.
    g_field_z = 768 + 4096; // the camera moves away: nothing of the fountain is drawn
    Frame();
    EXPECT_EQ(QueuedDepth(&W().trails.head), -1);
    EXPECT_EQ(QueuedDepth(&W().rings.head), -1);
}

TEST_F(FountainTest, AtMostTwoDropsLeaveAFrameAndNoneOutlives384Frames) {
    int busy_peak = 0;
    for (int frame = 1; frame <= 1200; ++frame) {
        bool was_free[kFountainDrops];
        // Taken before the step, because a launch shows only as a slot that was free before the
        // frame and is busy after it.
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
                // Point 0 is the drop's present place and point 25 the oldest, so on the launch
                // frame the tail still holds the spout. Height is negative upward: -4096 / 256 =
                // -16.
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
    // Reaching exactly 87 proves that at least one ring lived to its full width inside the 600
    // frames.
    EXPECT_EQ(max_radius, 87);
    EXPECT_GT(live_peak, 0);
}

TEST_F(FountainTest, ALandingDropMakesNoRingWhenAllRingsAreLive) {
    // Run until a drop is about to land, then fill every ring slot.
    for (int frame = 0; frame < 400; ++frame) {
        bool landing = false;
        // Looks one step ahead: height is negative in the air, so a sum of 0 or more means the
        // coming frame brings the drop to the ground. The loop stops before that frame, which is
        // then run with every ring taken.
        for (const FountainDrop& d : W().drop)
            landing = landing || (d.phase == 1 && d.y[0] + d.vy >= 0);
        if (landing) break;
        TaskRunAll();
    }
    for (FountainRing& r : W().ring) {
        r.phase = 1;
        // Below the last age of 96, so no ring runs out during the one frame that follows and
        // frees a slot for the splash.
        r.age = 90;
        r.radius = 50;
    }
    TaskRunAll();
    for (const FountainRing& r : W().ring)
        EXPECT_EQ(r.age, 91); // no slot was reused for a new splash
}

} // namespace
