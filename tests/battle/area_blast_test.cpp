// The area blasts: which units a blast counts (never one at distance 0, nor
// the actor's side, nor the fallen), the LightBall's Nova with its two rings
// and its blast, and the rain cloud: its refusal of far targets, its puffs
// every other frame, each hurting the foes around where it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/croud.h"
#include "battle/efct_rgb.h"
#include "battle/efct_spawn.h"
#include "battle/nova.h"
#include "battle/skl_task.h"
#include "tests/battle/skl_task_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using namespace skl_task_fixture;

constexpr int32_t kLightBall = 29; // power 1024: a strong magic hit is 16 points

// One unit placed at an offset from the blast's centre. `hp` is in whole points, which the test
// scales by kOne, and `hit` is both the expected count and the factor on the expected damage, so
// it must be 0 or 1.
struct BlastCase {
    const char* name;
    int32_t dx, dz;
    int16_t team;
    int32_t hp;
    int32_t hit;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

// All cases run with radius 1400. The third lies exactly on it: 840 * 840 + 1120 * 1120 = 1960000
// = 1400 * 1400, so the limit itself counts, while 1401 along one axis does not. At the other end,
// distance 0 is left out and distance 1 is in.
const BlastCase kBlasts[] = {
    {"AtTheCentre", 0, 0, TEAM_ENEMY, 20, 0},
    {"OneAway", 1, 0, TEAM_ENEMY, 20, 1},
    {"AtTheRadius", 840, -1120, TEAM_ENEMY, 20, 1}, // 1400
    {"JustBeyond", 0, 1401, TEAM_ENEMY, 20, 0},
    {"FarAlongAnAxis", 20000, 0, TEAM_ENEMY, 20, 0},
    {"OfTheActorsSide", 300, 0, TEAM_PLAYER, 20, 0},
    {"ARecruit", 300, 0, TEAM_RECRUIT, 20, 1},
    {"Fallen", 300, 0, TEAM_ENEMY, 0, 0},
};

class Blasts : public SklTaskTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Blasts, CountUnitsOfAnotherSideOneToTheRadiusAway) {
    const BlastCase& c = GetParam();
    Strong(CHR_DMG_MAGIC);
    constexpr int32_t kX = 5000, kZ = 30000;
    Chr& u = Place(kFoe + 1, c.team, kX + c.dx, kZ + c.dz);
    u.hp = c.hp * kOne;
    // The fixture's own foe is taken off the field, so the count can only come from the unit
    // placed above.
    Foe().f = 0;
    EXPECT_EQ(SklBlast(kActor, kLightBall, kX, kZ, 1400), c.hit);
    // The damage is checked along with the count: no hit must leave nothing pending, and a hit
    // must leave exactly one strong hit.
    EXPECT_EQ(Pending(kFoe + 1), c.hit * StrongHit(kLightBall));
}

