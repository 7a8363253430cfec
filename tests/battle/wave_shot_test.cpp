// The weaving shot: its straight flight at where the target stood, the weave
// around that line, the ribbon of its recent weave, when it can hit (its
// offset point within 256 along both axes, never in the first 10 frames of
// either state, once only) and its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "battle/wave_shot.h"
#include "engine/math.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "tests/battle/efct_fixture.h"
#include "world/chr_find.h"

namespace {

using namespace efct_fixture;

constexpr int kUser = 5, kTarget = 9;
constexpr int32_t kSkill = 40;
// Tests put the target here when the shot must run its course without a hit.
constexpr int32_t kFar = 30000; // out of any reach

class WaveShotTest : public EfctTest {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        Place(kUser, TEAM_PLAYER, kAtX, kAtZ);
    }
    // Params 2 and 3 are the user and target ids, 4 the skill, 11 the speed, 18 and 19 the colour
    // and shade. The aim is taken as the shot is made, so the target has to be placed before this
    // call.
    Gtsk* Shot(int32_t colour = 0, int32_t shade = 0) {
        return Make(WaveShotInit, TASK_WAVE_SHOT,
                    {{2, kUser}, {3, kTarget}, {4, kSkill}, {11, 8}, {18, colour}, {19, shade}});
    }
    static WaveShotWork& W(Gtsk* t) { return *TaskWork<WaveShotWork>(t); }
};

TEST_F(WaveShotTest, FliesStraightAtWhereTheTargetStoodForItsFlightAndFade) {
    // On the user's own side, so no hit can cut the flight short.
    Chr& target = Place(kTarget, TEAM_PLAYER, kAtX + 2000, kAtZ); // along +x
    Gtsk* t = Shot();
    const WaveShotWork& w = W(t);
    // Angles run 4096 to the circle with 0 along -z, so +x is three quarters of a turn.
    EXPECT_EQ(w.aim, 3072);
    // Kept because the task is released at the end, after which only its pool slot may be looked
    // at.
    const int32_t id = t->id;
    target.z += 4000; // the aim was taken at the start
    for (int frame = 1; frame <= kWaveShotFlight + kWaveShotFade; ++frame) {
        Frame();
        // 8 * 4095 / 4096 is a little under 8 and the integer division drops the fraction, so the
        // base moves 7 units a frame.
        ASSERT_EQ(w.base_x, kAtX + 7 * frame) << "8 * 4095 / 4096 a frame";
        ASSERT_EQ(w.base_z, kAtZ);
        ASSERT_EQ(w.state, frame < kWaveShotFlight ? WAVE_SHOT_FLIGHT : WAVE_SHOT_FADE);
        // The end is requested on the last frame of the fade and no sooner; the slot is free one
        // frame later.
        ASSERT_EQ((t->flag & kTaskEndRequest) != 0, frame == kWaveShotFlight + kWaveShotFade);
    }
    Frame();
    EXPECT_EQ(gtsk_pool[id].used, 0);
    EXPECT_EQ(target.dmg, 0) << "never a hit on its own side";
}

