// The barrier in the real frame: a cast and a recast with its two domes, the
// hits it swallows, and the dome itself: its shape, its light from above,
// the tints, the pulse, the scrolling stripes and where it stands.
#include "battle/spell_barrior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/efct_barrior.h"
#include "battle/skl_hit.h"
#include "engine/sin_tbl.h"
#include "tests/battle/spell_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/chr_damage.h"

namespace {

using namespace spell_fixture;

constexpr int32_t kBarrierSkill = 79;
constexpr int32_t kHitSkill = 28; // a fire ball's hit

class BarrierTest : public SpellTest {
  protected:
    // The reference points into the task's own work, so a test takes it once and sees each later
    // frame's values through it. It must not be used after the task is killed.
    static EfctBarriorWork& W(Gtsk* t) { return *TaskWork<EfctBarriorWork>(t); }
    // The domes, oldest first.
    static std::vector<Gtsk*> Domes() {
        std::vector<Gtsk*> d = Tasks(TASK_EFCT_BARRIOR);
        // The task list comes newest first; reversing it gives creation order, which the checks on
        // variants by index rely on.
        return {d.rbegin(), d.rend()};
    }
};

TEST_F(BarrierTest, ANewBarrierHolds16For4000FramesAndHasAYellowAndABlueDome) {
    // Slot 0 is taken by another effect beforehand, so the barrier has to land in slot 1 and leave
    // the first one alone.
    SetSlot(Target(), 0, EFCT_STR, kOne, 500);
    Cast(kBarrierSkill);
    EXPECT_EQ(Target().efct_kind[1], EFCT_BARRIER);
    EXPECT_EQ(Target().efct_val[1], 16 * kOne);
    EXPECT_EQ(Target().efct_time[1], 4000);
    EXPECT_EQ(Blasts(), std::vector<Vec3>{});
    const auto domes = Domes();
    ASSERT_EQ(domes.size(), 2u);
    // In order of creation: variant 3 is the yellow dome, variant 2 the blue one.
    const int32_t variants[] = {3, 2};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(domes[i]->parent, Anchor());
        EXPECT_EQ(domes[i]->param[2], kTarget);
        EXPECT_EQ(domes[i]->param[19], 1);
        EXPECT_EQ(domes[i]->param[18], variants[i]);
    }
    EXPECT_EQ(Tasks(TASK_ENC_SIGN).size(), 0u);
}

TEST_F(BarrierTest, ARecastAdds16AndStartsItsFramesAfreshWithoutNewDomes) {
    Cast(kBarrierSkill);
    // Both fields are changed by hand so that the recast's two rules can be told apart: the value
    // is added to, 3 + 16 = 19 where overwriting would give 16, while the time is replaced, 4000
    // and not 4090.
    Target().efct_time[0] = 90;
    Target().efct_val[0] = 3 * kOne;
    Cast(kBarrierSkill);
    EXPECT_EQ(Target().efct_val[0], 19 * kOne);
    EXPECT_EQ(Target().efct_time[0], 4000);
    EXPECT_EQ(Domes().size(), 2u);
}

TEST_F(BarrierTest, SwallowsWholeHitsEachCostingOneHitPointUntilItIsSpent) {
    Place(40, TEAM_ENEMY, kTargetX + 300, kTargetZ); // weak: about one hit point a hit
    Cast(kBarrierSkill);
    H().Frame(2); // the domes stand
    const auto domes = Domes();
    int hits = 0;
    // The cap of 100 only stops a barrier that never wears out from hanging the test; the check
    // after the loop that hits stayed below it proves the barrier really was spent.
    while (Target().efct_kind[0] == EFCT_BARRIER && hits < 100) {
        const int32_t left = Target().efct_val[0];
        // Pending damage adds up over hits, so it is cleared each round to let the check see this
        // hit's single point alone.
        Target().dmg = 0;
        EXPECT_EQ(SklHit(CHR_DMG_MAGIC, 40, kTarget, kHitSkill), 1);
        EXPECT_EQ(Target().dmg, kOne) << "the hit is swallowed but for one hit point";
        ++hits;
        if (Target().efct_kind[0] == EFCT_BARRIER) {
            EXPECT_GT(Target().efct_val[0], 0);
            EXPECT_LT(Target().efct_val[0], left);
        } else {
            EXPECT_EQ(Target().efct_val[0], 0);
            EXPECT_EQ(Target().efct_time[0], 0);
        }
        H().Frame();
        // The domes must switch to TaskDie in the very frame that finds the barrier gone, and not
        // before. They are still in the pool at that moment, so the saved pointers hold until the
        // loop ends; the next frame removes them.
        for (Gtsk* d : domes) EXPECT_EQ(d->fn == TaskDie, Target().efct_kind[0] != EFCT_BARRIER);
    }
    EXPECT_GT(hits, 1);
    EXPECT_LT(hits, 100);
    H().Frame();
    EXPECT_EQ(Domes().size(), 0u) << "both domes end with the barrier";
    Target().dmg = 0;
    // With its weak stat the attacker scores about one point even unprotected, which would look
    // the same as a swallowed hit. The raised stat makes the difference visible.
    chr_game[40].iq = 90 * kOne;
    SklHit(CHR_DMG_MAGIC, 40, kTarget, kHitSkill);
    EXPECT_GT(Target().dmg, kOne) << "the next hit goes through";
}

