// Class setting, start bonuses and levelling from a fixed seed. The expected
// values come from a separate model of the growth rules, not from this code.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/world/chr_test_support.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

// One run of the growth rules: the inputs, then the whole expected record. Since every level
// starts from 8192 experience, exp shows only the last price: five levels end with a step from
// level 5, so 8192 - 50 = 8142.
struct GrowthCase {
    const char* name;
    int32_t cls;
    int bonuses; // start bonuses before the class is set
    int levels;  // level-ups, each with 8192 experience
    int32_t lv, exp, hp, max_hp, mp, max_mp, str, iq, vit, dex, speed;
    uint32_t seed_after; // catches a draw made or skipped out of turn
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class ChrGrowth : public ::testing::TestWithParam<GrowthCase> {
  protected:
    // Growth depends on the random sequence, so each case must restart it; a seed left by an
    // earlier case would change every expected stat.
    void SetUp() override { g_rand_seed = 1; }
};

TEST_P(ChrGrowth, FromSeedOneGivesTheseValues) {
    const GrowthCase& g = GetParam();
    Chr c{};
    ChrInitNew(&c, 0);
    for (int i = 0; i < g.bonuses; ++i) ChrAddStartBonus(&c);
    // The bonuses are applied first, while the record still has its initial class. That is why
    // Fighter and Wizard, both with 20 bonuses, share hp 112703 and mp 20749.
    ChrSetClass(&c, g.cls);
    for (int i = 0; i < g.levels; ++i) {
        // Must come after ChrSetClass, which sets exp to 0. Refilling in each round keeps the
        // price of the next level covered and drops what was left over.
        c.exp = 8192;
        ChrLevelUp(&c);
    }
    EXPECT_EQ(c.lv, g.lv);
    EXPECT_EQ(c.exp, g.exp);
    EXPECT_EQ(c.hp, g.hp) << "a level raises only the maxima";
    EXPECT_EQ(c.max_hp, g.max_hp);
    EXPECT_EQ(c.mp, g.mp);
    EXPECT_EQ(c.max_mp, g.max_mp);
    EXPECT_EQ(c.str, g.str);
    EXPECT_EQ(c.iq, g.iq);
    EXPECT_EQ(c.vit, g.vit);
    EXPECT_EQ(c.dex, g.dex);
    EXPECT_EQ(c.speed, g.speed);
    EXPECT_EQ(g_rand_seed, g.seed_after);
}

// Cases without bonuses keep the initial hp of 20480. The placeholder row still gains levels and
// pays for them, but its seed stays 1: neither creation, class setting nor a level without growth
// draws a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChrGrowth,
    ::testing::Values(GrowthCase{"FighterOneLevel", 0, 20, 1, 2, 8182, 112703, 123903, 20749, 28274,
                                 48736, 47443, 47088, 43695, 8, 26480699u},
                      GrowthCase{"WizardFiveLevels", 1, 20, 5, 6, 8142, 112703, 133688, 20749,
                                 122200, 53120, 101236, 53406, 56744, 5, 108627875u},
                      GrowthCase{"NinjaFewBonuses", 2, 3, 3, 4, 8162, 34165, 64086, 1511, 24324,
                                 63997, 35016, 34105, 79147, 13, 73135697u},
                      GrowthCase{"ManTrapStandsStill", 98, 0, 4, 5, 8152, 20480, 46536, 0, 25179,
                                 42493, 42958, 38457, 27134, 0, 138909609u},
                      GrowthCase{"BlueDragon", 103, 0, 2, 3, 8172, 20480, 84918, 0, 72999, 44065,
                                 56773, 46301, 41063, 8, 31454453u},
                      GrowthCase{"PlaceholderDrawsNothing", 40, 0, 3, 4, 8162, 20480, 20480, 0, 0,
                                 20480, 20480, 20480, 20480, 10, 1u}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(ChrSetClass, TakesTheRowsWalkSpriteSkillsAndPeriodButNoStats) {
    Chr c{};
    ChrInitNew(&c, 2);
    // These differ from what class setting would write, so a reset shows: exp goes from 55 to 0
    // and cr_skl from 4 to 1, while lv stays 7.
    c.lv = 7;
    c.exp = 55;
    c.cr_skl = 4;
    ChrSetClass(&c, 102); // Red-Dragon: 48 x 48 cells, MP period 768
    EXPECT_EQ(c.cls, 102);
    EXPECT_EQ(c.exp, 0);
    EXPECT_EQ(c.lv, 7);
    EXPECT_EQ(c.speed, 6);
    EXPECT_EQ(c.sx, 48);
    EXPECT_EQ(c.sy, 48);
    EXPECT_EQ(c.mp_c_la, 768);
    EXPECT_EQ(c.skill[0], 1);
    EXPECT_EQ(c.skill[1], 34);
    EXPECT_EQ(c.skill[2], 0);
    EXPECT_EQ(c.cr_skl, 1);
    // 0x5000 is the value ChrInitNew gave, so the class row added nothing to the stats.
    EXPECT_EQ(c.max_hp, 0x5000);
    EXPECT_EQ(c.str, 0x5000);
}

// The price is ten times the current level, taken off on success. From level 3 with 95 experience,
// 30 is paid and 65 stays; that would cover the 40 for level 4, but a call stops after one step.
TEST(ChrLevelUp, NeedsTenTimesTheLevelInExperienceAndGainsOneLevelPerCall) {
    struct Case {
        const char* name;
        int32_t f, lv, exp;
        int32_t lv_after, exp_after;
    };
    const Case cases[] = {
        {"Exactly enough", 1, 3, 30, 4, 0},
        {"One short", 1, 3, 29, 3, 29},
        {"Plenty, still one level", 1, 3, 95, 4, 65},
        {"Free record", 0, 3, 30, 3, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_rand_seed = 1;
        Chr c{};
        ChrInitNew(&c, 0);
        c.f = k.f;
        c.lv = k.lv;
        c.exp = k.exp;
        const int32_t str = c.str;
        ChrLevelUp(&c);
        EXPECT_EQ(c.lv, k.lv_after);
        EXPECT_EQ(c.exp, k.exp_after);
        // Stats and seed must both move when a level is gained, and neither may move otherwise.
        // The reseeding at the top of the loop makes the comparison with 1 valid.
        const bool grew = k.lv_after != k.lv;
        EXPECT_EQ(c.str != str, grew);
        EXPECT_EQ(g_rand_seed != 1u, grew) << "no draw without a level";
    }
}

TEST(ChrLevelUp, ADamagedClassLevelsByRowZero) {
    Chr damaged{}, fighter{};
    for (Chr* c : {&damaged, &fighter}) {
        ChrInitNew(c, 0);
        // Exactly the price of leaving level 1.
        c->exp = 10;
    }
    // Written directly, past ChrSetClass, so the record holds an id beyond the 128 rows when it
    // levels.
    damaged.cls = 200;
    g_rand_seed = 1;
    ChrLevelUp(&damaged);
    // Without this second reset the fighter would draw from where the first record stopped, and
    // the two results could not be compared.
    g_rand_seed = 1;
    ChrLevelUp(&fighter);
    EXPECT_EQ(damaged.max_hp, fighter.max_hp);
    EXPECT_EQ(damaged.dex, fighter.dex);
    EXPECT_EQ(damaged.cls, 200) << "the record keeps what it holds";
}

} // namespace
