// The missiles one by one: a bullet whose target falls flies on and hurts no
// one else, an arrow at rest, the homing turn (its tie, its sense, far
// targets), and the pictures and particles of each kind.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "battle/arrow.h"
#include "battle/fire_ball.h"
#include "battle/light_ball.h"
#include "battle/shot.h"
#include "battle/thunder_ball.h"
#include "tests/battle/skl_task_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using namespace skl_task_fixture;

class Missiles : public SklTaskTest {
  protected:
    void SetUp() override {
        SklTaskTest::SetUp();
        // The actor's missiles fly toward -z, so a foe at +z stays behind them until a test moves
        // it.
        Foe().z = Actor().z + 3000; // out of every missile's way
    }
    // A bullet made directly, its init run, so that frame 1 is its first state.
    template <class Work> Work& Bullet(TaskFn init, uint16_t kind, int32_t flight) {
        Gtsk* t = Make(init, kind, {{2, kActor}, {3, kFoe}, {4, 28}, {11, 12}, {16, flight}});
        return *TaskWork<Work>(t);
    }
    // Counts the slots in use, those with a state other than 0. Taking the array by reference lets
    // one helper serve flames and bolts alike.
    int Live(const auto& slots) {
        int n = 0;
        for (const auto& s : slots) n += s.state != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Missiles, ABulletWhoseTargetFallsFliesOnAndHurtsNoOneElse) {
    // The bystander stands 300 units behind the target on the same line, so a bullet that flies on
    // after the target falls must cross it.
    Chr& other = Place(kFoe + 1, TEAM_ENEMY, Actor().x, Actor().z - 900);
    Foe().z = Actor().z - 600;
    ASSERT_NE(Use(28), nullptr);
    Frame(10);
    Foe().hp = 0;
    // The life is two starting frames, 256 of flight and 32 of fade, 290 in all. Ten have passed,
    // so this stops on the last frame in which the task exists.
    Frame(1 + 1 + 256 + 32 - 10);
    EXPECT_EQ(TaskCount(TASK_FIRE_BALL), 1) << "its whole life";
    Frame();
    EXPECT_EQ(TaskCount(TASK_FIRE_BALL), 0);
    EXPECT_EQ(Foe().dmg, 0);
    EXPECT_EQ(other.dmg, 0) << "it passed over a foe it was not aimed at";
}

TEST_F(Missiles, AnArrowAtRestHitsNothingAndIsStillDrawn) {
    Gtsk* t = Use(31);
    Frame(1 + 1 + kArrowFlight);
    const ArrowWork& w = *TaskWork<ArrowWork>(t);
    ASSERT_EQ(w.state, ARROW_REST);
    // Puts the foe right on the arrow, where a hit test would be sure to find it if the resting
    // state still made one.
    Foe().x = w.x;
    Foe().z = w.z;
    for (int frame = 0; frame < kArrowRest; ++frame) {
        Frame();
        EXPECT_NE(QueuedDepth(&w.prim.head), -1);
    }
    EXPECT_EQ(Foe().dmg, 0);
    // The end is asked for in the last resting frame. The task leaves only in a later one, which
    // is why w could be read throughout the loop.
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
}

// --- The homing turn ---------------------------------------------------------

struct TurnCase {
    const char* name;
    int32_t heading, step, tx, tz, turn;
    int32_t expected;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

// From (0, 0); a heading of 0 flies toward -z, and a larger heading turns
// toward -x.
const TurnCase kTurns[] = {
    {"TieStraightAheadTurnsByPlusFour", 0, 10, 0, -1000, 4, 4},
    {"TieStraightAheadTurnsByPlusEight", 0, 10, 0, -1000, 8, 8},
    // At a step of 10 both look-aheads truncate to the same point.
    {"TieOfASmallStepTowardPlusX", 0, 10, 600, -600, 4, 4},
    {"TowardPlusX", 0, 100, 1000, -1000, 4, -4},
    {"TowardMinusX", 0, 100, -1000, -1000, 8, 8},
    {"AnUnwrappedHeadingTurnsAsItsLowBits", 3 * 4096, 100, 1000, -1000, 4, -4},
    {"BehindAndToPlusX", 2048, 100, 1000, 1000, 4, 4},
    // Squares past 2^31: a 32-bit sum would wrap and tie.
    {"FarTowardPlusX", 0, 100, 60000, -60000, 4, -4},
    {"FarTowardMinusX", 0, 100, -60000, -60000, 4, 4},
};

class Turns : public ::testing::TestWithParam<TurnCase> {};

// The turn compares the point one step ahead at heading + turn with the one at heading - turn and
// takes the nearer to the target. At heading 2048 the flight is toward +z, where a larger heading
// swings toward +x, so a target at (1000, 1000) gives +4; at heading 0 a target on the +x side
// gives -4.
TEST_P(Turns, TurnTowardTheNearerLookAhead) {
    const TurnCase& c = GetParam();
    EXPECT_EQ(ArrowHomingTurn(c.heading, 0, 0, c.step, c.tx, c.tz, c.turn), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Turns, ::testing::ValuesIn(kTurns),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Pictures ----------------------------------------------------------------

TEST_F(Missiles, ArrowsTurnAlongTheirHeadingAndStarsSpin) {
    // What one variant must show: the first corner and texture origin of its quad, and whether it
    // spins or lies along its heading.
    struct Look {
        int32_t variant;
        Vec3 p0;
        uint8_t u0, v0;
        bool spins;
    };
    for (const Look& look :
         {Look{0, {-47, 0, 0}, 32, 64, false}, Look{1, {-95, 0, 95}, 16, 64, true},
          Look{2, {-47, 0, 0}, 0, 96, false}, Look{3, {-127, 0, 127}, 64, 32, true}}) {
        SCOPED_TRACE(look.variant);
        // A yaw other than 0 keeps a heading apart from the spin's first angle, which is 0.
        Actor().yaw = 300;
        Gtsk* t = Make(ArrowInit, TASK_ARROW,
                       {{1, look.variant}, {2, kActor}, {3, kFoe}, {4, 31}, {11, 13}});
        const ArrowWork& w = *TaskWork<ArrowWork>(t);
        for (int frame = 1; frame <= 3; ++frame) {
            Frame();
            // The spin is drawn before it advances, so the three frames show 0, 72 and 144.
            EXPECT_EQ(w.prim.coord.ry, look.spins ? 72 * (frame - 1) : w.heading);
        }
        EXPECT_EQ(w.quad.p[0].x, look.p0.x);
        EXPECT_EQ(w.quad.p[0].z, look.p0.z);
        EXPECT_EQ(w.quad.uv[0][0], look.u0);
        EXPECT_EQ(w.quad.uv[0][1], look.v0);
        EXPECT_EQ(w.prim.head.tag & 0xffffffu, PrimTagOpaque(20));
        EXPECT_EQ(w.prim.coord.ty, kArrowHeight);
        EXPECT_EQ(w.prim.coord.tz, w.z - g_field_z + kArrowShiftZ);
        EXPECT_EQ(QueuedDepth(&w.prim.head), 253 - (w.z - g_field_z + 4096) / 32)
            << "the band of its own point, without the shift";
        // Removes this arrow before the next variant is made, so that each one is looked at alone.
        TaskKill(t);
    }
}

TEST_F(Missiles, AnUnknownVariantFliesAsAStraightArrow) {
    // Variant 9 is outside the four known ones and must fall back to 0, with that variant's
    // texture origin of 32 and no spin.
    Gtsk* t = Make(ArrowInit, TASK_ARROW, {{1, 9}, {2, kActor}, {3, kFoe}, {4, 31}, {11, 13}});
    const ArrowWork& w = *TaskWork<ArrowWork>(t);
    EXPECT_EQ(w.variant, 0);
    Frame(2);
    EXPECT_EQ(w.quad.uv[0][0], 32);
    EXPECT_EQ(w.prim.coord.ry, w.heading);
}

TEST_F(Missiles, AShotShrinksAndFadesOverItsFade) {
    const ShotWork& w = Bullet<ShotWork>(ShotInit, TASK_SHOT, 4);
    Frame(1 + 4); // the first state and the flight
    EXPECT_EQ(w.bill.color.a, 255);
    EXPECT_EQ(w.bill.w, 256);
    for (int32_t t = 0; t < 32; ++t) {
        Frame();
        // Opacity runs from 255 down to 7 at t = 31. The size would begin at 256 and is capped to
        // 255, then goes 248, 240 and so on down to 8.
        EXPECT_EQ(w.bill.color.a, std::min(255 - 8 * t, 255)) << t;
        EXPECT_EQ(w.bill.h, std::min((32 - t) * 8, 255)) << t;
    }
    EXPECT_EQ(w.bill.u, 0);
    EXPECT_EQ(w.bill.v, 32);
    EXPECT_EQ(w.bill.uw, 32);
    EXPECT_EQ(w.prim.coord.ty, kBulletHeight);
}

TEST_F(Missiles, AFireBallStartsAFlameEveryFourthFrameUntilItFades) {
    const FireBallWork& w = Bullet<FireBallWork>(FireBallInit, TASK_FIRE_BALL, 40);
    for (int frame = 1; frame <= 60; ++frame) {
        // Ten flames start in all, in frames 4 to 40. None has burnt out by frame 60, so the count
        // stays at 10 during the fade.
        Frame();
        // Flames start in frames 4, 8, ...; the fade starts in frame 41.
        EXPECT_EQ(Live(w.flame), std::min(frame, 40) / 4) << frame;
    }
    // The first flame is 56 frames old: it burns from yellow toward red,
    // shrinks and plays its pictures two frames each.
    const FireFlame& f = w.flame[0];
    const PrimBill& b = w.bill[0];
    EXPECT_EQ(f.age, 56);
    EXPECT_EQ(b.color.r, 240);
    EXPECT_EQ(b.color.g, 192 - 2 * 56);
    EXPECT_EQ(b.color.b, 32);
    EXPECT_EQ(b.h, 192 - 56);
    EXPECT_EQ(b.w, (192 - 56) / 2);
    // At two frames each, age 56 shows picture 28. With eight pictures of 32 texels to a row that
    // is row 3, column 4, so u is 128 and v is 96.
    EXPECT_EQ(b.u, 56 / 2 % 8 * 32);
    EXPECT_EQ(b.v, 56 / 2 / 8 * 32);
    EXPECT_EQ(w.bill[15].color.a, 0) << "a free slot shows nothing";
    EXPECT_EQ(w.prim.head.tag & 0xffffffu, EfctGlowTag(22));
}

TEST_F(Missiles, ALightBallsSparklesTurnAsOneCluster) {
    const LightBallWork& w = Bullet<LightBallWork>(LightBallInit, TASK_LIGHT_BALL, 40);
    Frame(5);
    EXPECT_EQ(w.prim.coord.rx, 5 * 128);
    // The angle runs backward and is wrapped into one turn of 4096: -780 becomes 3316.
    EXPECT_EQ(w.prim.coord.ry, (-5 * 156) & 4095);
    EXPECT_EQ(w.prim.coord.rz, 5 * 96);
    const int32_t x0 = w.sparkle[0].x;
    Frame();
    // The motion comes from turning the shared coordinate frame, so the local position of a
    // sparkle must stay the same.
    EXPECT_EQ(w.sparkle[0].x, x0) << "a sparkle never moves";
    const Rgba tints[4] = {{240, 128, 32, 16}, {32, 240, 128, 128}, {32, 128, 240, 16}, {}};
    for (int i = 0; i < kLightSparkles; ++i) {
        const Rgba& c = w.bill[i].color;
        Rgba want = tints[i % 4];
        // Tints repeat every four sparkles. The first three alternate between alpha 16 and 128,
        // and the fourth stays all zero, so it adds nothing to the picture.
        if (i % 4 != 3) want.a = i % 2 != 0 ? 128 : 16;
        EXPECT_EQ(c.r, want.r) << i;
        EXPECT_EQ(c.g, want.g) << i;
        EXPECT_EQ(c.b, want.b) << i;
        EXPECT_EQ(c.a, want.a) << i;
        EXPECT_EQ(w.bill[i].w, 192);
        EXPECT_EQ(w.bill[i].v, 96);
        EXPECT_LE(std::abs(w.sparkle[i].x), 0x4800);
    }
}

TEST_F(Missiles, AThunderBallsBoltsFlashAndFade) {
    const ThunderBallWork& w = Bullet<ThunderBallWork>(ThunderBallInit, TASK_THUNDER_BALL, 90);
    Frame(44); // bolts started in frames 4, 8, ..., 44
    EXPECT_EQ(Live(w.bolt), 11);
    for (int i = 0; i < 11; ++i) {
        const Bolt& bolt = w.bolt[i];
        // A turned bolt keeps its size: 160 wide, 2h long for h in 160..287.
        const Vec3& a = bolt.corner[0];
        const Vec3& d = bolt.corner[3];
        EXPECT_NEAR(a.x, -d.x, 2);
        EXPECT_NEAR(a.z, -d.z, 2);
        // Corners 0 and 3 lie opposite each other, so the distance from the centre to corner 0 is
        // half the diagonal, hypot(80, h), whatever way the bolt is turned. The slack of 2 allows
        // for integer rounding in the rotation.
        const double half = std::sqrt(
            static_cast<double>(int64_t{a.x} * a.x + int64_t{a.y} * a.y + int64_t{a.z} * a.z));
        EXPECT_GE(half, std::hypot(80, 160) - 2);
        EXPECT_LE(half, std::hypot(80, 287) + 2);
        // Bolt i started in frame 4 * (i + 1), which makes it 40 - 4 * i frames old in frame 44.
        // Bolt 0 has faded to (64 - 40) * 8 = 192 and bolt 1 to 224, while bolt 2 and the later
        // ones are still capped at 255.
        const int32_t age = 40 - 4 * i;
        EXPECT_EQ(w.quad[i].color.a, std::min((64 - age) * 8, 255)) << i;
        EXPECT_EQ(w.quad[i].color.b, 255);
    }
    EXPECT_EQ(w.quad[15].color.a, 0);
    EXPECT_EQ(w.prim.coord.ty, kThunderBallHeight);
    // Each angle wraps at 256, a sixteenth of a turn, so the ball swings through a small arc and
    // starts it again. Frame 44 gives 0, 128 and 64 for the three axes.
    EXPECT_EQ(w.prim.coord.rx, 44 * 64 & 255);
    EXPECT_EQ(w.prim.coord.ry, -44 * 32 & 255);
    EXPECT_EQ(w.prim.coord.rz, 44 * 48 & 255);
}

} // namespace
