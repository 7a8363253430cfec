// The raising spell in the real frame: the revival 208 frames after the cast
// and the targets it leaves alone, the shock rings of its three waves, the
// sparkles with their spiral and where they stay, and the ids it refuses.
// Fallen units are records the test places.
#include "battle/resrection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "battle/chr_use_skill.h"
#include "battle/efct_spawn.h"
#include "engine/mem.h"
#include "tests/battle/efct_fixture.h"
#include "world/chr_effect.h"

namespace {

using namespace efct_fixture;

constexpr int kCaster = 4, kFallen = 11;
constexpr int32_t kSkillResrection = 83;
constexpr int kLife = kResrectionSparkFrames + kResrectionWaitFrames; // 208

// No unit task runs for the fallen record here, so a change in it comes from the spell or from the
// test itself. That is why the tests can check its hit points to the exact frame and why its mode
// stays as it was set.
class ResrectionTest : public EfctTest {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        Place(kCaster, TEAM_PLAYER, kAtX - 600, kAtZ);
        Chr& t = Place(kFallen, TEAM_PLAYER, kAtX, kAtZ);
        t.hp = 0;
        t.mode = CHR_MODE_DEAD;
    }
    // The init has already run when this returns, so a test may read the work block or the block
    // count at once, and the first Frame() after it is frame 1 of the spell. A refused id leaves
    // the task with no work block.
    Gtsk* Cast(int32_t caster = kCaster, int32_t target = kFallen) {
        return Make(ResrectionInit, TASK_RESRECTION, {{2, caster}, {3, target}});
    }
    // Valid while the task still has its block: through the frame that sets the end request, but
    // not after the next one, and not for a refused cast.
    static ResrectionWork& W(Gtsk* t) { return *TaskWork<ResrectionWork>(t); }
    static int Live(const ResrectionWork& w) {
        return static_cast<int>(
            std::count_if(std::begin(w.sparkle), std::end(w.sparkle),
                          [](const Sparkle& s) { return s.state != SPARKLE_FREE; }));
    }
};

TEST_F(ResrectionTest, RaisesAFallenAllyWithTwoHitPoints208FramesAfterTheCast) {
    const int blocks = MemCountUsed();
    Gtsk* t = Cast();
    EXPECT_EQ(MemCountUsed(), blocks + 1);
    // Runs frames 1 to 207, so the checks after the loop see exactly the 208th. A revival one
    // frame early fails here with its frame number.
    for (int frame = 1; frame < kLife; ++frame) {
        Frame();
        ASSERT_EQ(chr_game[kFallen].hp, 0) << "frame " << frame;
        ASSERT_EQ(t->flag & kTaskEndRequest, 0u) << "frame " << frame;
        ASSERT_NE(QueuedDepth(&W(t).prim.head), -1) << "frame " << frame;
    }
    Frame();
    EXPECT_EQ(chr_game[kFallen].hp, kResrectionHp);
    // The request is only a flag at this point. The task and its block last until the next frame,
    // so t must be read before that Frame() and not after it.
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    EXPECT_NE(QueuedDepth(&W(t).prim.head), -1) << "the last frame still draws";
    EXPECT_EQ(chr_game[kFallen].mode, CHR_MODE_DEAD) << "the unit's own task raises it";
    Frame();
    EXPECT_EQ(TaskCount(TASK_RESRECTION), 0);
    EXPECT_EQ(MemCountUsed(), blocks) << "its block and its rings' are given back";
}

TEST_F(ResrectionTest, ACastThroughTheSkillRaisesTheFallenTarget) {
    // cr_skl is an index into skill[], not a skill number, so slot 0 has to hold the spell. Magic
    // points count 4096 to the point, which gives the caster 40 of them.
    Chr& c = chr_game[kCaster];
    c.skill[0] = kSkillResrection;
    c.cr_skl = 0;
    c.id1 = kFallen;
    c.tmode = TMODE_UNIT;
    c.mp = c.max_mp = 40 * 4096;
    ChrUseSkill(kCaster);
    ASSERT_EQ(TaskCount(TASK_RESRECTION), 1);
    // ChrUseSkill leaves the new task's init to the next frame, unlike Cast(), so the revival
    // comes at the 209th frame from here.
    Frame(1 + kLife); // the init, then the spell
    EXPECT_EQ(chr_game[kFallen].hp, kResrectionHp);
}

