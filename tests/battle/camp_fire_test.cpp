// The camp fire: its flickering light stamped on the ground under it and put
// out however the fire ends, burning until the first frame of 05:00 and
// dying down after it, and its flame puffs.
#include "battle/camp_fire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/battle/efct_fixture.h"
#include "world/time.h"

namespace {

using namespace efct_fixture;

// The middle of a cell, near the camera: cell (16, 112).
constexpr int32_t kFireX = 128, kFireZ = kCamZ - 128;
// Cells are 256 units wide and column 16 starts at x 0, so x 128 is its middle. The cell's corners
// are columns 16 and 17 by rows 112 and 113.
constexpr int kFireColumn = 16, kFireRow = 112;

// Runs fires against a clock that the tests set and advance themselves, so dawn comes in a known
// frame. Starting at 23:00 keeps it away from tests that do not want it.
class CampFireTest : public EfctTest {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        SetClock(23, 0, 0);
    }
    static void SetClock(int32_t hour, int32_t minute, int32_t tick) {
        g_time = hour;
        g_minute = minute;
        g_second = tick;
    }
    // One tick of the calendar, as the clock task makes it every frame.
    static void Tick() {
        // Twelve ticks make a minute, and each early return stops the carry. From 23:59 tick 11
        // the next tick gives 0:00 tick 0.
        if (++g_second < 12) return;
        g_second = 0;
        if (++g_minute < 60) return;
        g_minute = 0;
        g_time = (g_time + 1) % 24;
    }
    // Params 5, 6 and 7 are the fire's position, with y at ground level.
    Gtsk* Fire(int32_t x = kFireX, int32_t z = kFireZ) {
        return Make(CampFireInit, TASK_CAMP_FIRE, {{5, x}, {6, 0}, {7, z}});
    }
    static const CampFireWork& W(Gtsk* t) { return *TaskWork<CampFireWork>(t); }
    // Corners with any added light.
    static int LitCorners() {
        // Scans the whole field, so light left behind or stamped in the wrong cell is counted as
        // well.
        int n = 0;
        for (int r = 0; r < kFieldCornerRows; ++r)
            for (int c = 0; c < kFieldCornerCols; ++c) {
                const Rgba& k = g_field_work->vcol_add[r][c];
                n += (k.r | k.g | k.b) != 0 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(CampFireTest, ItsLightFlickersOnTheFourCornersOfTheCellUnderIt) {
    Gtsk* t = Fire();
    for (int frame = 1; frame <= 16; ++frame) {
        Frame();
        // Red and green repeat every eight counts, blue every four. A count of 5 gives k 5 and j
        // 1, so the light is 230, 80, 72. Sixteen frames cover the pattern twice.
        const int k = W(t).count & 7, j = W(t).count & 3;
        const std::vector<int> warm = {200 + 6 * k, 4 * (15 + k), 80 - 8 * j};
        for (int dr = 0; dr <= 1; ++dr)
            for (int dc = 0; dc <= 1; ++dc)
                ASSERT_EQ(Light(kFireRow + dr, kFireColumn + dc), warm) << "frame " << frame;
        ASSERT_EQ(LitCorners(), 4);
    }
}

struct FootprintCase {
    const char* name;
    int32_t x, z;
    int corners;
};

void PrintTo(const FootprintCase& c, std::ostream* os) { *os << c.name; }

// A fire inside one cell lights its 2 by 2 corners. On an edge it lights two cells, or 2 by 3
// corners, and on a cell corner four cells, or 3 by 3. At x 255 the edge at 256 is one unit away,
// which already counts.
const std::vector<FootprintCase> kFootprintCases = {
    {"InTheMiddleOfACell", kFireX, kFireZ, 4}, {"OnAnEdgeRunningNorth", 0, kFireZ, 6},
    {"OnAnEdgeRunningEast", kFireX, kCamZ, 6}, {"OnACellCorner", 0, kCamZ, 9},
    {"WithinAUnitOfAnEdge", 255, kFireZ, 6},
};

class CampFireFootprint : public CampFireTest,
                          public ::testing::WithParamInterface<FootprintCase> {};

TEST_P(CampFireFootprint, LightsTheCellsWithinAUnitOfTheFire) {
    const FootprintCase& c = GetParam();
    Fire(c.x, c.z);
    Frame();
    EXPECT_EQ(LitCorners(), c.corners);
}

INSTANTIATE_TEST_SUITE_P(Cases, CampFireFootprint, ::testing::ValuesIn(kFootprintCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CampFireTest, BurnsThroughTheMorningUntilTheFirstFrameOfFiveThenDiesDown) {
    SetClock(4, 58, 0);
    Gtsk* t = Fire();
    int frame = 0, dying_from = 0;
    while (frame < 200) {
        ++frame;
        // Read before the frame, since the tick comes after it: this is the time the fire itself
        // sees.
        const bool at_five = g_time == 5 && g_minute == 0 && g_second == 0;
        Frame();
        if (TaskCount(TASK_CAMP_FIRE) == 0) break;
        if (W(t).state == CAMP_FIRE_DYING && dying_from == 0) {
            dying_from = frame;
            EXPECT_TRUE(at_five) << "at 05:00 tick 0 only";
        }
        if (dying_from == 0) { ASSERT_FALSE(at_five); }
        // The fire asks for its own end in its last drawing and is removed a frame later. The
        // light must already be out in that last drawing.
        const bool last = (t->flag & kTaskEndRequest) != 0;
        ASSERT_EQ(LitCorners(), last ? 0 : 4) << "lit until its last drawing, frame " << frame;
        Tick();
    }
    EXPECT_EQ(dying_from, 12 * 2 + 1) << "two game minutes of 12 frames, then the first of 05:00";
    EXPECT_EQ(frame, dying_from + kCampFireDyingFrames + 1) << "64 frames, then removed";
    EXPECT_EQ(LitCorners(), 0) << "its light goes out with it";
}

// Dying starts on the exact tick 0 of 05:00, not on any later time. A fire lit one tick after has
// missed it and burns through all 200 frames.
TEST_F(CampFireTest, LitJustAfterFiveItBurnsOn) {
    SetClock(5, 0, 1);
    Gtsk* t = Fire();
    for (int frame = 1; frame <= 200; ++frame) {
        Frame();
        Tick();
    }
    EXPECT_EQ(W(t).state, CAMP_FIRE_BURNING);
    EXPECT_EQ(TaskCount(TASK_CAMP_FIRE), 1);
}

TEST_F(CampFireTest, AFireEndedEarlyStillPutsOutItsLight) {
    Fire();
    // Eight cells away, so the two fires share no corner and light eight in all.
    Fire(kFireX + 2048, kFireZ);
    Frame(10);
    ASSERT_EQ(LitCorners(), 8);
    // Ends the fires from outside, without the dying state. The next frame is their last drawing
    // and clears the light; the one after removes them.
    TaskFlagChildren(Anchor(), kTaskEndRequest); // the battle's end
    Frame();
    EXPECT_EQ(LitCorners(), 0) << "after its last drawing";
    Frame();
    EXPECT_EQ(TaskCount(TASK_CAMP_FIRE), 0);
}

TEST_F(CampFireTest, AFlameStartsEveryOtherFrameAndNoneWhileItDiesDown) {
    Gtsk* t = Fire();
    const CampFireWork& w = W(t);
    int started = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        // Copied before the frame so that a flame started in it can be told from one already
        // alive.
        const std::vector<Flame> before(std::begin(w.flame), std::end(w.flame));
        // Shows 05:00 tick 0 to frame 150 alone, then moves on, so the fire starts to die in
        // exactly that frame.
        if (frame == 150) SetClock(5, 0, 0);
        Frame();
        if (frame == 150) SetClock(5, 0, 1);
        int new_flames = 0, live = 0;
        for (int i = 0; i < kFlameCount; ++i) {
            const Flame& f = w.flame[i];
            const PrimBill& b = w.bill[i];
            if (f.state == FLAME_FREE) {
                ASSERT_EQ(b.color.a, 0);
                ASSERT_EQ(b.uw, 4);
                ASSERT_EQ(b.vh, 4);
                continue;
            }
            ++live;
            const bool is_new = before[static_cast<size_t>(i)].state == FLAME_FREE;
            new_flames += is_new ? 1 : 0;
            if (is_new) {
                // Started and moved once this frame.
                ASSERT_EQ(f.age, 1);
                ASSERT_EQ(f.size, 191);
            }
            ASSERT_EQ(b.color.r, 240);
            ASSERT_EQ(b.color.g, 192 - 2 * f.age);
            ASSERT_EQ(b.color.b, 32);
            ASSERT_EQ(b.color.a, 255);
            ASSERT_EQ(b.w, f.size / 2);
            ASSERT_EQ(b.h, f.size);
            // The picture changes every two frames and lies in a sheet of 32-pixel squares, eight
            // to a row. Frame 20 is picture 10, at u 64 and v 32.
            ASSERT_EQ(b.u, f.frame / 2 % 8 * 32);
            ASSERT_EQ(b.v, f.frame / 2 / 8 * 32);
            // Flames keep their position in 1/256 units for smooth motion; the billboard takes
            // whole units.
            ASSERT_EQ(b.p, (Vec3{f.x / 256, f.y / 256, f.z / 256}));
            ASSERT_LE(f.y, 32 * 256) << "rising";
        }
        // Starts fall on odd frames, the last at 149, which makes 75.
        const bool may_start = frame % 2 == 1 && frame < 150;
        ASSERT_EQ(new_flames, may_start ? 1 : 0) << "frame " << frame;
        started += new_flames;
        ASSERT_LE(live, kFlameCount);
    }
    EXPECT_EQ(started, 75) << "slots are used again once their flame is out";
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 22u);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 1u);
}

} // namespace
