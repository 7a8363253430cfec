// The click marker: its lifetime, following its unit, ending with the scene,
// and its animated billboard under the field objects' depth rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ot.h"
#include "tests/battle/pointer_fixture.h"

namespace {

using pointer_fixture::kCamX;
using pointer_fixture::kCamZ;
using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::PointerTest;

// A marker as the pointer leaves it: behind the anchor, owned by it, its
// init run at once.
Gtsk* Mark(Gtsk* anchor, int32_t type, int32_t follow, int32_t unit, int32_t x, int32_t z) {
    // Creating the task does not run its init. The parameter words are filled in first, so that
    // TaskCall hands them over complete.
    Gtsk* t = TaskCreate(anchor, anchor, ClickMarkInit, TASK_CLICK_MARK);
    t->param[0] = type;
    t->param[1] = follow;
    t->param[3] = unit;
    t->param[5] = x;
    t->param[7] = z;
    TaskCall(t);
    return t;
}

// The count is 1 after the first frame and 31 after the last. The end request is set in that 31st
// frame while the task still exists, and the task is gone within two more.
TEST_F(PointerTest, AMarkerRunsThirtyOneFramesThenEnds) {
    Gtsk* t = Mark(Anchor(), CLICK_MARK_WALK, 0, kChrNone, kPx, kPz);
    std::vector<int32_t> counts;
    for (int i = 0; i < 31; ++i) {
        H().Frame();
        // This must stop the test, since the work read on the next line belongs to the task and is
        // valid only while it lives.
        ASSERT_EQ(TaskCount(TASK_CLICK_MARK), 1) << "frame " << i + 1;
        counts.push_back(TaskWork<ClickMarkWork>(t)->cnt);
    }
    std::vector<int32_t> expected;
    for (int32_t n = 1; n <= 31; ++n) expected.push_back(n);
    EXPECT_EQ(counts, expected);
    EXPECT_NE(t->flag & kTaskEndRequest, 0u) << "it asks to end in its 31st frame";
    H().Frame(2);
    EXPECT_EQ(TaskCount(TASK_CLICK_MARK), 0);
}

struct FollowCase {
    const char* name;
    int32_t follow;
    int32_t unit;
    bool moves; // whether the marker goes where the unit goes
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

// Following takes both the flag and a real unit. kChrNone is no record, so the marker must keep
// its own point and not read a position through it.
const std::vector<FollowCase> kFollowCases = {
    {"AnActMarkerOnAUnitFollowsIt", 1, 8, true},
    {"AMarkerOnAPointStays", 0, 8, false},
    {"AMarkerNamingNoUnitStays", 1, kChrNone, false},
};

class ClickMarkFollow : public PointerTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ClickMarkFollow, TakesTheUnitsPositionEveryFrame) {
    const FollowCase& c = GetParam();
    Chr& enemy = Place(8, TEAM_ENEMY, kPx, kPz);
    Gtsk* t = Mark(Anchor(), CLICK_MARK_ACT, c.follow, c.unit, kPx, kPz);
    const ClickMarkWork& w = *TaskWork<ClickMarkWork>(t);
    for (int step = 1; step <= 3; ++step) {
        // The unit moves before the frame runs, so the marker must show the position of the same
        // frame, not lag one behind.
        enemy.x += 40;
        enemy.z -= 24;
        H().Frame();
        EXPECT_EQ(w.x, c.moves ? enemy.x : kPx) << "frame " << step;
        EXPECT_EQ(w.z, c.moves ? enemy.z : kPz) << "frame " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickMarkFollow, ::testing::ValuesIn(kFollowCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Five frames in all is far short of the marker's own lifetime, so it is the end request passed to
// the anchor's children that removes both.
TEST_F(PointerTest, MarkersEndWithTheirAnchorsChildren) {
    Mark(Anchor(), CLICK_MARK_WALK, 0, kChrNone, kPx, kPz);
    Mark(Anchor(), CLICK_MARK_ACT, 0, kChrNone, kPx, kPz);
    H().Frame(3);
    TaskFlagChildren(Anchor(), kTaskEndRequest);
    H().Frame(2);
    EXPECT_EQ(TaskCount(TASK_CLICK_MARK), 0);
}

// The bucket a primitive is queued in this frame, or -1.
int QueuedDepth(const Prim* prim) {
    for (int d = 0; d + 1 < kOtSize; ++d) {
        for (const Prim* p = g_ot.head[d].next; p != &g_ot.head[d + 1]; p = p->next) {
            if (p == prim) return d;
        }
    }
    return -1;
}

class ClickMarkPicture : public PointerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ClickMarkPicture, AnimatesSixteenCellsInItsRow) {
    const int32_t type = GetParam();
    ASSERT_NE(AddField(), nullptr);
    ASSERT_NE(g_field_coord, nullptr);
    Gtsk* t = Mark(Anchor(), type, 0, kChrNone, kPx, kPz);
    const ClickMarkWork& w = *TaskWork<ClickMarkWork>(t);
    std::vector<int> cells;
    for (int frame = 1; frame <= 31; ++frame) {
        H().Frame();
        // 520 north of the camera: 251 - (520 + 4096) / 32.
        ASSERT_EQ(QueuedDepth(&w.prim.head), 107) << "frame " << frame;
        // Cells are 16 wide in u. The count is halved, so frame 1 shows cell 0, frames 2 and 3
        // show cell 1, and frame 31 shows cell 15.
        cells.push_back(w.bill.u / 16);
    }
    std::vector<int> expected;
    for (int n = 1; n <= 31; ++n) expected.push_back(n / 2);
    EXPECT_EQ(cells, expected);

    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_BILL_3D);
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 27u);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 0u);
    EXPECT_EQ(w.prim.coord.parent, g_field_coord);
    EXPECT_EQ(w.prim.coord.tx, kPx - kCamX);
    // Smaller y is higher up, so -176 stands above -16.
    EXPECT_EQ(w.prim.coord.ty, type == CLICK_MARK_WALK ? -16 : -176)
        << "the act marker hangs higher";
    EXPECT_EQ(w.prim.coord.tz, kPz - kCamZ);
    EXPECT_EQ(w.prim.n, 1);
    // The primitive points at a billboard inside the same work, so both live exactly as long as
    // the task.
    EXPECT_EQ(w.prim.elem, &w.bill);
    // The type picks the texture row, and the two rows lie one cell of 16 apart.
    EXPECT_EQ(w.bill.v, type == CLICK_MARK_WALK ? 224 : 240);
    EXPECT_EQ(w.bill.w, 192);
    EXPECT_EQ(w.bill.h, 192);
    EXPECT_EQ(w.bill.uw, 15);
    EXPECT_EQ(w.bill.vh, 15);
    EXPECT_EQ(w.bill.color.a, 255);

