// The Unit task's hits, effects and fall: pending damage and the fall at 1.0,
// poison and the summoned lifetime, the fallen state with its hourly loss of
// experience and the rise when healed, the dash, the end request, and the
// sprite on the draw list.
#include <gtest/gtest.h>

#include "battle/unit.h"
#include "engine/math.h"
#include "tests/battle/unit_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/skl_tbl.h"

namespace {

// Tests that take one unit through damage, timed effects, falling, rising, dashing and drawing. A
// test places the record in chr_game, starts the Unit task on it, writes damage, effects, a mode
// or an order straight into the record, and runs whole frames. The outcome is read from the
// record, from the task's fn, which shows the state the unit is in, and from the draw list. The
// record must be placed before Deploy, which keeps the position it finds there but resets mode,
// tmode and yaw, so a test that needs another yaw sets it afterwards.
constexpr int32_t kHero = 6;

class UnitLife : public UnitField {
  protected:
    // An active unit with its task, standing on open ground by the start point.
    Gtsk* Hero() {
        Place(kHero, TEAM_PLAYER, kStartX + 300, kStartZ + 200);
        return Deploy(kHero);
    }
    static Chr& H() { return chr_game[kHero]; }
    // Fills one slot by hand, replacing whatever it held. The tests rely on a slot losing 1 of its
    // time per frame and on kind 0 meaning an empty slot.
    static void Effect(int slot, int32_t kind, int32_t value, int32_t time) {
        H().efct_kind[slot] = kind;
        H().efct_val[slot] = value;
        H().efct_time[slot] = time;
    }
    bool Drawn(Gtsk* t) { return QueuedDepth(&W(t).prim.head) >= 0; }
};

struct HitCase {
    const char* name;
    // In 4096ths of a point: 4097 is the smallest remainder that keeps the unit standing, and
    // 4096, exactly 1.0, already fells it.
    int32_t hp_left; // hit points the hit leaves
    bool falls;
};

class UnitHit : public UnitLife, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UnitHit, AHitLeavingOnePointOrLessFellsTheUnitWithHalfItsExperience) {
    Gtsk* t = Hero();
    // An odd number shows the rounding: 101 / 2 falls to 50, while a hit that does not fell the
    // unit must leave all 101.
    H().exp = 101;
    // Place gives 30 points, 122880, so a remainder of 4097 needs damage of 118783, and -70000
    // needs 192880, more than the unit has.
    H().dmg = H().hp - GetParam().hp_left;
    Effect(0, EFCT_STR, kOne, 10);
    Frame();
    EXPECT_EQ(H().dmg, 0);
    if (!GetParam().falls) {
        EXPECT_EQ(H().hp, GetParam().hp_left);
        EXPECT_EQ(H().mode, CHR_MODE_ACTIVE);
        EXPECT_EQ(H().exp, 101);
        EXPECT_EQ(t->fn, UnitMain);
        EXPECT_TRUE(Drawn(t));
        return;
    }
    EXPECT_EQ(H().hp, 0);
    EXPECT_EQ(H().mode, CHR_MODE_DEAD);
    EXPECT_EQ(H().exp, 50);
    EXPECT_EQ(t->fn, UnitDead);
    EXPECT_EQ(H().efct_time[0], 10) << "the frame ends before the effect slots";
    EXPECT_FALSE(Drawn(t)) << "and before the sprite";
}

