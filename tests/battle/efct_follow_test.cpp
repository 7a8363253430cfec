// The effects that follow units: the heal's sparkles around the unit healed
// and the attack's after-images between attacker and target; and what they do
// with an id that names no unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/efct_attack.h"
#include "battle/efct_healing.h"
#include "engine/sin_tbl.h"
#include "tests/battle/efct_fixture.h"
#include "world/cls_tbl.h"

namespace {

using namespace efct_fixture;

// Indices into chr_game. Set-up clears every record, so only the units a test places have a
// position.
constexpr int kUnit = 5, kTarget = 9;

TEST_F(EfctTest, HealingSparklesFollowTheUnitOnASpinningRing) {
    Chr& u = Place(kUnit, TEAM_PLAYER, kAtX, kAtZ);
    // Word 3 names the unit to follow. Word 2 names record 3, which is left empty here, so an
    // effect that followed it would fail the position checks.
    Gtsk* t = Make(EfctHealingInit, TASK_EFCT_HEALING, {{2, 3}, {3, kUnit}, {18, 1}});
    const EfctHealingWork& w = *TaskWork<EfctHealingWork>(t);
    int32_t spin = 0, speed = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        // Moved before the frame runs, so the effect has to read the unit's position anew in each
        // frame and not keep the one from its init.
        u.x += 8;
        u.z -= 5;
        Frame();
        // The ring turns by the old speed before the speed grows, so it stands still in frame 1
        // and then reads 1, 3, 6. The speed stops growing at 64.
        spin = (spin + speed) & 4095;
        speed = std::min(speed + 1, 64);
        ASSERT_EQ(w.prim.coord.tx, u.x - kCamX) << "frame " << frame;
        ASSERT_EQ(w.prim.coord.tz, u.z - kCamZ);
        ASSERT_EQ(w.prim.coord.ry, spin);
        ASSERT_EQ(w.prim.coord.rx | w.prim.coord.rz, 0);
        const int depth = 253 - (u.z - kCamZ + 4096) / 32;
        ASSERT_EQ(QueuedDepth(&w.prim.head), depth) << "depth from the unit";
    }
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 21u);
}

TEST_F(EfctTest, ASparkleStartsEveryOtherFrameSinksRisesClosesInAndFades) {
    Place(kUnit, TEAM_PLAYER, kAtX, kAtZ);
    Gtsk* t = Make(EfctHealingInit, TASK_EFCT_HEALING, {{3, kUnit}, {18, 1}});
    const EfctHealingWork& w = *TaskWork<EfctHealingWork>(t);
    std::vector<int> spent_at(kSparkleCount, 0);
    for (int frame = 1; frame <= kEfctHealingFrames; ++frame) {
        // The state before the frame shows which sparkles start, end or move in it, and gives the
        // age and speed that the new values are worked out from.
        const std::vector<Sparkle> before(std::begin(w.sparkle), std::end(w.sparkle));
        Frame();
        int out = 0;
        for (int i = 0; i < kSparkleCount; ++i) {
            const Sparkle& s = w.sparkle[i];
            const Sparkle& b = before[static_cast<size_t>(i)];
            const PrimBill& bill = w.bill[i];
            // Spent sparkles still count, so the total only rises: 1, 1, 2, 2, 3 and on, one for
            // every two frames.
            out += s.state != SPARKLE_FREE ? 1 : 0;
            if (s.state == SPARKLE_SPENT && b.state == SPARKLE_LIVE) spent_at[i] = b.age;
            if (b.state == SPARKLE_SPENT) { ASSERT_EQ(s.state, SPARKLE_SPENT) << "never reused"; }
            if (s.state != SPARKLE_LIVE) {
                ASSERT_EQ(bill.color.a, 0);
                ASSERT_EQ(bill.p, kEfctOutOfSight);
                continue;
            }
            if (b.state == SPARKLE_FREE) { // started this frame
                ASSERT_EQ(s.size, 80);
                ASSERT_EQ(s.vy, 2048);
                // Positions are in 256ths of a unit, so the squares need 64 bits: (554 * 256)
                // squared is about 20 billion.
                const int64_t r2 = int64_t{s.x} * s.x + int64_t{s.z} * s.z;
                ASSERT_GE(r2, int64_t{505 * 256} * (505 * 256)) << "on a ring of 512 to 553";
                ASSERT_LE(r2, int64_t{554 * 256} * (554 * 256));
                // Up is negative: a sparkle starts between 176 and 207 units above the ground and
                // at first sinks by 2048 / 256 = 8 a frame.
                ASSERT_LE(s.y, -176 * 256);
                ASSERT_GE(s.y, -207 * 256);
            } else {
                // Alpha climbs by 8 a frame to 248 at age 31, is 255 at age 32, then falls by 2.
                // Age 159 gives 1 and age 160 would give -1, which is where the sparkle is spent.
                ASSERT_EQ(s.alpha, b.age < 32 ? 8 * b.age : 319 - 2 * b.age);
                ASSERT_EQ(s.y, b.y + b.vy) << (b.vy > 0 ? "sinking" : "rising");
                ASSERT_LE(std::abs(s.x), std::abs(b.x)) << "closing in";
            }
            // The colour is the one for index 1, made to flicker with age: red and blue dip on odd
            // ages, while green steps through 240, 236, 232 and 228.
            ASSERT_EQ(bill.color.r, 128 - 16 * (s.age & 1));
            ASSERT_EQ(bill.color.g, 240 - 4 * (s.age & 3));
            ASSERT_EQ(bill.color.b, 128 - 8 * (s.age & 1));
            ASSERT_EQ(bill.color.a, s.alpha);
            // Relative to the ring's centre, with no camera taken off, because the primitive's
            // coordinate already follows the unit.
            ASSERT_EQ(bill.p, (Vec3{s.x / 256, s.y / 256, s.z / 256}));
            ASSERT_EQ(bill.w, s.size);
        }
        ASSERT_EQ(out, std::min((frame + 1) / 2, kSparkleCount)) << "frame " << frame;
    }
    for (int i = 0; i < kSparkleCount; ++i) EXPECT_EQ(spent_at[i], 160) << "faded out " << i;
}

