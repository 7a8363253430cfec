// The per-frame rules shared by the player's units and the enemies: pending
// damage and the effect slots, with both hold rules.
#include "battle/chr_frame.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "world/chr.h"
#include "world/chr_effect.h"

namespace {

// Hit points are fixed point, 4096 to one point, so 10 * kOne is ten points.
constexpr int32_t kOne = 4096;

// The position differs from the goal in x1 and z1, and m0 and c0 are not zero, so a hold or a fall
// that rewrites them shows. Half of max_hp leaves room to heal.
Chr Fighter() {
    Chr c{};
    c.f = 1;
    c.hp = 10 * kOne;
    c.max_hp = 20 * kOne;
    c.mode = CHR_MODE_ACTIVE;
    c.m0 = 3;
    c.c0 = 9;
    c.x = 500;
    c.z = -700;
    c.x1 = 2000;
    c.z1 = 3000;
    c.tmode = TMODE_UNIT;
    return c;
}

void Slot(Chr& c, int i, int32_t kind, int32_t value, int32_t time) {
    c.efct_kind[i] = kind;
    c.efct_val[i] = value;
    c.efct_time[i] = time;
}

TEST(ChrFrame, PendingDamageFallsOnHpAndReportsAFallAtOnePointOrLess) {
    Chr c = Fighter();
    EXPECT_EQ(ChrApplyPendingDamage(c), 0);
    EXPECT_EQ(c.hp, 10 * kOne);
    // 40960 - 36863 leaves 4097, one unit above a full point, so nothing falls. The next unit of
    // damage leaves 4096 and is reported, with the hit points kept as they are.
    c.dmg = 9 * kOne - 1;
    EXPECT_EQ(ChrApplyPendingDamage(c), 0);
    EXPECT_EQ(c.hp, kOne + 1);
    EXPECT_EQ(c.dmg, 0);
    c.dmg = 1;
    EXPECT_EQ(ChrApplyPendingDamage(c), 1);
    EXPECT_EQ(c.hp, kOne);
    EXPECT_EQ(c.mode, CHR_MODE_ACTIVE) << "the caller lays it down";
    // INT32_MIN + 5 - 10 wraps round to INT32_MAX - 4, which is above one point, so no fall is
    // reported.
    c.hp = INT32_MIN + 5;
    c.dmg = 10;
    EXPECT_EQ(ChrApplyPendingDamage(c), 0);
    EXPECT_EQ(c.hp, INT32_MAX - 4) << "a damaged record wraps, never undefined";
}

TEST(ChrFrame, HoldAndWeakenStandAnEnemyWhereItIsOnlyUnderTheInPlaceRule) {
    for (int32_t kind : {EFCT_HOLD, EFCT_WEAKEN}) {
        Chr c = Fighter();
        Slot(c, 4, kind, 0, 10);
        // Both rules run on the same record in turn. The timer going from 10 to 8 shows that each
        // call counts the slot down once, whichever rule holds.
        EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_BY_POINTER), CHR_EFFECTS_LIVE);
        EXPECT_EQ(c.tmode, TMODE_UNIT);
        EXPECT_EQ(c.x1, 2000);
        EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_IN_PLACE), CHR_EFFECTS_LIVE);
        EXPECT_EQ(c.tmode, TMODE_IDLE);
        EXPECT_EQ(c.x1, 500);
        EXPECT_EQ(c.z1, -700);
        EXPECT_EQ(c.efct_time[4], 8);
    }
}

TEST(ChrFrame, AnHpChangeThatLeavesOnePointEndsTheLoopALifetimeThatRunsOutDoesNot) {
    Chr c = Fighter();
    // A timer of 1 runs out in this call and kills the record, yet slot 2 is still counted from 5
    // to 4.
    Slot(c, 1, EFCT_SUMMON, 0, 1);
    Slot(c, 2, EFCT_STR, kOne, 5);
    EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_IN_PLACE), CHR_EFFECTS_LIFE_ENDS);
    EXPECT_EQ(c.hp, 0);
    EXPECT_EQ(c.mode, CHR_MODE_DEAD);
    EXPECT_EQ(c.m0, 0);
    EXPECT_EQ(c.c0, 0);
    EXPECT_EQ(c.efct_kind[1], 0);
    EXPECT_EQ(c.efct_time[2], 4) << "the loop went on";

    c = Fighter();
    // Ten points less nine leave exactly one, which counts as a fall. The loop stops there, before
    // either timer is counted down.
    Slot(c, 0, EFCT_HP, -9 * kOne, 5);
    Slot(c, 3, EFCT_STR, kOne, 5);
    EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_BY_POINTER), CHR_EFFECTS_HP_FALL);
    EXPECT_EQ(c.hp, 0);
    EXPECT_EQ(c.mode, CHR_MODE_DEAD);
    EXPECT_EQ(c.efct_time[0], 5);
    EXPECT_EQ(c.efct_time[3], 5);

    c = Fighter();
    Slot(c, 0, EFCT_SUMMON, 0, 1);
    // Slot 0 has already set the hit points to 0, so adding one point gives 4096, still a fall,
    // and that result replaces the ended lifetime.
    Slot(c, 5, EFCT_HP, kOne, 3); // on a fallen character: 1.0, and it falls again
    EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_BY_POINTER), CHR_EFFECTS_HP_FALL);
}

TEST(ChrFrame, AnHpChangeIsCutToMaxHpAndTheSlotEmptiesWhenItsTimerRunsOut) {
    Chr c = Fighter();
    c.hp = c.max_hp - 100;
    Slot(c, 7, EFCT_HP, kOne, 2);
    EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_BY_POINTER), CHR_EFFECTS_LIVE);
    EXPECT_EQ(c.hp, c.max_hp);
    EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_BY_POINTER), CHR_EFFECTS_LIVE);
    EXPECT_EQ(c.efct_kind[7], 0);
    EXPECT_EQ(c.efct_val[7], 0);
    // Lowered well below the maximum, the hit points would rise visibly if the emptied slot still
    // acted.
    c.hp = 5 * kOne;
    EXPECT_EQ(ChrRunEffects(c, CHR_HOLD_BY_POINTER), CHR_EFFECTS_LIVE);
    EXPECT_EQ(c.hp, 5 * kOne) << "an empty slot does nothing";
}

} // namespace