TEST_F(WaveShotTest, WeavesOutToPast170AndBackInBelow0TurningAFullCircleIn32Frames) {
    Place(kTarget, TEAM_ENEMY, kFar, kAtZ);
    Gtsk* t = Shot();
    const WaveShotWork& w = W(t);
    // The weave is followed from outside: radius, phase and direction hold the values from before
    // each frame, and the shot's new ones are checked against them.
    int32_t radius = 0, phase = w.phase, dir = WAVE_SHOT_OUTWARD;
    int turns_in = 0, turns_out = 0;
    for (int frame = 1; frame <= kWaveShotFlight; ++frame) {
        Frame();
        const int32_t grow = w.radius - radius;
        ASSERT_GE(std::abs(grow), 8);
        ASSERT_LE(std::abs(grow), 11);
        // Uses the direction from before the frame. The frame that crosses a limit still moves the
        // old way, and the turn shows in the next one.
        ASSERT_EQ(grow > 0, dir == WAVE_SHOT_OUTWARD) << frame;
        if (w.weave_dir != dir) {
            if (dir == WAVE_SHOT_OUTWARD) {
                // The turn comes after the limit is passed: from 165, a step of 11 gives 176 and
                // only then does the shot turn inward.
                ASSERT_GT(w.radius, kWaveShotRadiusMax);
                ++turns_in;
            } else {
                ASSERT_LT(w.radius, 0);
                ++turns_out;
            }
        } else {
            ASSERT_TRUE(dir == WAVE_SHOT_OUTWARD ? w.radius <= kWaveShotRadiusMax : w.radius >= 0);
        }
        // 128 a frame makes 4096 in 32 frames. The phase itself is not wrapped; only the table
        // index is masked.
        phase += 128;
        ASSERT_EQ(w.phase, phase);
        ASSERT_EQ(w.ox, w.radius * sin_tbl[phase & 4095] / 4096);
        ASSERT_EQ(w.oz, w.radius * sin_tbl[(phase + 1024) & 4095] / 4096);
        radius = w.radius;
        dir = w.weave_dir;
    }
    EXPECT_GE(turns_in, 4);
    EXPECT_GE(turns_out, 4);
}

TEST_F(WaveShotTest, TrailsTwoStrandsAcrossItsAimThatGrowEveryOtherFrame) {
    // Equal distances along -x and -z give an eighth of a turn, 512. At 1500 the target also stays
    // out of reach for all 80 frames.
    Place(kTarget, TEAM_ENEMY, kAtX - 1500, kAtZ - 1500);
    Gtsk* t = Shot(2, 1);
    const WaveShotWork& w = W(t);
    ASSERT_EQ(w.aim, 512);
    // All zero, which is also what the ribbon's unused points must hold: from the first frame on
    // they are compared with this copy.
    Ribbon before{};
    for (int frame = 1; frame <= 80; ++frame) {
        Frame();
        // Frames 1 and 2 give a length of 1, frame 3 gives 2, and so on up to kRibbonQuads.
        ASSERT_EQ(w.length, std::min((frame + 1) / 2, kRibbonQuads)) << frame;
        // The heads: 22 to either side of the offset point, across the aim.
        const RibbonPoint& a = w.ribbon.a[0];
        const RibbonPoint& b = w.ribbon.b[0];
        // Adding 4096 keeps the index from going negative. At aim 512 strand a lies at (15, -15)
        // from the offset point and strand b at (-15, 15), a line square to the flight.
        ASSERT_EQ(a.x - w.ox, -(22 * sin_tbl[512 - 1024 + 4096] / 4096));
        ASSERT_EQ(a.z - w.oz, -(22 * sin_tbl[512] / 4096));
        ASSERT_EQ(b.x - w.ox, -(22 * sin_tbl[512 + 1024] / 4096));
        ASSERT_EQ(b.z - w.oz, -(22 * sin_tbl[512 - 2048 + 4096] / 4096));
        for (int k = 1; k < kRibbonPoints; ++k) {
            // The strands move down one point on odd frames only; on even frames just the heads
            // change.
            const bool shifted = frame % 2 == 1;
            // The heads are set before the shift: point 1 takes this frame's.
            const RibbonPoint& was_a = !shifted ? before.a[k] : k == 1 ? a : before.a[k - 1];
            const RibbonPoint& was_b = !shifted ? before.b[k] : k == 1 ? b : before.b[k - 1];
            ASSERT_EQ(std::memcmp(&w.ribbon.a[k], &was_a, sizeof(RibbonPoint)), 0)
                << frame << " " << k;
            ASSERT_EQ(std::memcmp(&w.ribbon.b[k], &was_b, sizeof(RibbonPoint)), 0);
        }
        before = w.ribbon;
    }
}

