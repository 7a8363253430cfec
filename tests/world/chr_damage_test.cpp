// The damage of a hit. The expected values come from a separate model of the
// formula in single-precision arithmetic, not from this code.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/world/chr_test_support.h"
#include "world/chr.h"
#include "world/chr_damage.h"
#include "world/chr_effect.h"

namespace {

// Stats, effect values and damage are fixed point with 12 fraction bits, so 4096 is 1.0 and a
// damage of 106905 is about 26.1 hit points.
constexpr int32_t kOne = 4096;
constexpr int32_t kAttacker = 3;
constexpr int32_t kDefender = 7;

struct Stats {
    int32_t str, iq, vit, dex;
};

// Makes a new character in the slot and then writes the four stats, so the test's numbers are the
// ones that stay. Effects are given after this call, since it sets the record up anew.
void Place(int32_t id, Stats s) {
    Chr& c = chr_game[id];
    ChrInitNew(&c, 0);
    c.str = s.str;
    c.iq = s.iq;
    c.vit = s.vit;
    c.dex = s.dex;
}

// Stats and damage are in 4096ths. The seed after the hit is part of the expectation because one
// draw more or less would shift every later random result, even if this damage still matched.
struct DamageCase {
    const char* name;
    int32_t magic;
    Stats attacker, defender;
    uint32_t seed;
    int32_t damage;
    uint32_t seed_after; // six draws, the attacker's first
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class ChrDamage : public ChrArrays, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ChrDamage, MatchesTheFormulaDrawForDraw) {
    const DamageCase& k = GetParam();
    Place(kAttacker, k.attacker);
    Place(kDefender, k.defender);
    g_rand_seed = k.seed;
    EXPECT_EQ(ChrCalcDamageRaw(k.magic, kAttacker, kDefender), k.damage);
    EXPECT_EQ(g_rand_seed, k.seed_after);
    // The raw call has moved the seed on, so it is put back to make the full form see the same
    // draws. With no defences in place both forms must agree.
    g_rand_seed = k.seed;
    EXPECT_EQ(ChrCalcDamage(k.magic, kAttacker, kDefender), k.damage) << "no barrier, no shield";
}

// The first two rows differ only in the fractions of the stats and expect the same damage and
// final seed: 20 * 4096 + 4095 still counts as 20. The row with stats from 110 to 150 pins the cap
// at 99.
INSTANTIATE_TEST_SUITE_P(
    Forms, ChrDamage,
    ::testing::Values(DamageCase{"PhysicalEvenFight",
                                 CHR_DMG_PHYSICAL,
                                 {20 * kOne, 5 * kOne, 5 * kOne, 15 * kOne},
                                 {5 * kOne, 5 * kOne, 12 * kOne, 10 * kOne},
                                 CHR_DMG_MAGIC,
                                 106905,
                                 100365443u},
                      DamageCase{"PhysicalFractionsOfStatsAreDropped",
                                 CHR_DMG_PHYSICAL,
                                 {20 * kOne + 4095, 5 * kOne, 5 * kOne, 15 * kOne + 4000},
                                 {5 * kOne, 5 * kOne, 12 * kOne + 4095, 10 * kOne + 1},
                                 CHR_DMG_MAGIC,
                                 106905,
                                 100365443u},
                      DamageCase{"PhysicalStrongVsTough",
                                 CHR_DMG_PHYSICAL,
                                 {60 * kOne, 5 * kOne, 5 * kOne, 40 * kOne},
                                 {5 * kOne, 5 * kOne, 45 * kOne, 35 * kOne},
                                 4242,
                                 67174,
                                 189323404u},
                      DamageCase{"StatsOfAHundredOrMoreCountAs99",
                                 CHR_DMG_PHYSICAL,
                                 {150 * kOne, 5 * kOne, 5 * kOne, 130 * kOne},
                                 {5 * kOne, 5 * kOne, 120 * kOne, 110 * kOne},
                                 7,
                                 393379,
                                 220562521u},
                      DamageCase{"MagicCasterOnBrute",
                                 CHR_DMG_MAGIC,
                                 {5 * kOne, 40 * kOne, 5 * kOne, 12 * kOne},
                                 {5 * kOne, 5 * kOne, 30 * kOne, 8 * kOne},
                                 12345,
                                 111820,
                                 246244091u},
                      DamageCase{"MagicEvenFight",
                                 CHR_DMG_MAGIC,
                                 {5 * kOne, 25 * kOne, 5 * kOne, 20 * kOne},
                                 {5 * kOne, 20 * kOne, 10 * kOne, 20 * kOne},
                                 777,
                                 68608,
                                 166076235u}),
    [](const auto& param_info) { return param_info.param.name; });

// Weakening applies after the bonus: strength counts as (30 + 6) * 2 / 3 = 24 and dexterity as 30
// * 2 / 3 = 20. The expected 221184 is 54.0 hit points. The two effects sit in slots 0 and 4 to
// show that the slots between may be free.
TEST_F(ChrArrays, TheAttackersEffectsCountInItsStats) {
    Place(kAttacker, {30 * kOne, 5 * kOne, 5 * kOne, 30 * kOne});
    Place(kDefender, {5 * kOne, 5 * kOne, 10 * kOne, 10 * kOne});
    Chr& a = chr_game[kAttacker];
    a.efct_kind[0] = EFCT_WEAKEN;
    a.efct_kind[4] = EFCT_STR;
    a.efct_val[4] = 6 * kOne;
    g_rand_seed = 99;
    EXPECT_EQ(ChrCalcDamage(CHR_DMG_PHYSICAL, kAttacker, kDefender), 221184);
    EXPECT_EQ(g_rand_seed, 5579221u);
}

// The limits are 1 * 4096 = 4096 and 128 * 4096 = 524288. The seed is set once per round and runs
// on through the three hits, as the limits must hold whatever is drawn.
TEST_F(ChrArrays, EveryHitDoesAtLeastOneAndAtMost128HitPoints) {
    const Stats weakest = {0, 0, 0, 0};
    const Stats strongest = {99 * kOne, 99 * kOne, 99 * kOne, 99 * kOne};
    const Stats beyond = {500 * kOne, 500 * kOne, 500 * kOne, 500 * kOne}; // counts as 99
    for (uint32_t seed : {1u, 2u, 777u, 0x0ffffffeu}) {
        for (int32_t magic : {CHR_DMG_PHYSICAL, CHR_DMG_MAGIC}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " magic " << magic);
            g_rand_seed = seed;
            Place(kAttacker, weakest);
            Place(kDefender, strongest);
            EXPECT_EQ(ChrCalcDamage(magic, kAttacker, kDefender), 4096);
            Place(kAttacker, strongest);
            Place(kDefender, weakest);
            EXPECT_EQ(ChrCalcDamage(magic, kAttacker, kDefender), 524288);
            Place(kAttacker, beyond);
            EXPECT_EQ(ChrCalcDamage(magic, kAttacker, kDefender), 524288);
        }
    }
}