TEST_F(BarrierTest, AHitSwallowsWhatLittleTheBarrierHasLeftAndAllOfItsOwn) {
    Place(40, TEAM_ENEMY, kTargetX + 300, kTargetZ).iq = 90 * kOne;
    // A value of 1 is the smallest a barrier can have left, far below one hit point, yet it still
    // absorbs a strong hit down to one point and is then cleared. Slot 4 shows that the barrier is
    // found by its kind, not by its position.
    SetSlot(Target(), 4, EFCT_BARRIER, 1, 4000);
    SklHit(CHR_DMG_MAGIC, 40, kTarget, kHitSkill);
    EXPECT_EQ(Target().dmg, kOne);
    EXPECT_EQ(Target().efct_kind[4], 0);
}

// --- The dome -------------------------------------------------------------

// The corners of ring r, segment j, by the dome's own rule.
Vec3 Corner(int32_t a, int32_t l) {
    // Angles run 4096 to a turn and up is negative y. At a = 1024 the radius is 0 and y is -255,
    // since the sine peaks at 4095 and the division truncates; at a = 2048 the radius is 255 and y
    // is 0. The order of the divisions matters for an exact match.
    const int32_t r = 256 * SinAt(a - 1024) / 4096;
    return {r * SinAt(l + 1024) / 4096, -256 * SinAt(a) / 4096, r * SinAt(l) / 4096};
}

TEST_F(BarrierTest, TheDomeIsFourRingsOfTenQuadsFromTheTopDownToTheGround) {
    Gtsk* t = Make(TASK_EFCT_BARRIOR, kTarget, 0, 3);
    const EfctBarriorWork& w = W(t);
    for (int r = 0; r < kBarriorRings; ++r)
        for (int j = 0; j < kBarriorSegments; ++j) {
            const PrimGt4& q = w.quad[r * kBarriorSegments + j];
            // Each ring spans 256, a sixteenth of a turn, so four go from 1024 at the top to 2048
            // at the ground. A segment's 409 is 4096 / 10 truncated, which puts the last edge at
            // 4090.
            const int32_t a = 1024 + 256 * r;
            EXPECT_EQ(q.p[0], Corner(a, 409 * j));
            EXPECT_EQ(q.p[1], Corner(a, 409 * (j + 1)));
            EXPECT_EQ(q.p[2], Corner(a + 256, 409 * j));
            EXPECT_EQ(q.p[3], Corner(a + 256, 409 * (j + 1)));
            for (const Vec3& p : q.p) {
                EXPECT_LE(p.y, 0) << "above the ground";
                EXPECT_NEAR(std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z),
                            256, 2.5);
            }
        }
    EXPECT_EQ(w.quad[0].p[0], (Vec3{0, -255, 0})) << "the top";
    EXPECT_EQ(w.quad[35].p[3].y, 0) << "the last ring reaches the ground";
}

struct TintCase {
    int32_t variant;
    Rgba top, ground; // lit fully from above on top, by half at the ground
};

// Colours are read before any frame runs, while alpha is still 255; the pulse rewrites alpha from
// the first frame on. A tinted channel is twice the others, and variants outside 0 to 3 stay grey.
TEST_F(BarrierTest, TheDomeIsTintedByItsVariantAndLitFromAbove) {
    const TintCase cases[] = {
        {0, {254, 127, 127, 255}, {127, 64, 64, 255}},
        {1, {127, 254, 127, 255}, {64, 127, 64, 255}},
        {2, {127, 127, 254, 255}, {64, 64, 127, 255}},
        {3, {254, 254, 127, 255}, {127, 127, 64, 255}},
        {4, {127, 127, 127, 255}, {64, 64, 64, 255}},
        {-1, {127, 127, 127, 255}, {64, 64, 64, 255}},
    };
    for (const TintCase& c : cases) {
        Gtsk* t = Make(TASK_EFCT_BARRIOR, kTarget, 0, c.variant);
        const EfctBarriorWork& w = W(t);
        const auto same = [](Rgba x, Rgba y) {
            return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
        };
        EXPECT_TRUE(same(w.quad[0].c[0], c.top)) << c.variant;
        EXPECT_TRUE(same(w.quad[37].c[3], c.ground)) << c.variant;
        // Brighter toward the top all the way down.
        EXPECT_GT(w.quad[10].c[0].r + w.quad[10].c[0].g + w.quad[10].c[0].b,
                  w.quad[20].c[0].r + w.quad[20].c[0].g + w.quad[20].c[0].b)
            << c.variant;
        TaskKill(t);
    }
}

