// The starting party, characters of a class and enemies at a level: the
// values each creator leaves, and where the character stands.
#include "world/chr_create.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/world/field_fixture.h"
#include "world/cls_tbl.h"

namespace {

class ChrCreateTest : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        for (int32_t& cell : g_field_work->field_map) cell = 0;
        std::memset(chr_sou, 0, sizeof(chr_sou));
        std::memset(chr_game, 0, sizeof(chr_game));
        g_start_x = 0x100000; // far off, so that the start square takes no point
        g_start_z = 0x100000;
        g_rand_seed = 1;
    }
};

struct PartyRow {
    int slot;
    const char* name;
    int32_t cls;
    int32_t sex;
};

TEST_F(ChrCreateTest, TheStartingPartyIsLamzaEricaAndSyunAtLevelOneWithALevelsGrowth) {
    const PartyRow rows[] = {
        {0, "Lamza", CLS_FIGHTER, SEX_MALE},
        {1, "Erica", CLS_CLERIC, SEX_FEMALE},
        {2, "Syun", CLS_WIZARD, SEX_MALE},
    };
    // The first character as made before its level of growth: the party is
    // made in slot order, so the same seed gives the same draws.
    Chr before{};
    ChrCreateRoster(&before, CLS_FIGHTER, SEX_MALE, 0, 0);
    g_rand_seed = 1;
    ChrCreateStartingParty();
    for (const PartyRow& r : rows) {
        SCOPED_TRACE(r.name);
        const Chr& c = chr_sou[r.slot];
        EXPECT_EQ(c.f, 1);
        EXPECT_EQ(ChrGetName(&c), r.name);
        EXPECT_EQ(c.name[kChrNameSize - 1], 0);
        EXPECT_EQ(c.cls, r.cls);
        EXPECT_EQ(c.sex, r.sex);
        EXPECT_EQ(c.team, TEAM_PLAYER);
        EXPECT_EQ(c.mode, CHR_MODE_APPEAR);
        EXPECT_EQ(c.regist, 0);
        EXPECT_EQ(c.lv, 1);
        EXPECT_EQ(c.exp, 0);
        EXPECT_EQ(c.hp, c.max_hp);
        if (r.slot >= 1) { EXPECT_GE(c.max_mp, 4 * 4096) << "a caster starts with 4.0 at least"; }
        const Cls& row = ClsGet(r.cls);
        EXPECT_EQ(c.skill[1], row.skill[1]);
    }
    const Cls& fighter = ClsGet(CLS_FIGHTER);
    EXPECT_GE(chr_sou[0].max_hp, before.max_hp + 2 * fighter.gr_hp);
    EXPECT_GE(chr_sou[0].str, before.str + fighter.gr_str);
    EXPECT_EQ(chr_sou[kStartingPartySize].f, 0);
}

TEST_F(ChrCreateTest, ACastersMagicPointsAreRaisedToFourBeforeItsLevelOfGrowth) {
    // The start bonuses leave a caster below 4.0 for some seeds; the growth
    // is always added on top of at least 4.0.
    const Cls& cleric = ClsGet(CLS_CLERIC);
    const Cls& wizard = ClsGet(CLS_WIZARD);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        g_rand_seed = seed;
        ChrCreateStartingParty();
        ASSERT_GE(chr_sou[1].max_mp, 4 * 4096 + 2 * cleric.gr_mp) << "seed " << seed;
        ASSERT_GE(chr_sou[2].max_mp, 4 * 4096 + 2 * wizard.gr_mp) << "seed " << seed;
    }
}

struct RosterCase {
    const char* name;
    int32_t cls;
    int16_t team;
    int levels; // levels of growth from the base of a new character
};

void PrintTo(const RosterCase& c, std::ostream* os) { *os << c.name; }

class ChrCreateRosterTest : public ChrCreateTest,
                            public ::testing::WithParamInterface<RosterCase> {};

