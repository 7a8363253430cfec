// The bursts of a dying enemy: the bounce of a falling piece, the point
// explosion's fragments and the line explosion's sparks with their trails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/efct_burst.h"
#include "battle/line_explosion.h"
#include "battle/point_explosion.h"
#include "tests/battle/efct_fixture.h"

namespace {

using namespace efct_fixture;

struct FallCase {
    const char* name;
    int32_t y, vx, vy, vz;     // before the frame
    int32_t y1, vx1, vy1, vz1; // after it
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

// The move uses the speed from before the frame, then gravity adds 32: -5000 - 2048 = -7048, and
// -2048 becomes -2016. Reaching exactly 0 counts as landing, while -1 is still in the air. A
// bounce keeps two thirds of all three speeds, rounded toward zero, so 3 becomes 2. A piece at
// rest gains 32 and turns it into -21.
const std::vector<FallCase> kFallCases = {
    {"InTheAirItFalls", -5000, 300, -2048, -90, -7048, 300, -2016, -90},
    // 280 downward after this frame's gravity: a rebound of two thirds.
    {"LandingAt280ReboundsWith186", -100, 300, 248, -300, 0, 200, -186, -200},
    {"TouchingTheGroundBounces", -248, 3, 248, 0, 0, 2, -186, 0},
    {"JustAboveTheGroundFalls", -249, 3, 248, 0, -1, 3, 280, 0},
    {"ARestingPieceStaysDown", 0, 0, 0, 0, 0, 0, -21, 0},
};

// The rule works on plain numbers, so it needs no task, unit or game frame.
class BurstFallRule : public ::testing::TestWithParam<FallCase> {};

TEST_P(BurstFallRule, MovesFallsAndBouncesOnTheGround) {
    const FallCase& c = GetParam();
    int32_t x = 1000, y = c.y, z = -1000, vx = c.vx, vy = c.vy, vz = c.vz;
    // All six values are changed in place, which is why the case's own numbers are copied first.
    BurstFall(x, y, z, vx, vy, vz);
    // Even in a landing frame the sideways move uses the full old speed: 300 gives 1300, and the
    // slower 200 counts only from the next frame.
    EXPECT_EQ(x, 1000 + c.vx);
    EXPECT_EQ(z, -1000 + c.vz);
    EXPECT_EQ(y, c.y1);
    EXPECT_EQ(vx, c.vx1);
    EXPECT_EQ(vy, c.vy1);
    EXPECT_EQ(vz, c.vz1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BurstFallRule, ::testing::ValuesIn(kFallCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EfctTest, SixteenFragmentsLeaveInFourFramesBounceAndNoneStartsAgain) {
    // The top byte is not the colour's.
    Gtsk* t = Make(PointExplosionInit, TASK_POINT_EXPLOSION,
                   {{5, kAtX}, {6, -16}, {7, kAtZ}, {20, 0x7f4060f0}});
    const PointExplosionWork& w = *TaskWork<PointExplosionWork>(t);
    std::vector<int> live_by_frame;
    int bounces = 0;
    for (int frame = 1; frame <= 320; ++frame) {
        std::vector<int32_t> vy_before;
        // Saved before the frame, because a bounce turns the downward speed upward within the same
        // frame and leaves no other trace of the fall.
        for (const Fragment& f : w.fragment) vy_before.push_back(f.vy);
        Frame();
        ASSERT_EQ(QueuedDepth(&w.prim.head), kAtDepth);
        int live = 0;
        for (int i = 0; i < kFragmentCount; ++i) {
            const Fragment& f = w.fragment[i];
            const PrimPt& p = w.pt[i];
            if (f.state != BURST_PIECE_LIVE) {
                ASSERT_EQ(p.color.a, 0);
                ASSERT_EQ(p.p, kEfctOutOfSight) << "an opaque point shows even at alpha 0";
                continue;
            }
            ++live;
            // On the ground now and moving down before: this fragment landed in this frame.
            bounces += f.y == 0 && vy_before[static_cast<size_t>(i)] > 0 ? 1 : 0;
            ASSERT_LE(f.y, 0);
            // The colour word is read from its lowest byte up: 0x7f4060f0 gives red f0, green 60
            // and blue 40. Alpha is 255 whatever the top byte holds.
            ASSERT_EQ(p.color.r, 0xf0);
            ASSERT_EQ(p.color.g, 0x60);
            ASSERT_EQ(p.color.b, 0x40);
            ASSERT_EQ(p.color.a, 255);
            // Fragments keep world positions in 256ths of a unit, so slow speeds are not lost.
            // Each point takes off the camera itself, and so the primitive's own coordinate stays
            // at 0.
            ASSERT_EQ(p.p, (Vec3{f.x / 256 - kCamX, f.y / 256, f.z / 256 - kCamZ}));
        }
        live_by_frame.push_back(live);
    }
    for (int frame = 1; frame <= 320; ++frame) {
        // Four fragments start in each of the first four frames and each lives 256 frames. The
        // middle formula exceeds 16 until frame 256 and is cut by the min below; frame 257 gives
        // 12 and frame 260 gives 0.
        const int expected = frame <= 4 ? 4 * frame : frame <= 256 + 4 ? 16 - 4 * (frame - 256) : 0;
        EXPECT_EQ(live_by_frame[static_cast<size_t>(frame - 1)], std::min(expected, 16))
            << "frame " << frame;
    }
    EXPECT_GT(bounces, 16) << "each fragment bounces, most of them more than once";
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_PT_3D);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 0u) << "opaque";
    EXPECT_EQ(w.prim.coord.tx, 0);
    EXPECT_EQ(w.prim.coord.tz, 0);
}

TEST_F(EfctTest, AFragmentStartsAtThePointTwoHundredAndFiftySixthsUp) {
    Gtsk* t = Make(PointExplosionInit, TASK_POINT_EXPLOSION, {{5, kAtX}, {7, kAtZ}, {20, 0}});
    Frame();
    // The first frame starts exactly four fragments and does not move them yet, so their starting
    // values can be read directly.
    for (int i = 0; i < 4; ++i) {
        const Fragment& f = TaskWork<PointExplosionWork>(t)->fragment[i];
        EXPECT_EQ(f.x, 256 * kAtX);
        EXPECT_EQ(f.z, 256 * kAtZ);
        // In 256ths, this is 8 units above the ground, and the upward speed is also 8 units a
        // frame. Sideways speeds stay within 4 units a frame.
        EXPECT_EQ(f.y, -2048);
        EXPECT_EQ(f.vy, -2048);
        EXPECT_GE(f.vx, -1024);
        EXPECT_LT(f.vx, 1024);
        EXPECT_GE(f.vz, -1024);
        EXPECT_LT(f.vz, 1024);
    }
}

TEST_F(EfctTest, OneSparkAFrameTrailsItsPathAndNoneStartsAgain) {
    Gtsk* t = Make(LineExplosionInit, TASK_LINE_EXPLOSION, {{5, kAtX}, {6, -16}, {7, kAtZ}});
    const LineExplosionWork& w = *TaskWork<LineExplosionWork>(t);
    std::vector<int> live_by_frame;
    for (int frame = 1; frame <= 320; ++frame) {
        // A copy of every spark, since the frame overwrites the trails that the checks below
        // compare with.
        const std::vector<LineSpark> before(std::begin(w.spark), std::end(w.spark));
        Frame();
        ASSERT_EQ(QueuedDepth(&w.prim.head), kAtDepth);
        int live = 0;
        for (int i = 0; i < kLineSparkCount; ++i) {
            const LineSpark& s = w.spark[i];
            const LineSpark& b = before[static_cast<size_t>(i)];
            if (s.state != BURST_PIECE_LIVE) {
                for (int seg = 0; seg < kLineSegments; ++seg) {
                    const PrimLn& l = w.line[i * kLineSegments + seg];
                    // The values are joined with or, so the result is 0 only if each one is 0.
                    ASSERT_EQ(l.c0.a | l.c1.a | l.c0.r, 0);
                    ASSERT_EQ(l.p0, (Vec3{0, 0, 0}));
                }
                continue;
            }
            ++live;
            if (b.state != BURST_PIECE_LIVE) { // started this frame
                // A new spark has its whole trail on the starting point. Otherwise its lines would
                // stretch from wherever the points were before.
                for (int k = 0; k < kLineTrailPoints; ++k) {
                    ASSERT_EQ(s.x[k], 256 * kAtX);
                    ASSERT_EQ(s.y[k], -2048);
                    ASSERT_EQ(s.z[k], 256 * kAtZ);
                }
            } else {
                // Point 0 is the newest. Each frame moves every position one place down the trail,
                // so point k is where the spark was k frames ago.
                for (int k = 1; k < kLineTrailPoints; ++k) {
                    ASSERT_EQ(s.x[k], b.x[k - 1]);
                    ASSERT_EQ(s.y[k], b.y[k - 1]);
                    ASSERT_EQ(s.z[k], b.z[k - 1]);
                }
            }
            for (int seg = 0; seg < kLineSegments; ++seg) {
                const PrimLn& l = w.line[i * kLineSegments + seg];
                const auto at = [&](int k) {
                    return Vec3{s.x[k] / 256 - kCamX, s.y[k] / 256, s.z[k] / 256 - kCamZ};
                };
                // A segment covers five frames of flight and starts on the point where the one
                // before it ends: segment 1 joins points 5 and 10.
                ASSERT_EQ(l.p0, at(5 * seg));
                ASSERT_EQ(l.p1, at(5 * seg + 5));
            }
        }
        live_by_frame.push_back(live);
    }
    for (int frame = 1; frame <= 320; ++frame) {
        // One spark starts in each of the first 16 frames and lives 256, so they also leave one by
        // one: 15 are live in frame 257 and none from frame 272.
        const int expected = frame <= 16    ? frame
                             : frame <= 256 ? 16
                                            : std::max(0, 16 - (frame - 256));
        EXPECT_EQ(live_by_frame[static_cast<size_t>(frame - 1)], expected) << "frame " << frame;
    }
}

TEST_F(EfctTest, ASparksTrailDarkensFromRedTowardItsTail) {
    Gtsk* t = Make(LineExplosionInit, TASK_LINE_EXPLOSION, {{5, kAtX}, {7, kAtZ}});
    Frame();
    const LineExplosionWork& w = *TaskWork<LineExplosionWork>(t);
    // Each row is one segment, its start colour and then its end colour. Red falls by 32 and green
    // and blue by 16 per segment, and each row starts with the colour the last one ended on, so no
    // step shows along the trail.
    const std::vector<std::vector<int>> expected = {
        {255, 96, 96, 223, 80, 80},
        {223, 80, 80, 191, 64, 64},
        {191, 64, 64, 159, 48, 48},
        {159, 48, 48, 127, 32, 32},
    };
    for (int seg = 0; seg < kLineSegments; ++seg) {
        // The first frame starts only spark 0, whose lines come first in the array.
        const PrimLn& l = w.line[seg];
        EXPECT_EQ((std::vector<int>{l.c0.r, l.c0.g, l.c0.b, l.c1.r, l.c1.g, l.c1.b}),
                  expected[static_cast<size_t>(seg)])
            << "segment " << seg;
        EXPECT_EQ(l.c0.a, 255);
        EXPECT_EQ(l.c1.a, 255);
    }
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_LN_3D);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 1u);
    EXPECT_EQ(PrimDAlp(w.prim.head.tag), uint32_t{GFX_BLEND_ONE});
}

} // namespace