TEST_F(BarrierTest, PulsesBetween126And252Over128FramesEachVariantInItsOwnPhase) {
    // A dome ends once its unit has no barrier, so one is set by hand. Its 4000 frames outlast the
    // four runs of 256.
    SetSlot(Target(), 0, EFCT_BARRIER, 16 * kOne, 4000);
    struct Case {
        int32_t variant;
        int32_t first_pulse; // after the first frame
    };
    for (const Case& c : {Case{0, 1}, Case{1, 65}, Case{2, 1}, Case{3, 65}}) {
        Gtsk* t = Make(TASK_EFCT_BARRIOR, kTarget, 0, c.variant);
        const EfctBarriorWork& w = W(t);
        for (int frame = 0; frame < 256; ++frame) {
            H().Frame();
            const int32_t p = (c.first_pulse + frame) & 127;
            // A triangle wave: p = 0 gives 126, 63 and 64 both give 252, and 127 is back at 126.
            // Odd variants run 64 ahead, so of a cast's two domes one is brightest while the other
            // is dimmest.
            const int32_t alpha = p < 64 ? 2 * p + 126 : 2 * (190 - p);
            ASSERT_EQ(w.pulse, p) << c.variant;
            for (const PrimGt4& q : w.quad)
                for (const Rgba& col : q.c) ASSERT_EQ(col.a, alpha) << c.variant;
            ASSERT_GE(alpha, 126);
            ASSERT_LE(alpha, 252);
        }
        TaskKill(t);
    }
}

TEST_F(BarrierTest, ItsStripesScrollEveryOtherRingHalfAPictureBehind) {
    SetSlot(Target(), 0, EFCT_BARRIER, 16 * kOne, 4000);
    Gtsk* t = Make(TASK_EFCT_BARRIOR, kTarget, 0, 3);
    const EfctBarriorWork& w = W(t);
    for (int frame = 1; frame <= 40; ++frame) {
        H().Frame();
        // The scroll starts at 12 and wraps at 32: frame 19 shows 31 and frame 20 shows 0, so 40
        // frames cover the wrap.
        const int32_t scroll = (12 + frame) & 31;
        ASSERT_EQ(w.scroll, scroll);
        for (int r = 0; r < kBarriorRings; ++r) {
            // The mask also wraps the negative values of odd rings: in frame 1 the scroll is 13,
            // and 13 - 16 = -3 becomes 29.
            const int32_t v = (scroll - 16 * (r & 1)) & 31;
            for (int j = 0; j < kBarriorSegments; ++j) {
                const PrimGt4& q = w.quad[r * kBarriorSegments + j];
                const int expected[4][2] = {
                    {0, v + 144}, {32, v + 144}, {0, v + 160}, {32, v + 160}};
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(q.uv[k][0], expected[k][0]);
                    ASSERT_EQ(q.uv[k][1], expected[k][1]) << frame << " ring " << r;
                }
            }
        }
    }
}

TEST_F(BarrierTest, StandsOverItsUnitTurnedByItsVariantAndIsDrawnNearTheCamera) {
    SetSlot(Target(), 0, EFCT_BARRIER, 16 * kOne, 4000);
    Gtsk* yellow = Make(TASK_EFCT_BARRIOR, kTarget, 0, 3);
    Gtsk* blue = Make(TASK_EFCT_BARRIOR, kTarget, 0, 2);
    H().Frame();
    for (Gtsk* t : {yellow, blue}) {
        const Prim3d& p = W(t).prim;
        EXPECT_EQ(PrimKind(p.head.tag), PRIM_GT4_3D);
        EXPECT_EQ(PrimTpage(p.head.tag), 21u);
        EXPECT_EQ(PrimSAlp(p.head.tag), 5u);
        EXPECT_EQ(PrimDAlp(p.head.tag), 2u);
        EXPECT_EQ(p.n, kBarriorQuads);
        EXPECT_EQ(p.coord.parent, g_field_coord);
        EXPECT_EQ(p.coord.tx, kTargetX - kCamX);
        EXPECT_EQ(p.coord.ty, 0);
        // The dome is placed 64 further along z than its unit, but its drawing depth is taken from
        // the unit's own z, without the 64.
        EXPECT_EQ(p.coord.tz, kTargetZ - kCamZ + 64);
        EXPECT_EQ(p.coord.rx, 0);
        EXPECT_EQ(p.coord.rz, 0);
        EXPECT_EQ(QueuedDepth(&p.head), 255 - (kTargetZ - kCamZ + 4096) / 32);
    }
    EXPECT_EQ(W(yellow).prim.coord.ry & 4095, 2048);
    EXPECT_EQ(W(blue).prim.coord.ry & 4095, 0) << "half a turn apart";
    struct Case {
        int32_t dz;
        int depth;
    };
    // The limits are exclusive: 4095 gives 255 - 8191 / 32 = 0 and -4095 gives 255 - 1 / 32 = 255,
    // while 4096 either way is not queued. The dome still follows its unit when undrawn, and it is
    // drawn again once back in range.
    for (const Case& c : {Case{4096, -1}, Case{4095, 0}, Case{-4095, 255}, Case{-4096, -1}}) {
        Target().z = kCamZ + c.dz;
        H().Frame();
        EXPECT_EQ(QueuedDepth(&W(yellow).prim.head), c.depth) << c.dz;
        EXPECT_EQ(W(yellow).prim.coord.tz, c.dz + 64);
    }
}

} // namespace