TEST_F(WaveShotTest, DrawsAQuadPerSectionDarkerTowardTheTailAroundItsBase) {
    Place(kTarget, TEAM_ENEMY, kFar, kAtZ);
    Gtsk* t = Shot(2, 1);
    const WaveShotWork& w = W(t);
    for (int frame = 1; frame <= 70; ++frame) {
        Frame();
        ASSERT_EQ(w.prim.n, w.length);
        // Nearer the camera's z means a higher bucket: a base level with kCamZ gives 253 - 4096 /
        // 32 = 125.
        ASSERT_EQ(QueuedDepth(&w.prim.head), 253 - (w.base_z - kCamZ + 4096) / 32) << frame;
        ASSERT_EQ(w.prim.coord.tx, w.base_x - kCamX);
        ASSERT_EQ(w.prim.coord.ty, -64);
        ASSERT_EQ(w.prim.coord.tz, w.base_z - kCamZ + 128);
    }
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_FT4_3D);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 1u);
    EXPECT_EQ(PrimSAlp(w.prim.head.tag), uint32_t{GFX_BLEND_SRCCOLOR});
    EXPECT_EQ(PrimDAlp(w.prim.head.tag), uint32_t{GFX_BLEND_ONE});
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 20u);
    // The quads below are all read, so the ribbon must have reached its full length by now.
    ASSERT_EQ(w.length, kRibbonQuads);
    const Ribbon& r = w.ribbon;
    for (int k = 0; k < kRibbonQuads; ++k) {
        const PrimFt4& q = w.quad[k];
        // 247 for the head, 239 for the next, 8 less for each further section, in the colour and
        // alpha alike.
        const auto g = static_cast<uint8_t>(247 - 8 * k);
        EXPECT_EQ(q.color.r, g);
        EXPECT_EQ(q.color.a, g);
        EXPECT_EQ(q.p[0], (Vec3{r.a[k].x, -64, r.a[k].z})) << k;
        EXPECT_EQ(q.p[1], (Vec3{r.b[k].x, -64, r.b[k].z}));
        // The far edge of one quad is the near edge of the next, so the ribbon has no gaps and
        // needs one point more than it has quads.
        EXPECT_EQ(q.p[2], (Vec3{r.a[k + 1].x, -64, r.a[k + 1].z}));
        EXPECT_EQ(q.p[3], (Vec3{r.b[k + 1].x, -64, r.b[k + 1].z}));
        // Strip 2 * colour + shade = 5.
        const uint8_t uv[4][2] = {{208, 160}, {208, 128}, {223, 160}, {223, 128}};
        EXPECT_EQ(std::memcmp(q.uv, uv, sizeof(uv)), 0) << k;
    }
}

TEST_F(WaveShotTest, CannotHitInItsFirstTenFramesThenHitsOnceAndFadesFrozen) {
    // Within 256 from the start, so only the wait of 10 frames holds the hit back.
    Chr& target = Place(kTarget, TEAM_ENEMY, kAtX, kAtZ - 40); // right in front
    Gtsk* t = Shot();
    const WaveShotWork& w = W(t);
    Frame(10);
    EXPECT_EQ(target.dmg, 0);
    Frame();
    EXPECT_GE(target.dmg, 4096);
    EXPECT_EQ(target.dmg_id, kUser);
    EXPECT_EQ(TaskCount(TASK_EFCT_EXPLOSION), 1) << "the explosion at the target";
    EXPECT_EQ(w.state, WAVE_SHOT_FADE);
    // The count starts again with the fade.
    EXPECT_EQ(w.count, 0);
    const int32_t dmg = target.dmg, ox = w.ox, oz = w.oz, radius = w.radius, phase = w.phase;
    const int32_t base_z = w.base_z;
    for (int frame = 1; frame <= kWaveShotFade; ++frame) {
        // Keeps the target in reach for the whole fade, so that only the rule of one hit can
        // prevent more damage; the shot moves just 7 units between this and its test.
        target.x = w.base_x + w.ox; // keeps to the shot
        target.z = w.base_z + w.oz;
        Frame();
        ASSERT_EQ(target.dmg, dmg) << "once only";
        ASSERT_EQ(w.ox, ox) << "the weave stands still";
        ASSERT_EQ(w.oz, oz);
        ASSERT_EQ(w.radius, radius);
        ASSERT_EQ(w.phase, phase);
        ASSERT_EQ(w.base_z, base_z - 7 * frame) << "while the base flies on";
    }
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
}