TEST_F(EfctTest, HealingColoursByIndex) {
    const std::vector<std::vector<int>> expected = {
        {240, 128, 128}, {128, 240, 128}, {128, 128, 240}, {240, 240, 128}, {240, 128, 128},
    };
    // An index outside the table, here 99, gets the colour of index 0.
    const int32_t indices[] = {0, 1, 2, 3, 99};
    for (size_t i = 0; i < expected.size(); ++i) {
        const Rgba c = HealingColor(indices[i]);
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), expected[i]) << "index " << indices[i];
    }
}

class AttackTest : public EfctTest {
  protected:
    void SetUp() override {
        // Has to come first: it clears chr_game and would wipe out units placed before it.
        EfctTest::SetUp();
        Chr& a = Place(kUnit, TEAM_PLAYER, kAtX, kAtZ);
        a.cls = 9; // a sprite on the second sheet, away from its corner
        Place(kTarget, TEAM_ENEMY, kAtX + 400, kAtZ - 160);
    }
    Gtsk* Attack() { return Make(EfctAttackInit, TASK_EFCT_ATTACK, {{2, kUnit}, {3, kTarget}}); }
};

TEST_F(AttackTest, SevenImagesLeaveFourFramesApartAndVanishBeforeTheTarget) {
    Gtsk* t = Attack();
    const EfctAttackWork& w = *TaskWork<EfctAttackWork>(t);
    int most_shown = 0;
    for (int frame = 1; frame <= kEfctAttackFrames; ++frame) {
        Frame();
        int shown = 0;
        for (int i = 0; i < kAfterImageCount; ++i) {
            // Image i first moves in frame 4 (i + 1) + 1.
            const int32_t p = std::max(0, frame - 4 * (i + 1)) * 128;
            ASSERT_EQ(w.progress[i], i < 7 ? p : 0) << "image " << i << ", frame " << frame;
            const PrimBill& b = w.bill[i];
            // An image shows for 25 steps of 128 and vanishes at 3328 of 4096, about four fifths
            // of the way. Its progress goes on counting after that.
            if (w.progress[i] > 0 && w.progress[i] < 3328) {
                ++shown;
                const int32_t q = w.progress[i];
                // The images go straight from attacker to target but rise in an arc. Half of q as
                // the angle makes the whole way half a circle, so the top, 256 units up, is at q
                // 2048, where x is 200 and z is -80.
                ASSERT_EQ(b.p,
                          (Vec3{400 * q / 4096, -256 * sin_tbl[static_cast<size_t>(q / 2)] / 4096,
                                -160 * q / 4096}));
                ASSERT_EQ(b.color.a, 255 - 32 * i);
                ASSERT_EQ(b.color.r, 255);
            } else {
                ASSERT_EQ(b.color.a, 0);
                ASSERT_EQ(b.p, kEfctOutOfSight);
            }
        }
        most_shown = std::max(most_shown, shown);
    }
    // Only frame 29 shows all seven: image 6 has just left with 128, and image 0 is at 3200, one
    // step before it vanishes.
    EXPECT_EQ(most_shown, 7);
}