struct LeftAloneCase {
    const char* name;
    std::function<void()> meanwhile; // done 100 frames after the cast
    int32_t hp, f;                   // the target's at the end
};

void PrintTo(const LeftAloneCase& c, std::ostream* os) { *os << c.name; }

// Each case breaks one condition of a revival and leaves the others standing: hit points at 0, the
// record in use, the same side as the caster. The first case expects 40960, half of the 20 * 4096
// a placed record has at most. The second shows that a raw value of 1, far below one whole hit
// point, already counts as not fallen.
const LeftAloneCase kLeftAlone[] = {
    // Its own task brings a raised unit back with half its hit points.
    {"RaisedMeanwhile", [] { chr_game[kFallen].hp = chr_game[kFallen].max_hp / 2; }, 20 * 4096 / 2,
     1},
    {"HealedToTheSmallestValue", [] { chr_game[kFallen].hp = 1; }, 1, 1},
    {"Freed", [] { chr_game[kFallen].f = 0; }, 0, 0},
    {"NowOnTheOtherSide", [] { chr_game[kFallen].team = TEAM_ENEMY; }, 0, 1},
};

class ResrectionLeftAlone : public ResrectionTest,
                            public ::testing::WithParamInterface<LeftAloneCase> {};

TEST_P(ResrectionLeftAlone, ATargetNoLongerFallenOnTheCastersSideIsNotTouched) {
    const LeftAloneCase& c = GetParam();
    Cast();
    Frame(100);
    c.meanwhile();
    // 100 + 109 makes 209 frames: the spell reaches its end in the 208th, where it would raise the
    // target, and is gone after the 209th.
    Frame(kLife - 100 + 1);
    EXPECT_EQ(TaskCount(TASK_RESRECTION), 0);
    EXPECT_EQ(chr_game[kFallen].hp, c.hp);
    EXPECT_EQ(chr_game[kFallen].f, c.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResrectionLeftAlone, ::testing::ValuesIn(kLeftAlone),
                         [](const auto& p) { return std::string(p.param.name); });

// The second cast comes 50 frames after the first. At frame 208 the first spell raises the target
// while the second is 158 frames old; 50 frames later the second ends, and the 51st removes it.
TEST_F(ResrectionTest, ASecondSpellOnAnAllyRaisedByTheFirstDoesNothingAtItsEnd) {
    constexpr int kSecond = kCaster + 1;
    Place(kSecond, TEAM_PLAYER, kAtX + 600, kAtZ);
    Cast();
    Frame(50);
    Cast(kSecond);
    Frame(kLife - 50);
    ASSERT_EQ(chr_game[kFallen].hp, kResrectionHp);
    // No unit task is there to finish the rise, so the test plays its part by hand before the
    // second spell gets to its end.
    chr_game[kFallen].hp = chr_game[kFallen].max_hp / 2; // as its task raises it
    chr_game[kFallen].mode = CHR_MODE_ACTIVE;
    Frame(51);
    EXPECT_EQ(TaskCount(TASK_RESRECTION), 0);
    EXPECT_EQ(chr_game[kFallen].hp, chr_game[kFallen].max_hp / 2);
}

// Both records change sides before the cast, so what counts is that the two sides match, not that
// they are the player's. NowOnTheOtherSide above covers the mismatch.
TEST_F(ResrectionTest, AnEnemyCasterRaisesAFallenEnemyWhoseRecordStillStands) {
    chr_game[kCaster].team = TEAM_ENEMY;
    chr_game[kFallen].team = TEAM_ENEMY;
    Cast();
    Frame(kLife);
    EXPECT_EQ(chr_game[kFallen].hp, kResrectionHp);
}

// Every shock ring as (frame it was spawned after, colour, tumble, frames, radius).
using Ring = std::tuple<int, int32_t, int32_t, int32_t, int32_t>;

TEST_F(ResrectionTest, ThreeWavesOfShockRingsSpreadFromWhereTheTargetLay) {
    Cast();
    chr_game[kFallen].x += 900; // moved after the cast: the rings stay
    std::vector<Ring> rings;
    // Rings are told apart by task address. That holds because the first ones, started at frame 56
    // for 32 frames, are still alive when the last wave comes at frame 70, so no address is reused
    // in between.
    std::vector<const Gtsk*> seen;
    for (int frame = 1; frame <= kLife; ++frame) {
        Frame();
        for (Gtsk* r = TaskFind(TASK_EFCT_EXP_RING); r != nullptr;
             r = TaskFindNext(r, TASK_EFCT_EXP_RING)) {
            if (std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
            seen.push_back(r);
            EXPECT_EQ(r->parent, Anchor());
            EXPECT_EQ(r->param[5], kAtX);
            EXPECT_EQ(r->param[6], -384);
            EXPECT_EQ(r->param[7], kAtZ);
            EXPECT_EQ(r->param[14], kEfctExpRingWidth);
            rings.emplace_back(frame, r->param[18], r->param[19], r->param[16], r->param[13]);
        }
    }
    // The rings of one wave turn up in run-list order. Sorting puts them by frame and then by
    // colour, so the comparison doesn't depend on that order.
    std::sort(rings.begin(), rings.end());
    const std::vector<Ring> expected = {
        {56, 0, 1, 32, 512}, {56, 1, 1, 32, 512}, {56, 3, 1, 32, 512},  {64, 0, 1, 48, 768},
        {64, 1, 1, 48, 768}, {64, 3, 1, 48, 768}, {70, 2, 0, 64, 1024},
    };
    EXPECT_EQ(rings, expected);
}

// The spell's phase turns before the sparkles move, so the last one starts
// in the frame before the wait.
TEST_F(ResrectionTest, OneSparkleAFrameWhileTheRingsSpreadEachLiving63Frames) {
    Gtsk* t = Cast();
    const ResrectionWork& w = W(t);
    constexpr int kLastStart = kResrectionSparkFrames - 1;
    for (int frame = 1; frame <= kLife; ++frame) {
        Frame();
        // A sparkle is live from age 0 to age 62. The count therefore climbs by one a frame to 63
        // and holds there while one starts as another ends; after the last start it falls again,
        // to 62 one frame later and to 0 after 63 frames.
        const int expected =
            frame <= kLastStart ? std::min(frame, 63) : std::max(63 - (frame - kLastStart), 0);
        ASSERT_EQ(Live(w), expected) << "frame " << frame;
    }
}

TEST_F(ResrectionTest, SparklesSpiralOutAndRiseOverTheTargetsPlaceAtTheCast) {
    Gtsk* t = Cast();
    Chr& fallen = chr_game[kFallen];
    Frame();
    fallen.x += 700; // the sparkles stay where it lay
    fallen.z -= 300;
    const ResrectionWork& w = W(t);
    // A copy, since the slot itself moves on with each frame below.
    const Sparkle first = w.sparkle[0];
    ASSERT_EQ(first.state, SPARKLE_LIVE);
    EXPECT_EQ(first.size, 96);
    EXPECT_EQ(first.y, -32 * 256);
    // Positions are in 1/256 units relative to the spell's place. The squares need 64 bits: at a
    // radius of about 182 units the sum no longer fits in a signed 32-bit value, and the spiral
    // keeps growing.
    const int64_t r2 = int64_t{first.x} * first.x + int64_t{first.z} * first.z;
    EXPECT_GE(r2, int64_t{127 * 256} * (127 * 256)) << "starts on a ring of 128..159 units";
    EXPECT_LT(r2, int64_t{160 * 256} * (160 * 256));
    EXPECT_EQ(w.bill[0].color.a, 0) << "fades in from nothing";

    int64_t last_r2 = r2;
    // Age 62 is the last a sparkle reaches. By then it has risen from 32 to 32 + 16 * 62 = 1024
    // units, with negative y pointing up.
    for (int age = 1; age < 63; ++age) {
        Frame();
        const Sparkle& s = w.sparkle[0];
        ASSERT_EQ(s.age, age);
        ASSERT_EQ(s.y, -32 * 256 - 16 * 256 * age) << "rises 16 units a frame";
        ASSERT_EQ(s.size, 96 + age);
        const int64_t now = int64_t{s.x} * s.x + int64_t{s.z} * s.z;
        ASSERT_GT(now, last_r2) << "spirals outward";
        last_r2 = now;
        const PrimBill& b = w.bill[0];
        // Opacity follows the age before this frame's step: 192 at age 1, 189 at age 2, 9 at age
        // 62. The colours below flicker with the low bits of the present age, so age 1 gives 224,
        // 247, 231 and age 4 gives full white.
        ASSERT_EQ(b.color.a, 3 * (64 - (age - 1)));
        ASSERT_EQ(b.color.r, 255 - 31 * (age & 1));
        ASSERT_EQ(b.color.g, 255 - 8 * (age & 3));
        ASSERT_EQ(b.color.b, 255 - 24 * (age & 1));
        ASSERT_EQ(b.p.x, s.x / 256);
        ASSERT_EQ(b.p.y, s.y / 256);
        ASSERT_EQ(b.p.z, s.z / 256);
        ASSERT_EQ(b.w, s.size);
        ASSERT_EQ(b.u, 32);
        ASSERT_EQ(b.v, 64);
        ASSERT_EQ(b.uw, 31);
    }
    const Prim3d& p = w.prim;
    // The primitive sits at the place of the cast relative to the camera, without the 700 and 300
    // units the record has moved since.
    EXPECT_EQ(p.coord.tx, kAtX - kCamX);
    EXPECT_EQ(p.coord.ty, 0);
    EXPECT_EQ(p.coord.tz, kAtZ - kCamZ);
    EXPECT_EQ(p.head.tag & 0xffffffu, 0x251503u) << "glowing on page 21";
    EXPECT_EQ(p.n, kResrectionSparkles);
    EXPECT_EQ(QueuedDepth(&p.head), kAtDepth);
    // The primitive's count covers all the slots whether in use or not, so an unused one has to be
    // both transparent and parked out of sight.
    const PrimBill& unused = w.bill[kResrectionSparkles - 1];
    EXPECT_EQ(unused.color.a, 0);
    EXPECT_EQ(unused.p.x, kEfctOutOfSight.x);
    EXPECT_EQ(unused.p.z, kEfctOutOfSight.z);
}

TEST_F(ResrectionTest, ASpellFarFromTheCameraIsNotDrawn) {
    Chr& fallen = chr_game[kFallen];
    fallen.z = kCamZ + 4096;
    Gtsk* t = Cast();
    Frame();
    EXPECT_EQ(QueuedDepth(&W(t).prim.head), -1);
    // One frame has run already, so this ends on the 208th. Being left out of the drawing must not
    // hold up the spell's count.
    Frame(kLife - 1);
    EXPECT_EQ(fallen.hp, kResrectionHp) << "and still raises its target";
}

TEST_F(ResrectionTest, IdsThatNameNoFieldRecordEndTheSpellAtOnce) {
    // Each pair spoils one id and keeps the other good: below the range, one past the last record,
    // and the value for no character.
    for (const auto& [caster, target] : {std::pair{-1, kFallen}, std::pair{kCaster, kChrGameCount},
                                         std::pair{kCaster, kChrNone}}) {
        const int blocks = MemCountUsed();
        Gtsk* t = Cast(caster, target);
        EXPECT_EQ(t->work, 0);
        Frame();
        EXPECT_EQ(TaskCount(TASK_RESRECTION), 0);
        EXPECT_EQ(MemCountUsed(), blocks);
    }
}

} // namespace