TEST_F(WaveShotTest, CannotHitInTheFirstTenFramesOfItsFade) {
    Chr& target = Place(kTarget, TEAM_ENEMY, kFar, kAtZ);
    Gtsk* t = Shot();
    const WaveShotWork& w = W(t);
    // The target stands at kFar meanwhile, so the shot enters its fade with its hit still unused.
    Frame(kWaveShotFlight);
    ASSERT_EQ(w.state, WAVE_SHOT_FADE);
    for (int count = 1; count <= 11; ++count) {
        target.x = w.base_x + w.ox; // where it was last tested
        target.z = w.base_z + w.oz;
        Frame();
        // The 11th frame of the fade is the first that can hit, the same wait as in flight.
        ASSERT_EQ(target.dmg != 0, count == 11) << count;
    }
}

struct PointCase {
    const char* name;
    int32_t dx, dz; // of the target from the point the shot tests
    bool hit;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class WaveShotPoint : public WaveShotTest, public ::testing::WithParamInterface<PointCase> {};

// The strands lie 22 to either side of the point along x (the shot flies
// along -z): a test of the strands would reach 22 further.
TEST_P(WaveShotPoint, TestsItsOffsetPointWithHalfWidth256) {
    const PointCase& c = GetParam();
    // Straight ahead along -z only while the aim is taken; it is then moved away so that the first
    // 20 frames cannot hit.
    Chr& target = Place(kTarget, TEAM_ENEMY, kAtX, kAtZ - 3000);
    Gtsk* t = Make(WaveShotInit, TASK_WAVE_SHOT,
                   {{2, kUser}, {3, kTarget}, {4, kSkill}, {11, 8}, {18, 0}, {19, 0}});
    WaveShotWork& w = W(t);
    ASSERT_EQ(w.aim, 0);
    target.x = kFar;
    // Past the first 10 frames, so the wait plays no part in the result.
    Frame(20);
    // The next frame, run twice from the same start: once to learn the point
    // it tests, once with the target placed by it.
    const WaveShotWork saved = w;
    // The weave's step is random, so the seed has to be restored with the work, or the second run
    // would test another point.
    const uint32_t seed = g_rand_seed;
    // Runs the shot alone, without a whole frame, so nothing else draws from the random numbers
    // between the two runs.
    t->fn(t);
    const int32_t px = w.base_x + w.ox, pz = w.base_z + w.oz;
    ASSERT_EQ(target.dmg, 0);
    w = saved;
    g_rand_seed = seed;
    target.x = px + c.dx;
    target.z = pz + c.dz;
    t->fn(t);
    // Confirms that the second run repeated the first; the offsets in the case mean nothing
    // otherwise.
    EXPECT_EQ(w.base_x + w.ox, px);
    EXPECT_EQ(target.dmg != 0, c.hit);
}

// 255 hits and 256 does not. The corner (-255, 255) is about 360 units off and still hits, which a
// circle of 256 would refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaveShotPoint,
    ::testing::Values(PointCase{"OnIt", 0, 0, true}, PointCase{"X255", 255, 0, true},
                      PointCase{"XMinus255Z255", -255, 255, true}, PointCase{"X256", 256, 0, false},
                      PointCase{"XMinus256", -256, 0, false}, PointCase{"Z256", 0, 256, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WaveShotTest, AUserOrTargetIdOutsideTheFieldEndsItAtOnce) {
    for (const auto& [user, target] :
         {std::pair{kChrNone, kTarget}, std::pair{kUser, kChrNone}, std::pair{kUser, -1}}) {
        Gtsk* t = Make(WaveShotInit, TASK_WAVE_SHOT,
                       {{2, user}, {3, target}, {4, kSkill}, {11, 8}, {18, 0}, {19, 0}});
        EXPECT_EQ(t->fn, TaskDie);
        // No work was set up, so W must not be used on such a task.
        EXPECT_EQ(t->work, 0);
    }
}

} // namespace