TEST_F(AttackTest, ImagesAreTheAttackersSpriteAndFollowIt) {
    Gtsk* t = Attack();
    const EfctAttackWork& w = *TaskWork<EfctAttackWork>(t);
    Chr& a = chr_game[kUnit];
    // Nine frames put image 0 in flight, so the attacker's move below happens while an image is on
    // its way.
    Frame(9);
    a.x += 100;
    a.z += 60;
    Frame();
    const Cls& cls = ClsGet(a.cls);
    EXPECT_EQ(PrimTpage(w.prim.head.tag), static_cast<uint32_t>(cls.page + kClsSheetPageBase));
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 1u);
    EXPECT_EQ(PrimDAlp(w.prim.head.tag), uint32_t{GFX_BLEND_ONE});
    EXPECT_EQ(w.prim.coord.tx, a.x - kCamX);
    EXPECT_EQ(w.prim.coord.tz, a.z - kCamZ);
    EXPECT_EQ(QueuedDepth(&w.prim.head), 253 - (a.z - kCamZ + 4096) / 32);
    // Toward the target from where the attacker now stands.
    const int32_t p = w.progress[0];
    // Frame 10 has progress 768, so the shorter distance gives 300 * 768 / 4096 = 56. The distance
    // from the attacker's old place would give 75.
    EXPECT_EQ(w.bill[0].p.x, (kAtX + 400 - a.x) * p / 4096);
    // Every image is checked, including those that have not left yet. The sprite is drawn at 8
    // units for each unit of its size on the sheet.
    for (const PrimBill& b : w.bill) {
        EXPECT_EQ(b.w, cls.sx * 8);
        EXPECT_EQ(b.h, cls.sy * 8);
        EXPECT_EQ(b.u, cls.spr_u);
        EXPECT_EQ(b.v, cls.spr_v);
        EXPECT_EQ(b.uw, cls.sx);
        EXPECT_EQ(b.vh, cls.sy);
    }
}

struct NoUnitCase {
    const char* name;
    TaskFn init;
    uint16_t kind;
    int32_t attacker, unit; // param[2], param[3]
};

void PrintTo(const NoUnitCase& c, std::ostream* os) { *os << c.name; }

// Reading a record past the field's 512 would read past the array: an effect
// that has no unit to follow ends at once instead.
const std::vector<NoUnitCase> kNoUnitCases = {
    {"HealingOnNoUnit", EfctHealingInit, TASK_EFCT_HEALING, kUnit, kChrNone},
    {"HealingOnANegativeId", EfctHealingInit, TASK_EFCT_HEALING, kUnit, -1},
    {"AttackOnNoTarget", EfctAttackInit, TASK_EFCT_ATTACK, kUnit, kChrNone},
    {"AttackByNoUnit", EfctAttackInit, TASK_EFCT_ATTACK, kChrGameCount, kTarget},
};

class EfctNoUnit : public EfctTest, public ::testing::WithParamInterface<NoUnitCase> {};

TEST_P(EfctNoUnit, EndsAtOnceWithoutReadingPastTheField) {
    const NoUnitCase& c = GetParam();
    Gtsk* t = Make(c.init, c.kind, {{2, c.attacker}, {3, c.unit}});
    // Looked at before any frame runs: init itself must turn the effect down, leaving no work and
    // TaskDie as its next step. The frame after it then removes the task.
    EXPECT_EQ(t->work, 0);
    EXPECT_EQ(t->fn, &TaskDie);
    Frame();
    EXPECT_EQ(TaskCount(c.kind), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EfctNoUnit, ::testing::ValuesIn(kNoUnitCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