// Defender effects on the seed-1 physical hit of 106905 (26.1 hit points),
// and the seed's next hit, 126976.
class ChrDefence : public ChrArrays {
  protected:
    // The stats are those of the even physical fight above, so the first hit draws the same
    // 106905. That depends on the seed the base set-up leaves, which is why it runs first.
    void SetUp() override {
        ChrArrays::SetUp();
        Place(kAttacker, {20 * kOne, 5 * kOne, 5 * kOne, 15 * kOne});
        Place(kDefender, {5 * kOne, 5 * kOne, 12 * kOne, 10 * kOne});
    }
    Chr& D() { return chr_game[kDefender]; }
    // Writes all three parts of one slot directly, so a test decides which slot holds an effect
    // and can check afterwards that its timer was left alone.
    void Give(int slot, int32_t kind, int32_t val, int32_t time) {
        D().efct_kind[slot] = kind;
        D().efct_val[slot] = val;
        D().efct_time[slot] = time;
    }
    // Does not reset the seed: the first call in a test computes 106905 before defences and the
    // second 126976. An additional call placed before them would change both numbers.
    int32_t Hit() { return ChrCalcDamage(CHR_DMG_PHYSICAL, kAttacker, kDefender); }
};

// The barrier starts at 131072, or 32.0, and is worn by the full hit, leaving 131072 - 106905 =
// 24167. Only its value changes, not its time.
TEST_F(ChrDefence, ABarrierSwallowsTheWholeHitAndWearsDown) {
    Give(2, EFCT_BARRIER, 0x10000 * 2, 4000);
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(D().efct_kind[2], EFCT_BARRIER);
    EXPECT_EQ(D().efct_val[2], 0x20000 - 106905);
    EXPECT_EQ(D().efct_time[2], 4000);
}

// A barrier of 12288 is far smaller than the hit, yet the excess of 94617 is not passed on to the
// defender. The slot is emptied in all three parts, so the second hit lands whole.
TEST_F(ChrDefence, ABarrierBrokenByAHitStillSwallowsItButNotTheNext) {
    Give(0, EFCT_BARRIER, 3 * kOne, 4000);
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(D().efct_kind[0] + D().efct_val[0] + D().efct_time[0], 0);
    EXPECT_EQ(Hit(), 126976);
}

// Two barriers do not share a hit or add up: slot 1 drops to 93095 and slot 5 keeps its 200000.
TEST_F(ChrDefence, OnlyTheFirstBarrierSlotIsWorn) {
    Give(1, EFCT_BARRIER, 200000, 4000);
    Give(5, EFCT_BARRIER, 200000, 4000);
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(D().efct_val[1], 200000 - 106905);
    EXPECT_EQ(D().efct_val[5], 200000);
}

// Half of 106905 is 53452.5, and the fraction is dropped. The minimum of 4096 is applied before
// the halving, so a shielded defender can lose as little as 0.5 hit points.
TEST_F(ChrDefence, HalfDamageHalvesAndTruncates) {
    Give(3, EFCT_HALF, 0, 500);
    EXPECT_EQ(Hit(), 53452);
    Place(kAttacker, {0, 0, 0, 0});
    EXPECT_EQ(Hit(), 2048) << "the smallest hit on a shielded defender";
}

// The first hit breaks the barrier and does nothing. The halving effect is still there for the
// second, which does 63488.
TEST_F(ChrDefence, BarrierAndHalfDamageTogetherLeaveNothing) {
    Give(0, EFCT_HALF, 0, 500);
    Give(1, EFCT_BARRIER, kOne, 4000);
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(ChrHasEffect(&D(), EFCT_BARRIER), 0);
    EXPECT_EQ(Hit(), 126976 / 2);
}

// Neither defence acts here: the damage is not halved, and the barrier keeps its full 4096
// although the hit is much larger.
TEST_F(ChrDefence, TheRawFormIgnoresTheDefencesAndLeavesThemAlone) {
    Give(0, EFCT_HALF, 0, 500);
    Give(1, EFCT_BARRIER, kOne, 4000);
    EXPECT_EQ(ChrCalcDamageRaw(CHR_DMG_PHYSICAL, kAttacker, kDefender), 106905);
    EXPECT_EQ(D().efct_kind[1], EFCT_BARRIER);
    EXPECT_EQ(D().efct_val[1], kOne);
}

} // namespace