TEST_P(ChrCreateRosterTest, MakesAWholeCharacterOfItsClassOnItsSide) {
    const RosterCase& k = GetParam();
    Chr c{};
    ChrCreateRoster(&c, k.cls, SEX_MALE, 1024, -2048);
    const Cls& row = ClsGet(k.cls);
    EXPECT_EQ(c.f, 1);
    EXPECT_EQ(c.cls, k.cls);
    EXPECT_EQ(c.team, k.team);
    EXPECT_EQ(c.lv, 1);
    EXPECT_EQ(c.exp, 0);
    EXPECT_EQ(c.hp, c.max_hp);
    EXPECT_EQ(c.speed, row.speed);
    EXPECT_GE(c.max_hp, 0x5000 + k.levels * 2 * row.gr_hp);
    EXPECT_EQ(c.x, 1024);
    EXPECT_EQ(c.z, -2048);
    EXPECT_EQ(c.x0, 1024);
    EXPECT_EQ(c.z0, -2048);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ChrCreateRosterTest,
    ::testing::Values(RosterCase{"APlayerClassHasItsStartBonuses", CLS_FIGHTER, TEAM_PLAYER, 0},
                      RosterCase{"ASummonedCreatureIsAPlayerClass", 32, TEAM_PLAYER, 0},
                      RosterCase{"AnEnemyClassGrowsTwoLevels", CLS_ORC, TEAM_ENEMY, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChrCreateTest, APlayerClassGetsTwentyStartBonuses) {
    Chr c{};
    ChrCreateRoster(&c, CLS_FIGHTER, SEX_MALE, 0, 0);
    // Each bonus adds 1.0 and a draw below 0.25 to the hit points.
    EXPECT_GE(c.max_hp, 0x5000 + 20 * 4096);
    EXPECT_LT(c.max_hp, 0x5000 + 20 * (4096 + 1024));
}

TEST_F(ChrCreateTest, AnEnemyIsMadeAtItsLevelWithFullHitPointsAndNoMagic) {
    Chr c{};
    ChrCreateEnemy(&c, CLS_ORC, "Grunt", SEX_ENEMY, 15, 4, 512, 768);
    const Cls& row = ClsGet(CLS_ORC);
    EXPECT_EQ(c.team, TEAM_ENEMY);
    EXPECT_EQ(c.sex, SEX_ENEMY);
    EXPECT_EQ(c.lv, 15);
    EXPECT_EQ(c.exp, 0);
    EXPECT_EQ(c.mp, 0);
    EXPECT_EQ(c.hp, c.max_hp);
    EXPECT_EQ(c.alg, 4);
    EXPECT_EQ(ChrGetName(&c), "Grunt");
    EXPECT_EQ(c.cr_skl, 1);
    // 2 + 15 levels of growth from the new character's 5.0.
    EXPECT_GE(c.max_hp, 0x5000 + 17 * 2 * row.gr_hp);
    EXPECT_LT(c.max_hp, 0x5000 + 17 * (2 * row.gr_hp + 4 * row.gr_hp_r));
    EXPECT_EQ(c.x, 512);
    EXPECT_EQ(c.z, 768);
}

TEST_F(ChrCreateTest, AnEnemyWhoseOnlySkillIsSlotZeroKeepsUsingIt) {
    for (int32_t cls = CLS_MAN_TRAP; cls <= CLS_ALRAUNE; ++cls) {
        Chr c{};
        ChrCreateEnemy(&c, cls, "Weed", SEX_ENEMY, 1, 0, 0, 0);
        EXPECT_EQ(c.cr_skl, 0) << ClsGetName(cls);
    }
}

TEST_F(ChrCreateTest, ALongNameIsCutToTheFieldWithItsZero) {
    Chr c{};
    ChrCreateEnemy(&c, CLS_BAT, "Abcdefghijklmnop", SEX_ENEMY, 1, 0, 0, 0);
    EXPECT_EQ(ChrGetName(&c), "Abcdefghi");
    EXPECT_EQ(c.name[kChrNameSize - 1], 0);
}

TEST_F(ChrCreateTest, ACharacterStandsAtTheNearestFreeSpotAwayFromTheStart) {
    chr_game[0].f = 1; // someone already stands on the point
    chr_game[0].x = 1024;
    chr_game[0].z = 1024;
    Chr c{};
    ChrCreateEnemy(&c, CLS_BAT, "Bat", SEX_ENEMY, 1, 0, 1024, 1024);
    EXPECT_EQ(c.x, 1024);
    // The first point of the third ring, 384 units north, clears the other's square.
    EXPECT_EQ(c.z, 1024 + 383);
    EXPECT_EQ(c.x0, c.x);
    EXPECT_EQ(c.z0, c.z);

    g_start_x = 0;
    g_start_z = 0;
    chr_game[0].f = 0;
    ChrCreateRoster(&c, CLS_FIGHTER, SEX_MALE, 0, 0);
    EXPECT_FALSE(c.x > -2048 && c.x < 2048 && c.z > -2048 && c.z < 2048)
        << "kept out of the start square";
}

} // namespace
