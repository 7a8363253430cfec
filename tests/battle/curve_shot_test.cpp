// The curving shots: the pair a use launches swinging out to either side and
// converging on a moving target, a hit that freezes a shot until its burst,
// a miss that bursts at its last path point short of the target, the
// two-sided ribbon, and ids that name no unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/curve_shot.h"
#include "battle/efct_debris.h"
#include "battle/efct_flash.h"
#include "battle/skl_plan.h"
#include "engine/curve.h"
#include "engine/rand.h"
#include "tests/battle/efct_fixture.h"
#include "world/chr_find.h"

namespace {

using namespace efct_fixture;

// The user's id is launched from and credited with the damage; the target's id is looked up in
// chr_game.
constexpr int kUser = 5, kTarget = 9;
constexpr int32_t kSkill = 45;
constexpr int32_t kAway = 900; // the target stands this far along +z

// Places the user for every test. Each test places its own target, since the target's team decides
// whether a shot can hit.
class CurveShotTest : public EfctTest {
  protected:
    void SetUp() override {
        // The base fixture has to run first, as the user is placed in the field it prepares.
        EfctTest::SetUp();
        Place(kUser, TEAM_PLAYER, kAtX, kAtZ);
    }
    // Builds a single shot without going through a skill's plan, so the bend is chosen by the test
    // instead of drawn. The bend is an angle of 4096 to the full turn: 1024 is a quarter turn from
    // the aim.
    Gtsk* Shot(int32_t bend, int32_t colour = 0) {
        return Make(CurveShotInit, TASK_CURVE_SHOT,
                    {{2, kUser}, {3, kTarget}, {4, kSkill}, {18, colour}, {19, bend}});
    }
    static CurveShotWork& W(Gtsk* t) { return *TaskWork<CurveShotWork>(t); }
    // The shot's point on the field.
    static int32_t X(const CurveShotWork& w) { return w.start_x + w.ox; }
    // The work keeps offsets from the launch point, so both parts are needed to compare a shot
    // with a character or an effect.
    static int32_t Z(const CurveShotWork& w) { return w.start_z + w.oz; }
};

TEST_F(CurveShotTest, TheTwoShotsOfAUseSwingOutToEitherSideAndConvergeOnAMovingTarget) {
    Chr& target = Place(kTarget, TEAM_ENEMY, kAtX, kAtZ + kAway);
    // The plan takes the target from the user's record, so this must be set before the tasks are
    // planned.
    chr_game[kUser].id1 = kTarget;
    // A fixed seed makes the random part of the launch the same on every run.
    g_rand_seed = 1234;
    ASSERT_EQ(SklCreateTasks(SklPlanTasks(chr_game[kUser], kUser, kSkill)), 2);
    Frame(); // their inits
    std::vector<Gtsk*> shots;
    // The shots are collected once their inits have run, and the pointers are kept so that each
    // can be followed through its flight.
    for (Gtsk* t = TaskFind(TASK_CURVE_SHOT); t != nullptr; t = TaskFindNext(t, TASK_CURVE_SHOT))
        shots.push_back(t);
    ASSERT_EQ(shots.size(), 2u);
    int32_t widest[2] = {0, 0}; // signed: + toward +x
    int hit_frame[2] = {0, 0};
    for (int frame = 1; frame <= kCurveShotFlight; ++frame) {
        // Over the 64 frames the target moves 320 sideways, so shots aimed at its first position
        // alone would not follow it.
        target.x += 5; // walks sideways
        Frame();
        for (size_t i = 0; i < 2; ++i) {
            const CurveShotWork& w = W(shots[i]);
            // Keeps the widest swing together with its sign, which is what tells the two sides
            // apart.
            if (std::abs(w.ox) > std::abs(widest[i])) widest[i] = w.ox;
            if (w.stopped != 0 && hit_frame[i] == 0) hit_frame[i] = frame;
        }
    }
    EXPECT_GT(std::abs(widest[0]), 256) << "well off the line to the target";
    EXPECT_GT(std::abs(widest[1]), 256);
    // A negative product means opposite signs. The 64-bit type keeps the multiplication from
    // overflowing.
    EXPECT_LT(int64_t{widest[0]} * widest[1], 0) << "on either side of it";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GT(hit_frame[i], 0) << i;
        EXPECT_LT(hit_frame[i], kCurveShotFlight) << "a hit before the burst " << i;
    }
    // Each hit takes at least one whole hit point, 4096, so two of them come to 8192 or more.
    EXPECT_GE(target.dmg, 2 * 4096) << "two hits";
    EXPECT_EQ(target.dmg_id, kUser);
    EXPECT_EQ(TaskCount(TASK_EFCT_DEBRIS), 2) << "each bursts at the end of its flight";
    for (Gtsk* d = TaskFind(TASK_EFCT_DEBRIS); d != nullptr;
         d = TaskFindNext(d, TASK_EFCT_DEBRIS)) {
        // A shot stops within 170 of the target, but the target walks on by 5 a frame until the
        // burst, which allows up to 320 more in x. It does not move in z, so there 170 is enough.
        EXPECT_LT(std::abs(d->param[5] - target.x), 170 + 5 * 64);
        EXPECT_LT(std::abs(d->param[7] - target.z), 170);
    }
}

