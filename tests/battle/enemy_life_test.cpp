// The Enemy task's frame: the walk toward its target and the skill use in
// reach, the targets that end an order, MP and cool-down, hold and weaken,
// blocked cells; hits and the death by a hit with its burst, loot and reward;
// the quiet deaths by the effect slots; the 64 frames lying dead, the freed
// record and g_enemy_down; the sprite; the end request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/chr_move.h"
#include "battle/chr_sprite.h"
#include "battle/efct_spark.h"
#include "battle/item.h"
#include "battle/line_explosion.h"
#include "battle/point_explosion.h"
#include "engine/math.h"
#include "tests/battle/enemy_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/skl_tbl.h"

namespace {

// Steps the Enemy task of a record without a behaviour, so that its orders, effects and damage
// come from the test. Foe places the record and starts the task; ActOn, Effect and HitBy then
// write into the shared chr_game record, and the next frame acts on it. A living enemy runs
// EnemyMain; a death switches the task to EnemyDie, which after 64 frames frees the record and
// raises g_enemy_down. An end request leads to TaskDie instead and leaves the record and the flag
// alone.
constexpr int32_t kFoe = 12;
constexpr int32_t kHero = 3;

// Foe has to come before the other helpers, since placing the record sets its mode again and would
// undo an order given earlier.
class EnemyLife : public EnemyField {
  protected:
    // An enemy with no behaviour, so that only the test gives it orders.
    Gtsk* Foe(int32_t x = kStartX, int32_t z = kStartZ, int32_t skill = kSklNoEffect) {
        PlaceEnemy(kFoe, x, z, CHR_ALG_NONE, skill);
        return StartEnemy(kFoe);
    }
    static Chr& E() { return chr_game[kFoe]; }
    // All three fields are needed: id1 is followed under TMODE_UNIT, and the cool-down runs in the
    // active mode alone.
    static void ActOn(int32_t target) {
        E().mode = CHR_MODE_ACTIVE;
        E().tmode = TMODE_UNIT;
        E().id1 = target;
    }
    // Fills a slot directly, without a skill being cast; time is the number of frames the effect
    // has left.
    static void Effect(int slot, int32_t kind, int32_t value, int32_t time) {
        E().efct_kind[slot] = kind;
        E().efct_val[slot] = value;
        E().efct_time[slot] = time;
    }
    // Leaves the damage pending. HP changes when the enemy's next frame takes it and puts dmg back
    // to 0.
    static void HitBy(int32_t killer, int32_t dmg) {
        E().dmg = dmg;
        E().dmg_id = killer;
    }
    // Tells whether the last frame queued the sprite for drawing, so it means something only after
    // a Frame call; a negative depth stands for not queued.
    bool Drawn(Gtsk* t) { return QueuedDepth(&EW(t).prim.head) >= 0; }
};

// The target is about 1140 away on a slant, so the chase has to move on both axes before the skill
// can reach.
TEST_F(EnemyLife, AnActOrderChasesIntoRangeThenUsesTheSkillOnceEveryCoolDown) {
    Foe();
    Place(kHero, TEAM_PLAYER, kStartX + 900, kStartZ + 700);
    ActOn(kHero);
    const Skl& row = SklGet(kSklNoEffect);
    int frames = 0;
    // The cool-down leaving 0 marks the first use. The limit of 1000 keeps a chase that never
    // arrives from looping forever.
    for (; E().cool == 0 && frames < 1000; ++frames) Frame();
    ASSERT_LT(frames, 1000);
    const int32_t d = ChrDistanceTo(E(), kStartX + 900, kStartZ + 700);
    EXPECT_LE(d, row.range);
    // A step covers 5, so the frame that first comes within range can overshoot it by at most
    // that, plus one for rounding.
    EXPECT_GT(d, row.range - 6) << "it stops as soon as it is in reach";
    EXPECT_EQ(E().cool, row.cool - 1) << "set by the use and counted down in its frame";
    EXPECT_EQ(E().yaw, ChrAngleTo(E(), kStartX + 900, kStartZ + 700)) << "facing its target";
    const int32_t x = E().x, z = E().z;
    int uses = 1;
    // The use leaves row.cool - 1, which reaches 0 after row.cool - 1 frames, and the frame after
    // that uses the skill again. One use falls in every row.cool frames, so this stretch adds two
    // to the first.
    for (int f = 0; f < 2 * row.cool; ++f) {
        const int32_t before = E().cool;
        Frame();
        // The counter otherwise falls or rests at 0, so a rise can come from nothing but another
        // use.
        if (E().cool > before) ++uses;
    }
    EXPECT_EQ(uses, 3);
    EXPECT_EQ(E().x, x) << "in reach it stands";
    EXPECT_EQ(E().z, z);
}

TEST_F(EnemyLife, AWalkOrderEndsWithin64OfItsPoint) {
    Foe();
    E().mode = CHR_MODE_ACTIVE;
    E().tmode = TMODE_WALK;
    E().x1 = kStartX - 1000;
    E().z1 = kStartZ + 300;
    // The point is about 1044 away, some 200 frames at speed 5, so 400 leaves ample time to arrive
    // and stop.
    Frame(400);
    EXPECT_EQ(E().tmode, TMODE_IDLE);
    EXPECT_LE(ChrDistanceTo(E(), E().x1, E().z1), kChrArriveReach);
    EXPECT_EQ(E().cool, 0) << "a walk uses no skill";
}

// The two ways to lose a target are kept apart: a dead one still holds its record, and a freed one
// keeps a living mode, so that f alone has to end the order.
struct LostCase {
    const char* name;
    int16_t team;        // of the target
    int32_t target_mode; // CHR_MODE_DEAD, or the target's record freed
    bool freed;
};

class EnemyLostTarget : public EnemyLife, public ::testing::WithParamInterface<LostCase> {};

TEST_P(EnemyLostTarget, AnOrderOnATargetGoneOrDeadOfEitherSideEnds) {
    const LostCase& k = GetParam();
    Foe();
    Chr& t = Place(kHero, k.team, kStartX + 2000, kStartZ);
    ActOn(kHero);
    Frame(3);
    ASSERT_EQ(E().tmode, TMODE_UNIT);
    t.mode = k.target_mode;
    // A record with f at 0 is free, whatever its other fields still say.
    if (k.freed) t.f = 0;
    // Read before the frame that notices the loss. An equal x afterwards shows that the target is
    // checked ahead of the step, so not even one more step is taken.
    const int32_t x = E().x;
    Frame();
    EXPECT_EQ(E().tmode, TMODE_IDLE);
    EXPECT_EQ(E().x, x) << "it no longer walks";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EnemyLostTarget,
    ::testing::Values(LostCase{"DeadPlayerUnit", TEAM_PLAYER, CHR_MODE_DEAD, false},
                      LostCase{"FreedPlayerUnit", TEAM_PLAYER, CHR_MODE_ACTIVE, true},
                      LostCase{"DeadEnemy", TEAM_ENEMY, CHR_MODE_DEAD, false},
                      LostCase{"FreedEnemy", TEAM_ENEMY, CHR_MODE_STAND, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemyLife, AnOrderOnAnIdOutsideTheFieldCountsAsNoTarget) {
    Foe();
    // Ids just below and at the end of the records, the value for no character and the largest
    // integer: each must be turned down before it is used as an index.
    for (const int32_t id : {-1, kChrGameCount, kChrNone, 0x7fffffff}) {
        // Given again for every id, because the frame before ended the order.
        ActOn(id);
        Frame();
        EXPECT_EQ(E().tmode, TMODE_IDLE) << id;
        EXPECT_EQ(E().x, kStartX);
    }
}

TEST_F(EnemyLife, MpGrowsInEveryModeButDeadAndTheCoolDownOnlyWhileActive) {
    Foe();
    // Placing the enemy fills its MP, so it is emptied first to make the growth measurable.
    E().mp = 0;
    // With 10 here a point grows every 10 frames, so the three stretches end at 1, 2 and 3 points,
    // while the cool-down stays at 50 for the first two and falls to 40 in the third.
    E().mp_c_la = 10;
    E().cool = 50;
    Frame(10);
    EXPECT_EQ(E().mp, kOne) << "placed, mode 0";
    EXPECT_EQ(E().cool, 50);
    E().mode = CHR_MODE_STAND;
    Frame(10);
    EXPECT_EQ(E().mp, 2 * kOne);
    EXPECT_EQ(E().cool, 50);
    E().mode = CHR_MODE_ACTIVE;
    Frame(10);
    EXPECT_EQ(E().mp, 3 * kOne);
    EXPECT_EQ(E().cool, 40);
}

// The speed row is the control: an effect in the same slot that must not stop the walk.
struct HoldCase {
    const char* name;
    int32_t kind;
    bool holds;
};

class EnemyHold : public EnemyLife, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(EnemyHold, HoldAndWeakenKeepTheEnemyWhereItStandsWhateverItsOrder) {
    Foe();
    E().mode = CHR_MODE_ACTIVE;
    E().tmode = TMODE_WALK;
    E().x1 = kStartX + 2000;
    E().z1 = kStartZ;
    // The 100 frames outlast the 21 the test runs, so the effect does not end on its own before
    // the checks.
    Effect(4, GetParam().kind, 0, 100);
    Frame();
    // The starting point for the comparison is taken after this first frame, which still contains
    // one step of the walk.
    const int32_t x = E().x;
    EXPECT_GT(x, kStartX) << "the frame's step comes before the slots";
    Frame(20);
    if (GetParam().holds) {
        EXPECT_EQ(E().x, x);
        EXPECT_EQ(E().tmode, TMODE_IDLE);
        // The walk's point is pulled to where the enemy stands, so nothing is left to walk to once
        // the hold is over.
        EXPECT_EQ(E().x1, x);
        EXPECT_EQ(E().z1, E().z);
    } else {
        EXPECT_GT(E().x, x);
        EXPECT_EQ(E().tmode, TMODE_WALK);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyHold,
                         ::testing::Values(HoldCase{"Hold", EFCT_HOLD, true},
                                           HoldCase{"Weaken", EFCT_WEAKEN, true},
                                           HoldCase{"Speed", EFCT_SPEED, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemyLife, AnEnemyWalkingIntoAWallNeverEndsAFrameOnABlockedCell) {
    Foe();
    // Two columns thick and 13 rows high, a little east of the start. The walk's point lies behind
    // it and off to one side, so the enemy meets it on a slant.
    Wall(ColumnOf(kStartX) + 2, ColumnOf(kStartX) + 3, RowOf(kStartZ) - 6, RowOf(kStartZ) + 6);
    E().mode = CHR_MODE_ACTIVE;
    E().tmode = TMODE_WALK;
    E().x1 = kStartX + 3000;
    E().z1 = kStartZ + 400;
    for (int f = 0; f < 400; ++f) {
        Frame();
        // Checked after every frame, since a cell entered and left again in between would not show
        // at the end.
        ASSERT_FALSE(Blocked(E())) << "frame " << f;
    }
    EXPECT_LT(E().x, CellX(ColumnOf(kStartX) + 2)) << "it stays on its side";
}

// The HP is in 4096ths of a point and hp_left may be negative, which stands for a hit stronger
// than the HP left.
struct HitCase {
    const char* name;
    int32_t hp_left;
    bool dies;
};

class EnemyHit : public EnemyLife, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHit, AHitLeavingOnePointOrLessKills) {
    Gtsk* t = Foe();
    Place(kHero, TEAM_PLAYER, kStartX + 3000, kStartZ);
    // The damage is worked back from the wanted rest: from 30 points, 122880, a rest of 4096 takes
    // a hit of 118784 and a rest of -90000 one of 212880.
    HitBy(kHero, E().hp - GetParam().hp_left);
    Frame();
    EXPECT_EQ(E().dmg, 0);
    if (!GetParam().dies) {
        EXPECT_EQ(E().hp, GetParam().hp_left);
        EXPECT_EQ(t->fn, EnemyMain);
        EXPECT_TRUE(Drawn(t));
        return;
    }
    // A death writes 0 rather than the remainder, whether that was still a whole point or far
    // below nothing.
    EXPECT_EQ(E().hp, 0);
    EXPECT_EQ(E().mode, CHR_MODE_DEAD);
    EXPECT_EQ(t->fn, EnemyDie);
    EXPECT_FALSE(Drawn(t)) << "the frame ends at the death";
}

// The limit is tried at both sides: 4097 lives on, 4096 dies.
INSTANTIATE_TEST_SUITE_P(Left, EnemyHit,
                         ::testing::Values(HitCase{"OnePointAndAFraction", 4097, false},
                                           HitCase{"ExactlyOnePoint", 4096, true},
                                           HitCase{"LessThanNothing", -90000, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemyLife, AKillByAHitBurstsDropsLootAndPaysTheKiller) {
    // Off the usual start on both axes, so that the bursts and coins can be seen to take the
    // enemy's own position.
    Foe(kStartX + 100, kStartZ - 200);
    E().lv = 9;
    Chr& k = Place(kHero, TEAM_PLAYER, kStartX + 3000, kStartZ);
    k.lv = 4;
    k.exp = 1000;
    HitBy(kHero, E().hp);
    Frame();
    ASSERT_EQ(E().mode, CHR_MODE_DEAD);
    // Random part Rand(2 x clamp(9 - 4/2) + 1), fixed part 9.
    EXPECT_GE(k.exp, 1000 + 9);
    EXPECT_LE(k.exp, 1000 + 9 + 14);

    const auto points = Tasks(TASK_POINT_EXPLOSION);
    ASSERT_EQ(points.size(), 1u);
    const auto& pw = *TaskWork<PointExplosionWork>(points[0]);
    EXPECT_EQ(pw.x, kStartX + 100);
    EXPECT_EQ(pw.z, kStartZ - 200);
    EXPECT_EQ(pw.r, 240);
    EXPECT_EQ(pw.g, 64);
    EXPECT_EQ(pw.b, 96);
    const auto lines = Tasks(TASK_LINE_EXPLOSION);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(TaskWork<LineExplosionWork>(lines[0])->x, kStartX + 100);
    EXPECT_EQ(TaskWork<LineExplosionWork>(lines[0])->z, kStartZ - 200);
    const auto sparks = Tasks(TASK_EFCT00);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(TaskWork<SparkWork>(sparks[0])->unit, kFoe) << "red sparks over the enemy";
    // All three hang from the field-object anchor and not from the enemy's task, which ends long
    // before the battle does.
    for (Gtsk* fx : {points[0], lines[0], sparks[0]}) EXPECT_EQ(fx->parent, anchor);

    // The seed drops coins: between 1 and lv + 3, all at the enemy's point.
    const auto items = Tasks(TASK_ITEM);
    ASSERT_GE(items.size(), 1u);
    // The enemy is at level 9, so lv + 3 gives 12.
    EXPECT_LE(items.size(), 12u);
    for (Gtsk* it : items) {
        const ItemWork& w = *TaskWork<ItemWork>(it);
        EXPECT_EQ(w.kind, ITEM_COIN);
        EXPECT_EQ(it->parent, anchor);
        EXPECT_EQ(it->param[5], kStartX + 100);
        EXPECT_EQ(it->param[7], kStartZ - 200);
    }
}

TEST_F(EnemyLife, AKillByNobodyOnTheFieldPaysNobody) {
    // One id below the records and two beyond them; the kill goes through as usual, but there is
    // no record to pay.
    for (const int32_t killer : {-5, kChrGameCount, kChrNone}) {
        Gtsk* t = Foe();
        Place(kHero, TEAM_PLAYER, kStartX + 3000, kStartZ).exp = 7;
        HitBy(killer, E().hp);
        Frame();
        EXPECT_EQ(t->fn, EnemyDie) << killer;
        EXPECT_EQ(chr_game[kHero].exp, 7);
        EXPECT_EQ(E().exp, 0) << "nor itself";
        // Without this the dead enemy's task would go on for its 64 frames and work on the same
        // record that the next round places again.
        TaskKill(t);
    }
}

TEST_F(EnemyLife, ADeadEnemyLies64FramesThenFreesItsRecordAndRaisesTheFlagOnce) {
    Gtsk* t = Foe();
    HitBy(kHero, E().hp);
    Frame();
    ASSERT_EQ(t->fn, EnemyDie);
    // Damage and a growing HP effect are planted after the death. Were either applied, HP would
    // leave 0 or the slot's time would drop below 500.
    E().dmg = 5 * kOne; // what hits a dead enemy is never applied
    E().efct_kind[0] = EFCT_HP;
    E().efct_val[0] = 10 * kOne;
    E().efct_time[0] = 500;
    // Covers frames 1 to 63 after the death, the frame of the death itself not counted; the record
    // must stay taken until the 64th.
    for (int f = 1; f < kEnemyDeadFrames; ++f) {
        Frame();
        ASSERT_EQ(g_enemy_down, 0) << "frame " << f;
        ASSERT_EQ(E().f, 1);
        ASSERT_FALSE(Drawn(t));
    }
    EXPECT_EQ(E().hp, 0);
    EXPECT_EQ(E().efct_time[0], 500) << "its slots stand still";
    Frame();
    EXPECT_EQ(g_enemy_down, 1) << "64 frames after the death";
    EXPECT_EQ(E().f, 0);
    int raised = 0;
    for (int f = 0; f < 100; ++f) {
        // Cleared before each frame, so that a second raise would be counted instead of hiding
        // behind the first.
        g_enemy_down = 0; // as the battle controller reads and clears it
        Frame();
        raised += g_enemy_down;
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(TaskCount(TASK_ENEMY), 0);
}

TEST_F(EnemyLife, TwoEnemiesFreedInOneFrameRaiseOneFlag) {
    PlaceEnemy(kFoe, kStartX, kStartZ, CHR_ALG_NONE);
    PlaceEnemy(kFoe + 1, kStartX + 500, kStartZ, CHR_ALG_NONE);
    StartEnemy(kFoe);
    StartEnemy(kFoe + 1);
    // 100 points against 30, so both die in the next frame and their 64 frames run side by side.
    chr_game[kFoe].dmg = chr_game[kFoe + 1].dmg = 100 * kOne;
    // This is the frame of the death and 63 frames lying dead, one short of freeing the records.
    Frame(kEnemyDeadFrames);
    EXPECT_EQ(g_enemy_down, 0);
    Frame();
    EXPECT_EQ(g_enemy_down, 1);
    EXPECT_EQ(chr_game[kFoe].f + chr_game[kFoe + 1].f, 0);
}

// The rows differ in whether the sprite is still queued in the frame of the death: the poison ends
// that frame before the drawing, the run-out lifetime does not.
struct QuietCase {
    const char* name;
    int32_t kind, value, time;
    bool drawn; // in the frame of the death
};

class EnemyQuietDeath : public EnemyLife, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(EnemyQuietDeath, ADeathByTheSlotsLeavesNothingPaysNobodyButStillFreesTheRecord) {
    const QuietCase& k = GetParam();
    Gtsk* t = Foe();
    // With 3 points the poison of 2 leaves exactly one in its first frame, which already counts as
    // dead.
    E().hp = 3 * kOne;
    // Names a unit that is really on the field, so the missing reward comes from the kind of death
    // and not from a missing killer.
    E().dmg_id = kHero; // the last to hit it
    Chr& h = Place(kHero, TEAM_PLAYER, kStartX + 3000, kStartZ);
    h.exp = 50;
    Effect(3, k.kind, k.value, k.time);
    Frame();
    ASSERT_EQ(t->fn, EnemyDie);
    EXPECT_EQ(E().hp, 0);
    EXPECT_EQ(E().mode, CHR_MODE_DEAD);
    EXPECT_EQ(Drawn(t), k.drawn);
    for (const uint16_t kind : {TASK_ITEM, TASK_POINT_EXPLOSION, TASK_LINE_EXPLOSION, TASK_EFCT00})
        EXPECT_EQ(TaskCount(kind), 0) << kind;
    EXPECT_EQ(h.exp, 50);
    // The quiet death keeps the same schedule as a kill: 63 frames with the flag down, then the
    // 64th raises it.
    Frame(kEnemyDeadFrames - 1);
    EXPECT_EQ(g_enemy_down, 0);
    Frame();
    EXPECT_EQ(g_enemy_down, 1);
    EXPECT_EQ(E().f, 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, EnemyQuietDeath,
                         ::testing::Values(QuietCase{"Poison", EFCT_HP, -2 * kOne, 100, false},
                                           QuietCase{"SummonedLifetime", EFCT_SUMMON, 0, 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A texel covers 8 world units, so 24 by 32 texels give 192 by 256, and 48 by 48 give 384 by 384.
struct SpriteCase {
    const char* name;
    int32_t cls;
    int16_t w, h;   // world units
    uint8_t uw, vh; // texels
};

class EnemySprite : public EnemyLife, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(EnemySprite, TheSpriteTakesTheClassCellSizeAndShowsOnlyNearTheCamera) {
    const SpriteCase& k = GetParam();
    Gtsk* t = Foe();
    // Changed after the init has run, so the size must come from the record in each frame and not
    // from a copy made at the start.
    E().cls = k.cls;
    E().y = -300;
    E().yaw = 2048; // facing +z: row 1
    Frame(16);      // counter 16: the walk's second column
    ASSERT_TRUE(Drawn(t));
    EXPECT_EQ(E().y, 0) << "enemies stand on the ground";
    const PrimBill& b = EW(t).bill;
    const Cls& cls = ClsGet(k.cls);
    EXPECT_EQ(b.w, k.w);
    EXPECT_EQ(b.h, k.h);
    EXPECT_EQ(b.uw, k.uw);
    EXPECT_EQ(b.vh, k.vh);
    EXPECT_EQ(b.u, cls.spr_u + k.uw * ChrSpriteFrame(16, cls.walk));
    // Each facing has its own row of cells, one cell height apart; row 1 is thus vh below the
    // class's first.
    EXPECT_EQ(b.v, cls.spr_v + k.vh);
    // The limit is tried on both sides of the enemy: at a distance of 4096 one way it is gone, at
    // 4095 the other way it is back.
    g_field_z = E().z - 4096;
    Frame();
    EXPECT_FALSE(Drawn(t)) << "4096 from the camera";
    g_field_z = E().z + 4095;
    Frame();
    EXPECT_TRUE(Drawn(t));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, EnemySprite,
    ::testing::Values(SpriteCase{"Orc", CLS_ORC, 192, 256, 24, 32},
                      SpriteCase{"ManTrap", CLS_MAN_TRAP, 192, 256, 24, 32},
                      SpriteCase{"RedDragon", CLS_RED_DRAGON, 384, 384, 48, 48},
                      SpriteCase{"BlueDragon", CLS_BLUE_DRAGON, 384, 384, 48, 48}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemyLife, TheEndRequestEndsTheTaskAliveOrDead) {
    Gtsk* t = Foe();
    Frame();
    t->flag |= kTaskEndRequest;
    // Leaving takes two frames: this one turns the task to TaskDie, the next removes it from the
    // list.
    Frame();
    EXPECT_EQ(t->fn, TaskDie);
    Frame();
    EXPECT_EQ(TaskCount(TASK_ENEMY), 0);
    EXPECT_EQ(E().f, 1) << "leaving the battle keeps the record";

    Gtsk* u = Foe();
    E().dmg = 100 * kOne;
    // One frame for the death and two lying dead, so the request arrives in the middle of the 64.
    Frame(3);
    ASSERT_EQ(u->fn, EnemyDie);
    u->flag |= kTaskEndRequest;
    Frame();
    EXPECT_EQ(u->fn, TaskDie);
    // A request cuts the wait short without the flag, so a battle being left does not report a
    // fallen enemy.
    EXPECT_EQ(g_enemy_down, 0);
}

TEST_F(EnemyLife, AnInitNamingNoFieldRecordEndsTheTask) {
    for (const int32_t id : {-1, kChrGameCount, kChrNone}) {
        Gtsk* t = TaskCreate(TaskFind(TASK_FIELD), root, BattleTaskInit(TASK_ENEMY), TASK_ENEMY);
        ASSERT_NE(t, nullptr);
        t->param[2] = id;
        TaskCall(t);
        EXPECT_EQ(t->fn, TaskDie) << id;
        // The id is turned down before any work block is given to the task.
        EXPECT_EQ(t->work, 0);
        // Lets the ended task go before the next id is tried.
        Frame();
    }
}

TEST_F(EnemyLife, TheInitStartsTheBehaviourAfresh) {
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 3);
    // A state and a counter well away from the start, so that the zeros below are the work of the
    // init.
    e.ai_m = CHR_AI_ENGAGE;
    e.ai_c = 250;
    Gtsk* t = StartEnemy(kFoe);
    EXPECT_EQ(t->fn, EnemyMain);
    EXPECT_EQ(e.ai_m, CHR_AI_START);
    EXPECT_EQ(e.ai_c, 0);
    EXPECT_EQ(EW(t).id, kFoe);
    EXPECT_EQ(EW(t).counter, 0);
}

} // namespace