INSTANTIATE_TEST_SUITE_P(Cases, Blasts, ::testing::ValuesIn(kBlasts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SklTaskTest, ABlastHitsInIdOrderAndNotAFreedRecord) {
    for (int id : {20, 10, 30}) Place(id, TEAM_ENEMY, kAtX + 100, kAtZ);
    // Freed after it was placed, so its team and position still match those of the two that are
    // hit; only the cleared `f` keeps it out of the count.
    chr_game[30].f = 0;
    Foe().f = 0;
    EXPECT_EQ(SklBlast(kActor, kLightBall, kAtX, kAtZ, 256), 2);
    EXPECT_EQ(chr_game[30].dmg, 0);
    EXPECT_EQ(chr_game[20].dmg_id, kActor);
    // Records 10 and 20 are still in use inside the radius, so the 0 comes from the actor id
    // alone.
    EXPECT_EQ(SklBlast(-1, kLightBall, kAtX, kAtZ, 256), 0) << "no actor";
}

// --- Nova ----------------------------------------------------------------------

std::vector<const Gtsk*> Rings() {
    // Keeps the order of the task list, in which a newer ring comes before an older one. The cast
    // is needed because TaskFindNext takes a mutable task.
    std::vector<const Gtsk*> rings;
    for (const Gtsk* t = TaskFind(TASK_EFCT_EXP_RING); t != nullptr;
         t = TaskFindNext(const_cast<Gtsk*>(t), TASK_EFCT_EXP_RING))
        rings.push_back(t);
    return rings;
}

TEST_F(SklTaskTest, ALightBallLeavesANovaThatBlastsTheStruckTargetsGround) {
    Strong(CHR_DMG_MAGIC);
    Foe().z = Actor().z - 600;
    // The two bystanders sit on either side of the blast's limit, measured from the struck foe and
    // not from the actor: 1400 along x is hit, 1401 along z is not.
    Chr& near = Place(kFoe + 1, TEAM_ENEMY, Foe().x + 1400, Foe().z);
    Chr& far = Place(kFoe + 2, TEAM_ENEMY, Foe().x, Foe().z - 1401);
    Chr& ally = Place(kFoe + 3, TEAM_PLAYER, Foe().x + 100, Foe().z);
    ASSERT_NE(Use(kLightBall), nullptr);
    const int strike = FramesToHit(kFoe, 100);
    ASSERT_EQ(strike, 2 + 48);
    ASSERT_EQ(TaskCount(TASK_NOVA), 1);
    const Gtsk* nova = TaskFind(TASK_NOVA);
    EXPECT_EQ(nova->param[5], Foe().x);
    EXPECT_EQ(nova->param[7], Foe().z);

    Frame(2); // its init, then its first ring
    std::vector<const Gtsk*> rings = Rings();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->param[5], Foe().x);
    EXPECT_EQ(rings[0]->param[6], -20);
    EXPECT_EQ(rings[0]->param[13], 1024);
    EXPECT_EQ(rings[0]->param[16], 48);
    EXPECT_EQ(rings[0]->param[18], 0) << "blue";
    Frame(kNovaPause);
    rings = Rings();
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0]->param[13], 1536) << "the newest first";
    EXPECT_EQ(rings[0]->param[16], 32);
    EXPECT_EQ(rings[0]->param[18], 1) << "yellow";

    // Stops one frame short of the blast, so that the next single frame pins it down: the blast
    // comes kNovaPause frames after the second ring, just as that ring came kNovaPause frames
    // after the first.
    Frame(kNovaPause - 1);
    EXPECT_EQ(near.dmg, 0) << "not yet";
    Frame();
    EXPECT_EQ(Pending(kFoe + 1), StrongHit(kLightBall)) << "1400 from the centre";
    EXPECT_EQ(far.dmg, 0) << "1401 away";
    EXPECT_EQ(ally.dmg, 0);
    // One strong hit, not two: the strike itself gave it, and the blast skips the foe because it
    // stands at distance 0 from the centre.
    EXPECT_EQ(Pending(kFoe), StrongHit(kLightBall))
        << "the struck target, at the centre, only once";
    // The nova asks for its end in the frame after the blast and is removed in the one after that,
    // so its pointer may still be read here but not after the next frame.
    Frame();
    EXPECT_NE(nova->flag & kTaskEndRequest, 0u);
    Frame();
    EXPECT_EQ(TaskCount(TASK_NOVA), 0);
}

// --- Croud ---------------------------------------------------------------------

class Clouds : public SklTaskTest {
  protected:
    // A cloud on the foe, made directly; frame 1 is its first.
    Gtsk* Cloud(int32_t duration, int32_t spread, int32_t colour = 0) {
        // Each pair is a param slot and its value; 46 is the skill whose strength the puffs hit
        // with. The init has already run when this returns, so the callers can read the work at
        // once.
        return Make(CroudInit, TASK_CROUD,
                    {{2, kActor}, {3, kFoe}, {4, 46}, {13, spread}, {16, duration}, {18, colour}});
    }
};

TEST_F(Clouds, ATargetTooFarAlongZIsRefusedWhateverItsDistanceAlongX) {
    struct Case {
        int32_t dx, dz;
        bool rains;
    };
    // Only the distance along z is limited, and the limit is exclusive on both sides: 2047 rains
    // and 2048 does not. An x offset of 9000 changes neither result.
    for (const Case& c : {Case{0, -2048, false}, Case{0, 2048, false}, Case{0, -2047, true},
                          Case{9000, 2047, true}, Case{9000, 2048, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dz));
        Foe().x = Actor().x + c.dx;
        Foe().z = Actor().z + c.dz;
        Gtsk* t = Cloud(200, 768);
        EXPECT_EQ(t->work != 0, c.rains);
        // A refused cloud gets no work and has TaskDie as its function, which removes it in the
        // next frame.
        EXPECT_EQ(t->fn == &TaskDie, !c.rains);
        Frame();
        EXPECT_EQ(TaskCount(TASK_CROUD), c.rains ? 1 : 0);
        if (c.rains) { EXPECT_EQ(TaskWork<CroudWork>(t)->x, Foe().x) << "centred on the target"; }
        TaskKill(t);
    }
}

TEST_F(Clouds, ACloudOnNoTargetEndsAtOnce) {
    // The skill takes its target from the actor's `id1`, so clearing that gives a cloud without a
    // target. It still exists after the frame of its init and is gone one frame later.
    Actor().id1 = kChrNone;
    ASSERT_NE(Use(46), nullptr);
    Frame();
    EXPECT_EQ(TaskCount(TASK_CROUD), 1) << "its init ends it";
    Frame();
    EXPECT_EQ(TaskCount(TASK_CROUD), 0);
}