    H().Frame();
    // Only the address is compared here, so it does not matter whether the task has ended by now.
    EXPECT_EQ(QueuedDepth(&w.prim.head), -1) << "drawn in 31 frames only";
}

INSTANTIATE_TEST_SUITE_P(Types, ClickMarkPicture,
                         ::testing::Values(CLICK_MARK_WALK, CLICK_MARK_ACT),
                         [](const auto& p) { return p.param == CLICK_MARK_WALK ? "Walk" : "Act"; });

struct DepthCase {
    const char* name;
    int32_t dz; // north of the camera
    int depth;  // -1: not queued
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

// With 251 - (dz + 4096) / 32, -4095 gives 251, 0 gives 123 and 3935 gives 1. At 3968 the result
// is -1, so nothing is queued, and both 4096 limits are themselves outside.
const std::vector<DepthCase> kDepthCases = {
    {"FarSouthIsNotDrawn", -4096, -1},  {"JustInsideTheSouth", -4095, 251},
    {"SouthOfTheCamera", -100, 127},    {"AtTheCamera", 0, 123},
    {"TheLastDrawnBandNorth", 3935, 1}, {"NorthBandsPastBucketZeroDrop", 3968, -1},
    {"FarNorthIsNotDrawn", 4096, -1},
};

class ClickMarkDepth : public PointerTest, public ::testing::WithParamInterface<DepthCase> {};

// Only z changes between the cases. Markers farther south get a higher bucket, and one frame is
// enough to queue them.
TEST_P(ClickMarkDepth, NearerMarkersDrawOverFartherOnes) {
    const DepthCase& c = GetParam();
    ASSERT_NE(AddField(), nullptr);
    Gtsk* t = Mark(Anchor(), CLICK_MARK_WALK, 0, kChrNone, kPx, kCamZ + c.dz);
    H().Frame();
    EXPECT_EQ(QueuedDepth(&TaskWork<ClickMarkWork>(t)->prim.head), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickMarkDepth, ::testing::ValuesIn(kDepthCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