TEST_F(CurveShotTest, AHitFreezesTheShotWhereItHitUntilItBurstsOnFrame64) {
    Chr& target = Place(kTarget, TEAM_ENEMY, kAtX, kAtZ + kAway);
    Gtsk* t = Shot(1024);
    const CurveShotWork& w = W(t);
    int hit = 0;
    int32_t hx = 0, hz = 0;
    for (int frame = 1; frame <= kCurveShotFlight; ++frame) {
        Frame();
        // The first damage marks the frame of the hit, and the shot's position is noted in that
        // same frame as the reference for all later ones.
        if (hit == 0 && target.dmg != 0) {
            hit = frame;
            hx = X(w);
            hz = Z(w);
            EXPECT_LT(std::abs(hx - target.x), 170);
            EXPECT_LT(std::abs(hz - target.z), 170);
            EXPECT_EQ(TaskCount(TASK_EFCT_EXPLOSION), 1) << "the explosion at the target";
        }
        if (hit != 0) {
            ASSERT_EQ(X(w), hx) << frame;
            ASSERT_EQ(Z(w), hz);
        }
        // The burst keeps to the end of the flight even though the shot has already stopped: no
        // debris through frame 63, then one on frame 64.
        ASSERT_EQ(TaskCount(TASK_EFCT_DEBRIS), frame < kCurveShotFlight ? 0 : 1) << frame;
    }
    // Were there no hit, hit would still be 0 and the position checks above would have been
    // skipped unnoticed.
    ASSERT_GT(hit, 1);
    const int32_t dmg = target.dmg;
    // Both burst effects are children of the shot and appear where it froze, slightly off the
    // ground at -8.
    for (const uint16_t kind : {TASK_EFCT_DEBRIS, TASK_EFCT_FLASH}) {
        Gtsk* e = TaskFind(kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parent, t);
        EXPECT_EQ(e->param[5], hx);
        EXPECT_EQ(e->param[6], -8);
        EXPECT_EQ(e->param[7], hz);
    }
    // The id is saved now because the task is gone by the time its pool slot is checked.
    const int32_t id = t->id;
    // The shot outlives its burst by kCurveShotTail frames. On the last of them it requests its
    // end, and the slot is freed one frame later.
    Frame(kCurveShotTail - 1);
    EXPECT_EQ(t->flag & kTaskEndRequest, 0u);
    Frame();
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    Frame();
    EXPECT_EQ(gtsk_pool[id].used, 0);
    // Neither the burst nor the tail may hurt the target again.
    EXPECT_EQ(target.dmg, dmg) << "one hit";
}

TEST_F(CurveShotTest, AMissBurstsAtItsLastPathPointShortOfTheTarget) {
    // On the user's side: never hit.
    Place(kTarget, TEAM_PLAYER, kAtX, kAtZ + kAway);
    Gtsk* t = Shot(1024);
    const CurveShotWork& w = W(t);
    // Frame n puts the shot at (n - 1) / 64 of its path, so after 63 frames it stands at 62/64,
    // the last point before the burst.
    Frame(kCurveShotFlight - 1);
    // The middle point a quarter turn from the aim (+z): 512 * 4095 / 4096 along +x.
    const float last = 62.0f / 64;
    // The integer aim cuts 511.875 down to 511, which is the middle point used here. At 62/64 the
    // curve is nearly back on the line, with about 61 left in x and about 817 of the 900 covered
    // in z.
    const auto ex = static_cast<int32_t>(CurveQuad3(last, 0, 511, 0));
    const auto ez = static_cast<int32_t>(CurveQuad3(last, 0, 0, kAway));
    EXPECT_EQ(w.ox, ex);
    EXPECT_EQ(w.oz, ez);
    EXPECT_LT(ez, kAway) << "short of the target";
    EXPECT_GT(ex, 0);
    EXPECT_EQ(TaskCount(TASK_EFCT_DEBRIS), 0);
    Frame();
    Gtsk* d = TaskFind(TASK_EFCT_DEBRIS);
    ASSERT_NE(d, nullptr);
    // The burst uses the point of frame 63: the 64th frame does not carry the shot on to the
    // target.
    EXPECT_EQ(d->param[5], kAtX + ex);
    EXPECT_EQ(d->param[7], kAtZ + ez);
    // The explosion belongs to a hit, so a miss leaves the debris alone.
    EXPECT_EQ(TaskCount(TASK_EFCT_EXPLOSION), 0);
    EXPECT_EQ(chr_game[kTarget].dmg, 0);
}