TEST_F(Clouds, ASpreadBelowOneRainsAsOne) {
    Strong(CHR_DMG_MAGIC);
    Place(kFoe + 1, TEAM_ENEMY, Foe().x + 200, Foe().z);
    // Both clouds stay alive after the loop. Each starts its first puff in the single frame below,
    // which is why two strong hits are expected there.
    for (int32_t spread : {0, -500}) {
        const CroudWork& w = *TaskWork<CroudWork>(Cloud(40, spread));
        EXPECT_EQ(w.spread, 1);
    }
    Frame();
    EXPECT_EQ(Pending(kFoe + 1), 2 * StrongHit(46)) << "each puff within a unit of the centre";
}

TEST_F(Clouds, APuffStartsEveryOtherFrameAndHurtsTheFoesAroundItsStart) {
    Strong(CHR_DMG_MAGIC);
    // A spread of 1: every puff starts within a unit of the centre.
    Chr& near = Place(kFoe + 1, TEAM_ENEMY, Foe().x + 200, Foe().z);
    // With the start fixed to within a unit, 200 and 300 bracket the reach of a puff: the first
    // foe is hurt by each puff, this one by none.
    Chr& far = Place(kFoe + 2, TEAM_ENEMY, Foe().x, Foe().z + 300);
    Chr& ally = Place(kFoe + 3, TEAM_PLAYER, Foe().x + 100, Foe().z);
    Gtsk* t = Cloud(40, 1);
    const CroudWork& w = *TaskWork<CroudWork>(t);
    // Covers the whole life of the cloud, its 40 frames of rain and then the tail. The expected
    // number of puffs is 1 at frames 1 and 2, 2 at frame 3 and 20 from frame 39 on, since no puff
    // starts during the tail.
    for (int frame = 1; frame <= 40 + kCroudTail; ++frame) {
        Frame();
        // Puffs start on the odd counts of the rain: frames 1, 3, ..., 39.
        const int started = std::min(frame + 1, 40) / 2;
        ASSERT_EQ(Pending(kFoe + 1), started * StrongHit(46)) << frame;
        // Each lives 64 frames.
        int live = 0, rising = 0;
        for (const Puff& p : w.puff) live += p.state != PUFF_FREE ? 1 : 0;
        // Recounts the live puffs from their start frames. A puff started at frame 1 is live up to
        // frame 64 and its slot is free at 65, because 1 + 64 > 65 no longer holds.
        for (int start = 1; start <= std::min(frame, 39); start += 2)
            rising += start + kPuffLife > frame ? 1 : 0;
        ASSERT_EQ(live, rising) << frame;
    }
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    EXPECT_EQ(far.dmg, 0);
    EXPECT_EQ(ally.dmg, 0);
    (void)near;
}

TEST_F(Clouds, APuffRisesAndGrowsInTheCloudsColour) {
    Gtsk* t = Cloud(40, 768, 6);
    const CroudWork& w = *TaskWork<CroudWork>(t);
    // The first puff starts in frame 1 at age 0, so 21 frames are needed for age 20.
    Frame(21); // the first puff is 20 frames old
    const Puff& p = w.puff[0];
    const PrimBill& b = w.bill[0];
    EXPECT_EQ(p.age, 20);
    EXPECT_EQ(b.h, 240 + 4 * 20);
    EXPECT_EQ(b.w, b.h);
    // The height is kept in 1/256 units: (-16 - 5120) / 256 truncates to -20.
    EXPECT_EQ(b.p.y, (-16 - 256 * 20) / 256) << "a unit a frame";
    EXPECT_EQ(b.color.r, efct_rgb[6].r);
    EXPECT_EQ(b.color.g, efct_rgb[6].g);
    EXPECT_EQ(b.color.b, efct_rgb[6].b);
    EXPECT_EQ(b.color.a, kPuffAlpha);
    // The picture changes every second frame and repeats after eight cells of 32: at age 20 that
    // is 10 % 8 = 2, so u is 64.
    EXPECT_EQ(b.u, 20 / 2 % 8 * 32);
    EXPECT_EQ(w.bill[31].color.a, 0) << "a free slot shows nothing";
    EXPECT_EQ(w.bill[31].p.x, -24576);
    EXPECT_EQ(w.prim.coord.tx, w.x - g_field_x);
    EXPECT_EQ(w.prim.coord.ty, 0);
    // A larger z gives a smaller depth, one step per 32 units. A cloud level with g_field_z would
    // get 253 - 4096 / 32 = 125.
    EXPECT_EQ(QueuedDepth(&w.prim.head), 253 - (w.z - g_field_z + 4096) / 32);
}

TEST_F(Clouds, ACloudOfNoDurationGoesStraightToItsTail) {
    Strong(CHR_DMG_MAGIC);
    Place(kFoe + 1, TEAM_ENEMY, Foe().x + 100, Foe().z);
    Gtsk* t = Cloud(0, 1);
    Frame(1 + kCroudTail); // the first frame turns to the tail
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    EXPECT_EQ(chr_game[kFoe + 1].dmg, 0) << "no puff";
    Frame();
    EXPECT_EQ(TaskCount(TASK_CROUD), 0);
}

} // namespace
