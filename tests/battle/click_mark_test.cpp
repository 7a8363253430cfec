// The click marker: its lifetime, following its unit, and ending with the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/battle/pointer_fixture.h"

namespace {

using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::PointerTest;

// A marker as the pointer leaves it: behind the anchor, owned by it, its
// init run at once.
Gtsk* Mark(Gtsk* anchor, int32_t type, int32_t follow, int32_t unit, int32_t x, int32_t z) {
    Gtsk* t = TaskCreate(anchor, anchor, ClickMarkInit, TASK_CLICK_MARK);
    t->param[0] = type;
    t->param[1] = follow;
    t->param[3] = unit;
    t->param[5] = x;
    t->param[7] = z;
    TaskCall(t);
    return t;
}

TEST_F(PointerTest, AMarkerRunsThirtyOneFramesThenEnds) {
    Gtsk* t = Mark(Anchor(), 0, 0, kChrNone, kPx, kPz);
    std::vector<int32_t> counts;
    for (int i = 0; i < 31; ++i) {
        H().Frame();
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

const std::vector<FollowCase> kFollowCases = {
    {"AnActMarkerOnAUnitFollowsIt", 1, 8, true},
    {"AMarkerOnAPointStays", 0, 8, false},
    {"AMarkerNamingNoUnitStays", 1, kChrNone, false},
};

class ClickMarkFollow : public PointerTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ClickMarkFollow, TakesTheUnitsPositionEveryFrame) {
    const FollowCase& c = GetParam();
    Chr& enemy = Place(8, 2, kPx, kPz);
    Gtsk* t = Mark(Anchor(), 1, c.follow, c.unit, kPx, kPz);
    const ClickMarkWork& w = *TaskWork<ClickMarkWork>(t);
    for (int step = 1; step <= 3; ++step) {
        enemy.x += 40;
        enemy.z -= 24;
        H().Frame();
        EXPECT_EQ(w.x, c.moves ? enemy.x : kPx) << "frame " << step;
        EXPECT_EQ(w.z, c.moves ? enemy.z : kPz) << "frame " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickMarkFollow, ::testing::ValuesIn(kFollowCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PointerTest, MarkersEndWithTheirAnchorsChildren) {
    Mark(Anchor(), 0, 0, kChrNone, kPx, kPz);
    Mark(Anchor(), 1, 0, kChrNone, kPx, kPz);
    H().Frame(3);
    TaskFlagChildren(Anchor(), kTaskEndRequest);
    H().Frame(2);
    EXPECT_EQ(TaskCount(TASK_CLICK_MARK), 0);
}

} // namespace