INSTANTIATE_TEST_SUITE_P(Left, UnitHit,
                         ::testing::Values(HitCase{"OnePointAndAFraction", 4097, false},
                                           HitCase{"ExactlyOnePoint", 4096, true},
                                           HitCase{"Nothing", 0, true},
                                           HitCase{"LessThanNothing", -70000, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UnitLife, PoisonThatLeavesOnePointFellsTheUnitWithAllItsExperience) {
    Gtsk* t = Hero();
    H().hp = 5 * kOne;
    // Half a point, 2048, is lost each frame: 5.0 falls to 1.5 after seven frames, and the eighth
    // brings it to 1.0, where the unit falls.
    Effect(2, EFCT_HP, -kOne / 2, 100);
    Effect(7, EFCT_STR, kOne, 100);
    Frame(7);
    EXPECT_EQ(H().hp, 5 * kOne - 7 * kOne / 2);
    EXPECT_EQ(H().efct_time[2], 93);
    Frame();
    EXPECT_EQ(H().hp, 0);
    EXPECT_EQ(H().exp, 0);
    EXPECT_EQ(H().mode, CHR_MODE_DEAD);
    EXPECT_EQ(t->fn, UnitDead);
    EXPECT_EQ(H().efct_time[2], 93) << "the slot that felled it is not counted down";
    EXPECT_EQ(H().efct_time[7], 93) << "nor any after it";
}

TEST_F(UnitLife, EffectsCountDownAndEmptyAndAHealingEffectStopsAtMaxHp) {
    Hero();
    H().hp = H().max_hp - kOne;
    // Eight frames of a quarter point would heal 2.0, but only 1.0 is missing, so the cap is
    // reached after four frames and the other four must not push hp past it.
    Effect(0, EFCT_HP, kOne / 4, 8);
    Effect(3, EFCT_HOLD, 0, 3);
    Effect(5, EFCT_SPEED, -kOne, 5);
    Frame(3);
    EXPECT_EQ(H().efct_kind[3], 0) << "its timer ran out";
    EXPECT_EQ(H().efct_val[5], -kOne);
    Frame(2);
    EXPECT_EQ(H().efct_kind[5], 0);
    EXPECT_EQ(H().efct_val[5], 0);
    Frame(3);
    EXPECT_EQ(H().hp, H().max_hp);
    EXPECT_EQ(H().efct_kind[0], 0);
    EXPECT_EQ(H().tmode, TMODE_IDLE) << "a held unit of ours is only refused orders";
}

TEST_F(UnitLife, ASummonWhoseLifetimeRunsOutFallsAndVanishesOnItsNextFrame) {
    // The summon's sou_id below names record 2 as its master, so a living record is put there
    // first.
    Place(2, TEAM_PLAYER, kStartX, kStartZ);
    Chr& s = Place(kHero, TEAM_PLAYER, kStartX + 400, kStartZ);
    s.cls = CLS_SKELTON;
    s.sou_id = kChrSummonMaster + 2;
    Gtsk* t = Deploy(kHero);
    Effect(0, EFCT_SUMMON, 0, 2);
    Effect(1, EFCT_STR, kOne, 9);
    Frame();
    EXPECT_EQ(s.mode, CHR_MODE_ACTIVE);
    Frame();
    EXPECT_EQ(s.hp, 0);
    EXPECT_EQ(s.mode, CHR_MODE_DEAD);
    EXPECT_EQ(s.exp, 100) << "its experience is kept";
    EXPECT_EQ(s.efct_time[1], 7) << "the loop goes on";
    EXPECT_EQ(t->fn, UnitDead);
    EXPECT_TRUE(Drawn(t)) << "and the frame: it is drawn once more";
    const int columns = TaskCount(TASK_EFCT01);
    Frame();
    EXPECT_EQ(s.f, 0) << "its record is freed";
    EXPECT_EQ(TaskCount(TASK_EFCT01), columns + 1) << "in a spark column";
    EXPECT_EQ(t->fn, TaskDie) << "and its task ends";
    EXPECT_FALSE(Drawn(t));
    Frame();
    EXPECT_EQ(TaskCount(TASK_UNIT), 0);
}

TEST_F(UnitLife, AFallenUnitLosesOneExperiencePointEveryGameHourButNeverGoesBelowZero) {
    Gtsk* t = Hero();
    // The fall halves 3 to 1, leaving a single point: the first full hour takes it and the next
    // four must hold at zero.
    H().exp = 3;
    H().dmg = H().hp;
    Frame();
    ASSERT_EQ(t->fn, UnitDead);
    EXPECT_EQ(H().exp, 1);
    // Five game hours, frame by frame as the calendar runs them.
    int hours = 0;
    // Twelve frames make a minute here, 720 an hour and 3600 the whole run. The first pass is
    // itself on the hour, so the hours begin at f = 0, 720, 1440, 2160 and 2880.
    for (int f = 0; f < 5 * 60 * 12; ++f) {
        g_second = f % 12;
        g_minute = f / 12 % 60;
        const int32_t before = H().exp;
        Frame();
        if (g_minute == 0 && g_second == 0) ++hours;
        ASSERT_EQ(H().exp, std::max(before - (g_minute == 0 && g_second == 0 ? 1 : 0), 0));
        ASSERT_TRUE(Drawn(t)) << "drawn lying";
    }
    EXPECT_EQ(hours, 5);
    EXPECT_EQ(H().exp, 0);
    EXPECT_EQ(H().mode, CHR_MODE_DEAD);
    EXPECT_EQ(W(t).bill.uw, 32) << "the fallen picture";
    EXPECT_EQ(W(t).bill.u, 216);
}

TEST_F(UnitLife, AFallenUnitRaisedAboveZeroRisesWithHalfItsHpAndNoEffectsFacingAsBefore) {
    Gtsk* t = Hero();
    H().yaw = 3000;
    H().dmg = H().hp;
    Frame();
    ASSERT_EQ(t->fn, UnitDead);
    Effect(4, EFCT_WEAKEN, 77, 500);
    H().dmg = 5 * kOne; // a hit on a fallen unit is not taken
    Frame(10);
    EXPECT_EQ(H().mode, CHR_MODE_DEAD);
    // The amount matters only for being above zero: 2.0 becomes 20.0, half of the 40.0 maximum.
    H().hp = 2 * kOne; // as the resurrection does
    Frame();
    EXPECT_EQ(H().hp, H().max_hp / 2);
    EXPECT_EQ(H().mode, CHR_MODE_DEAD) << "it rises one frame later";
    EXPECT_TRUE(Drawn(t));
    Frame();
    EXPECT_EQ(H().mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(H().tmode, TMODE_WALK);
    EXPECT_EQ(H().x1, H().x);
    EXPECT_EQ(H().z1, H().z);
    EXPECT_EQ(H().dmg, 0);
    EXPECT_EQ(H().efct_kind[4], 0);
    EXPECT_EQ(H().efct_val[4], 77) << "only the kinds are cleared";
    EXPECT_EQ(H().yaw, 3000);
    EXPECT_EQ(t->fn, UnitMain);
    EXPECT_FALSE(Drawn(t)) << "nothing drawn in the frame it rises";
    Frame();
    EXPECT_EQ(H().tmode, TMODE_IDLE) << "already where its walk leads";
    EXPECT_EQ(H().hp, H().max_hp / 2);
}

TEST_F(UnitLife, ADashRunsStraightThroughWallsTakesNoHitsAndBlinksToThePoint) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ - 1000, kSklDash);
    Gtsk* t = Deploy(kHero);
    const int row = RowOf(kStartZ);
    // The wall is three rows deep and spans the map, so there is no way round it.
    Wall(0, g_map_cols - 1, row - 1, row + 1); // across the whole field
    const int32_t gz = kStartZ + 1500;
    Order(c, TMODE_POINT, kStartX, gz);
    Frame();
    EXPECT_EQ(c.mode, CHR_MODE_RUN) << "in reach at once: the dash is used";
    EXPECT_EQ(c.mp, c.max_mp - SklGet(kSklDash).cost * kOne);
    // The use only changes the mode; the task's function follows a frame later, and the loop below
    // depends on it.
    Frame();
    EXPECT_EQ(t->fn, UnitDash);
    int frames = 0, drawn = 0, flashes = 0;
    bool crossed = false;
    const int32_t hp = c.hp;
    while (t->fn == UnitDash && frames < 1000) {
        const int32_t z = c.z;
        // Damage and poison are renewed before each frame, the last included, so a dash that took
        // either would show it in hp or in the slot's time of 50.
        c.dmg = kOne; // a barrage
        Effect(0, EFCT_HP, -kOne, 50);
        Frame();
        ++frames;
        // The frame of arrival has already handed over to UnitMain, so the checks on step, flash
        // and blinking no longer apply, though it still counts in frames.
        if (t->fn != UnitDash) break;
        ASSERT_EQ(c.z - z, 7) << "8 along the way, truncated by the cosine's peak";
        if (c.c0 == 0) { // every 64 frames a flash behind the unit's task, owned by it
            const Gtsk* flash = t->next;
            ASSERT_EQ(flash->kind, TASK_EFCT_FLASH);
            EXPECT_EQ(flash->parent, t);
            EXPECT_EQ(flash->param[5], c.x);
            EXPECT_EQ(flash->param[6], 0);
            EXPECT_EQ(flash->param[7], c.z);
            ++flashes;
        }
        crossed = crossed || Blocked(c);
        const bool odd = (c.c0 & 1) != 0;
        ASSERT_EQ(Drawn(t), odd) << "drawn in frames with an odd count";
        drawn += odd ? 1 : 0;
    }
    EXPECT_TRUE(crossed) << "over the wall";
    EXPECT_GT(drawn, frames / 3);
    EXPECT_EQ(flashes, frames / 64);
    EXPECT_EQ(t->fn, UnitMain);
    EXPECT_EQ(c.mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(c.tmode, TMODE_WALK);
    EXPECT_LE(gz - c.z, 64);
    EXPECT_EQ(c.x1, c.x);
    EXPECT_EQ(c.z1, c.z);
    EXPECT_EQ(c.dmg, 0) << "what hit it on the way is dropped";
    EXPECT_EQ(c.hp, hp);
    EXPECT_EQ(c.efct_time[0], 50) << "no effect slot ran";
    EXPECT_EQ(c.cool, SklGet(kSklDash).cool - 1) << "nor the cool-down";
}

TEST_F(UnitLife, TheEndRequestEndsTheTaskInEveryState) {
    // State 0 is the normal one, 1 the fallen and 2 the dash. Hero builds the record anew on each
    // pass, and the last pass's task has to be gone by then.
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(state);
        Gtsk* t = Hero();
        if (state == 1) {
            H().dmg = H().hp;
            Frame();
            ASSERT_EQ(t->fn, UnitDead);
        }
        if (state == 2) {
            H().mode = CHR_MODE_RUN;
            H().x1 = H().x + 5000;
            Frame();
            ASSERT_EQ(t->fn, UnitDash);
        }
        t->flag |= kTaskEndRequest;
        Frame();
        EXPECT_EQ(t->fn, TaskDie);
        Frame();
        EXPECT_EQ(TaskCount(TASK_UNIT), 0);
    }
}

TEST_F(UnitLife, AnInitWithAnIdOutsideTheFieldEndsTheTaskUntouched) {
    for (int32_t id : {-1, kChrGameCount, kChrNone}) {
        Gtsk* t = TaskCreate(anchor, anchor, UnitInit, TASK_UNIT);
        t->param[2] = id;
        TaskCall(t);
        EXPECT_EQ(t->fn, TaskDie);
        EXPECT_EQ(t->work, 0);
        Frame();
    }
    EXPECT_EQ(TaskCount(TASK_UNIT), 0);
}

struct SpriteCase {
    const char* name;
    // The walk counter's value in the frame that is drawn. For type 0, 47 / 16 gives step 2, which
    // shows cell 0 again; for the others, 42 / 21 gives step 2, cell 2, at 48.
    int32_t counter;
    int32_t yaw;
    int16_t walk_type; // of the class
    uint8_t du, dv;    // from the class's origin
};

class UnitSprite : public UnitLife, public ::testing::WithParamInterface<SpriteCase> {};

// Walk type 0 steps 0, 1, 0, 2 every 16 frames; the others 0, 1, 2, 0 every
// 21. Row 0 while the unit faces within a quarter turn of -z (yaw 3072..1023),
// row 1 while it faces +z.
TEST_P(UnitSprite, TheCellFollowsTheWalkCycleAndTheFacing) {
    const SpriteCase& k = GetParam();
    int32_t cls = 0;
    while (cls < kClsPlayerLimit && ClsGet(cls).walk != k.walk_type) ++cls;
    ASSERT_LT(cls, kClsPlayerLimit) << "a class of that walk type";
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX + 100, kStartZ + 700);
    c.cls = cls;
    Gtsk* t = Deploy(kHero);
    // The frame adds 1 before the cell is picked, so the case's own value is the one in force.
    W(t).counter = k.counter - 1;
    c.yaw = k.yaw;
    c.y = -300;
    g_field_y = 40;
    Frame();
    const Cls& row = ClsGet(cls);
    const PrimBill& b = W(t).bill;
    EXPECT_EQ(b.u, static_cast<uint8_t>(row.spr_u + k.du));
    EXPECT_EQ(b.v, static_cast<uint8_t>(row.spr_v + k.dv));
    EXPECT_EQ(b.uw, 24);
    EXPECT_EQ(b.vh, 32);
    EXPECT_EQ(b.w, 192);
    EXPECT_EQ(b.h, 256);
    EXPECT_EQ(c.y, 0) << "a unit stands on the ground";
    const Prim3d& p = W(t).prim;
    // The low 16 bits hold page + 4 in the upper byte and 1 in the lower; a page of 3 would give
    // 0x0701.
    EXPECT_EQ(p.head.tag & 0xffffu, ((static_cast<uint32_t>(row.page + 4) << 8) & 0xff00u) | 1u);
    EXPECT_EQ(p.coord.tx, c.x - g_field_x);
    EXPECT_EQ(p.coord.ty, -40);
    EXPECT_EQ(p.coord.tz, c.z - g_field_z);
    // The unit is 700 units north of the field point: (700 + 4096) / 32 is 149, so the depth is
    // 102.
    EXPECT_EQ(QueuedDepth(&p.head), 251 - (700 + 4096) / 32);
    // SetUp assigns g_field_x and g_field_z but not g_field_y, so it is put back for the tests
    // that follow.
    g_field_y = 0;
}

INSTANTIATE_TEST_SUITE_P(Cells, UnitSprite,
                         ::testing::Values(SpriteCase{"Type0Start", 0, 0, 0, 0, 0},
                                           SpriteCase{"Type0Second", 16, 1024, 0, 24, 32},
                                           SpriteCase{"Type0Third", 47, 2048, 0, 0, 32},
                                           SpriteCase{"Type0Last", 63, 3072, 0, 48, 0},
                                           SpriteCase{"Type1Second", 21, 3071, 1, 24, 32},
                                           SpriteCase{"Type1Third", 42, 1023, 1, 48, 0},
                                           SpriteCase{"Type1Last", 63, 4095, 1, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UnitLife, AUnitFarFromTheCameraIsNotQueued) {
    Gtsk* t = Hero();
    // At 4096 units south of the field point the unit is dropped, at 4095 it is drawn. Both come
    // to depth 251 by the sprite test's formula, so the distance decides, not the depth.
    g_field_z = H().z + 4096;
    Frame();
    EXPECT_FALSE(Drawn(t));
    g_field_z = H().z + 4095;
    Frame();
    EXPECT_TRUE(Drawn(t));
}

} // namespace