TEST_F(CurveShotTest, PassesThroughItsMiddlePointHalfwayWhileTheTargetStandsStill) {
    Place(kTarget, TEAM_PLAYER, kAtX, kAtZ + kAway);
    Gtsk* t = Shot(1024);
    Frame(33); // t = 32/64 in the 33rd frame
    // The curve runs through its middle point rather than being pulled towards it, so at half time
    // the shot stands fully out to the side and has gained nothing in z.
    EXPECT_EQ(W(t).ox, 511);
    EXPECT_EQ(W(t).oz, 0);
}

TEST_F(CurveShotTest, TrailsARibbonSeenFromBothSides) {
    Place(kTarget, TEAM_PLAYER, kAtX, kAtZ + kAway);
    Gtsk* t = Shot(1024, 2);
    const CurveShotWork& w = W(t);
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        // The ribbon gains a segment every second frame, and a segment is two quads, one for each
        // side: frames 1 and 2 have 2, frames 3 and 4 have 4, until the array is full.
        ASSERT_EQ(w.length, std::min(2 * ((frame + 1) / 2), kRibbonQuads)) << frame;
        ASSERT_EQ(w.prim.n, w.length);
        ASSERT_EQ(QueuedDepth(&w.prim.head), 253 - (kAtZ - kCamZ + 4096) / 32);
        ASSERT_EQ(w.prim.coord.tx, kAtX - kCamX);
        ASSERT_EQ(w.prim.coord.ty, -64);
        ASSERT_EQ(w.prim.coord.tz, kAtZ - kCamZ + 128);
        // The heads: 32 to either side of the shot across its aim (+z).
        ASSERT_EQ(w.ribbon.a[0].x - w.ox, -32 * 4095 / 4096);
        // Integer arithmetic rounds towards zero, so 32 * 4095 / 4096 is 31 on this side and -31
        // on the other.
        ASSERT_EQ(w.ribbon.b[0].x - w.ox, 32 * 4095 / 4096);
        ASSERT_EQ(w.ribbon.a[0].z, w.oz);
        // The coordinates are joined with a bitwise or, which is 0 exactly when all four of them
        // are.
        for (int k = kCurveShotPoints; k < kRibbonPoints; ++k)
            ASSERT_EQ(w.ribbon.a[k].x | w.ribbon.a[k].z | w.ribbon.b[k].x | w.ribbon.b[k].z, 0)
                << "only the first 16 points are used";
    }
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_FT4_3D);
    EXPECT_EQ(PrimSAlp(w.prim.head.tag), uint32_t{GFX_BLEND_SRCCOLOR});
    EXPECT_EQ(PrimDAlp(w.prim.head.tag), uint32_t{GFX_BLEND_ONE});
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 20u);
    const Ribbon& r = w.ribbon;
    // The ribbon's points hold no height of their own, so the expected corners get the fixed -64.
    const auto v = [](const RibbonPoint& p) { return Vec3{p.x, -64, p.z}; };
    for (int k = 0; k < kRibbonQuads / 2; ++k) {
        // Even quads face one way and odd ones the other. The back quad uses the same four points
        // with a and b exchanged, which reverses its winding and makes it visible from behind.
        const PrimFt4& front = w.quad[2 * k];
        const PrimFt4& back = w.quad[2 * k + 1];
        EXPECT_EQ(front.p[0], v(r.a[k])) << k;
        EXPECT_EQ(front.p[1], v(r.b[k]));
        EXPECT_EQ(front.p[2], v(r.a[k + 1]));
        EXPECT_EQ(front.p[3], v(r.b[k + 1]));
        EXPECT_EQ(back.p[0], v(r.b[k]));
        EXPECT_EQ(back.p[1], v(r.a[k]));
        EXPECT_EQ(back.p[2], v(r.b[k + 1]));
        EXPECT_EQ(back.p[3], v(r.a[k + 1]));
        // The ribbon fades by 8 for each segment away from the shot: 247 at the head, then 239,
        // and so on.
        const auto g = static_cast<uint8_t>(247 - 8 * k);
        // Colour 2: the strip at 192.
        const uint8_t uv[4][2] = {{192, 160}, {192, 128}, {207, 160}, {207, 128}};
        for (const PrimFt4* q : {&front, &back}) {
            EXPECT_EQ(q->color.g, g);
            EXPECT_EQ(q->color.a, g);
            EXPECT_EQ(std::memcmp(q->uv, uv, sizeof(uv)), 0);
        }
    }
}

// Three bad pairs: no user, no target, and kChrGameCount, which is the first id past the end of
// the array.
TEST_F(CurveShotTest, AUserOrTargetIdOutsideTheFieldEndsItAtOnce) {
    for (const auto& [user, target] : {std::pair{kChrNone, kTarget}, std::pair{kUser, kChrNone},
                                       std::pair{kUser, kChrGameCount}}) {
        Gtsk* t = Make(CurveShotInit, TASK_CURVE_SHOT,
                       {{2, user}, {3, target}, {4, kSkill}, {18, 0}, {19, 2048}});
        // The init hands the task straight to TaskDie before any work is allocated, so neither bad
        // id is used to read a record.
        EXPECT_EQ(t->fn, TaskDie);
        EXPECT_EQ(t->work, 0);
    }
}

} // namespace
