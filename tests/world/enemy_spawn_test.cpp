// A battle's enemies from the formation table: how many of which class, the
// level bonus by clear count, where the points are drawn, and the limits of
// the records and the class table.
#include "world/enemy_spawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "tests/world/field_fixture.h"
#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/enemy_form.h"

namespace {

// Setup clears every character record and clear count, so a test starts with all records free (f
// == 0) and a level bonus of 0, and sets what it needs by itself.
class EnemySpawnTest : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        std::memset(chr_game, 0, sizeof(chr_game));
        std::memset(g_clear_cnt, 0, sizeof(g_clear_cnt));
        g_start_x = 0x100000; // far off, so that the start square takes no point
        g_start_z = 0x100000;
    }
    // A cell of 0 carries no block or water flag, so every point of the map is open. It writes
    // through g_field_work, so it must run after SetUp.
    static void OpenMap() {
        for (int32_t& cell : g_field_work->field_map) cell = 0;
    }
    // The enemy records in use, which follow each other from record 8.
    static int CountEnemies() {
        // The bound is tested before f is read, so a full table ends the loop without reading past
        // it. The count stops at the first free record, so a gap would hide the enemies behind it.
        int n = 0;
        while (kEnemyFirstRecord + n < kChrGameCount && chr_game[kEnemyFirstRecord + n].f != 0) ++n;
        return n;
    }
    // Counts the placed enemies by class. It relies on CountEnemies, so it too sees just the
    // unbroken run of records from the first enemy record on.
    static std::map<int32_t, int> ClassesPlaced() {
        std::map<int32_t, int> by_class;
        for (int i = kEnemyFirstRecord; i < kEnemyFirstRecord + CountEnemies(); ++i)
            ++by_class[chr_game[i].cls];
        return by_class;
    }
};

struct FormCase {
    const char* name;
    int32_t place, level;
    int enemies;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormationCount : public EnemySpawnTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FormationCount, PlacesEveryEnemyOfTheTableOnAGeneratedField) {
    const FormCase& c = GetParam();
    // The field and the enemies draw from the same seed, so it is set before FieldGenerate;
    // setting it between the two calls would give other positions.
    g_rand_seed = 1234;
    FieldGenerate(FIELD_ISLAND + c.place, c.level);
    EnemySpawnFormation(c.place, c.level);
    ASSERT_EQ(CountEnemies(), c.enemies);
    // Enemies must leave the records below kEnemyFirstRecord free.
    for (int i = 0; i < kEnemyFirstRecord; ++i) EXPECT_EQ(chr_game[i].f, 0) << "record " << i;

    std::map<int32_t, int> expected;
    // The expected numbers are built from the table itself. A troop row counts its two classes
    // apart: 3 troops of 3 leaders and 3 followers add 9 to each class. The other kinds hold a
    // single class, so EnemyFormCount gives the whole row. Sums are added up because several rows
    // may name the same class.
    for (const EnemyForm& row : enemy_form[c.place][c.level]) {
        if (row.kind == ENEMY_FORM_TROOPS) {
            expected[row.cls_a] += row.count * row.n_a;
            expected[row.cls_b] += row.count * row.n_b;
        } else if (row.kind != ENEMY_FORM_EMPTY) {
            expected[row.cls_a] += EnemyFormCount(row);
        }
    }
    // Map equality compares keys as well as counts, so an enemy of a class the rows don't name
    // fails here even if the total is right.
    EXPECT_EQ(ClassesPlaced(), expected);
    for (int i = kEnemyFirstRecord; i < kEnemyFirstRecord + c.enemies; ++i) {
        const Chr& e = chr_game[i];
        ASSERT_EQ(e.team, TEAM_ENEMY) << "record " << i;
        ASSERT_EQ(e.hp, e.max_hp);
        ASSERT_EQ(e.mp, e.max_mp) << "enemies start with full magic points";
        // The last byte of the name must be zero, so that reading the name as a string ends inside
        // the record.
        ASSERT_EQ(e.name[kChrNameSize - 1], 0);
        ASSERT_GE(ChrGetName(&e).size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, FormationCount,
                         ::testing::Values(FormCase{"IslandLevel0", 0, 0, 35},
                                           FormCase{"PlainLevel3", 1, 3, 65},
                                           FormCase{"DesertLevel7", 2, 7, 113},
                                           FormCase{"RuinsLevel0", 3, 0, 42}),
                         [](const auto& p) { return std::string(p.param.name); });

// Ties the largest formation to 113, the number the DesertLevel7 case expects to see placed. It
// reads just the table, so it needs no field. A bigger formation must change this number
// knowingly, since records are limited.
TEST(EnemyForm, NoFormationAsksForMoreThanTheLargest) {
    int largest = 0;
    for (const auto& place : enemy_form)
        for (const auto& level : place) {
            int n = 0;
            for (const EnemyForm& row : level) n += EnemyFormCount(row);
            largest = std::max(largest, n);
        }
    EXPECT_EQ(largest, 113);
}

struct BonusCase {
    const char* name;
    int32_t place, level, cleared;
    int32_t bonus;
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class LevelBonus : public EnemySpawnTest, public ::testing::WithParamInterface<BonusCase> {};

// The cases fix points of the curve: 1 clear gives 1, 2 give 2, 4 give 7, and from 8 clears on the
// bonus stays at 16. The island gives 0 whatever its count, and so does a negative count.
TEST_P(LevelBonus, GrowsWithTheClearCountOfThePlaceAndLevel) {
    const BonusCase& c = GetParam();
    // The count is stored at clamped indices because some cases pass place 9 with level 20, or
    // place -3, which can't index the array. EnemyLevelBonus gets the raw values and must arrive
    // at the same entry.
    g_clear_cnt[MathClamp(c.place, 0, kBtlPlaceCount)][MathClamp(c.level, 0, kBtlLevelCount)] =
        c.cleared;
    EXPECT_EQ(EnemyLevelBonus(c.place, c.level), c.bonus);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LevelBonus,
    ::testing::Values(BonusCase{"NeverCleared", 1, 2, 0, 0}, BonusCase{"ClearedOnce", 1, 2, 1, 1},
                      BonusCase{"ClearedFourTimes", 2, 5, 4, 7},
                      BonusCase{"ClearedEightTimes", 1, 2, 8, 16},
                      BonusCase{"ClearedOftenStaysAtTheTop", 3, 7, 1000, 16},
                      BonusCase{"TheIslandNever", 0, 4, 8, 0},
                      BonusCase{"ADamagedCountBelowZeroGivesNone", 1, 2, -5, 0},
                      // The clear count is read at the same clamped place and
                      // level as the formation rows.
                      BonusCase{"PlaceAndLevelPastTheTableReadItsLastCount", 9, 20, 2, 2},
                      BonusCase{"ANegativePlaceReadsTheIsland", -3, 1, 5, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemySpawnTest, TheBonusAddsLevelsAndSpeedByRole) {
    OpenMap();
    g_clear_cnt[2][1] = 5; // desert 1, d = 10
    g_rand_seed = 7;
    EnemySpawnFormation(2, 1);
    // Rows of desert 1: 8 + 8 + 8 singles, 12 + 12 pack members, then three
    // troops of 3 Orc-E leaders (3, 5) and 3 Orc followers (3, 4).
    const Chr& single = chr_game[kEnemyFirstRecord];
    EXPECT_EQ(single.cls, CLS_SCORPION);
    // The bonus d = 10 is added to the formation's level 5, giving 15. The speed of a single grows
    // by 2 * d = 20 over its class speed.
    EXPECT_EQ(single.lv, 5 + 10);
    EXPECT_EQ(single.alg, 8);
    EXPECT_EQ(single.speed, ClsGet(CLS_SCORPION).speed + 20);
    // The first troop starts after the 8 + 8 + 8 singles and 12 + 12 pack members, 48 records in.
    // A change to the earlier rows of this formation moves it.
    const int troop = kEnemyFirstRecord + 48;
    for (int k = 0; k < 3; ++k) {
        const Chr& leader = chr_game[troop + k];
        // Within a troop the leaders take the first records and the followers the next ones, so
        // the followers begin 3 records after the first leader.
        const Chr& follower = chr_game[troop + 3 + k];
        EXPECT_EQ(leader.cls, CLS_ORC_E);
        EXPECT_EQ(leader.lv, 13);
        EXPECT_EQ(leader.alg, 5);
        // Leaders gain 3 * d = 30 speed where followers gain 2 * d = 20; the level bonus is the
        // plain d, 3 + 10 = 13.
        EXPECT_EQ(leader.speed, ClsGet(CLS_ORC_E).speed + 30);
        EXPECT_EQ(follower.cls, CLS_ORC);
        EXPECT_EQ(follower.alg, 4);
        EXPECT_EQ(follower.speed, ClsGet(CLS_ORC).speed + 20);
    }
}

// The clear counts are left at the zeros of SetUp, so d is 0 and the level and speed come through
// unchanged.
TEST_F(EnemySpawnTest, WithoutABonusAnEnemyHasItsFormationLevelAndClassSpeed) {
    OpenMap();
    g_rand_seed = 7;
    EnemySpawnFormation(2, 0); // desert 0 starts with 1 Red-Slime (5, 3)
    const Chr& e = chr_game[kEnemyFirstRecord];
    EXPECT_EQ(e.cls, CLS_RED_SLIME);
    EXPECT_EQ(e.lv, 5);
    EXPECT_EQ(e.speed, ClsGet(CLS_RED_SLIME).speed);
}

// Singles on an open map stand where they were drawn unless they land on one
// another; those still on a cell corner show the drawn point.
struct RangeCase {
    const char* name;
    int32_t place, level;
    int32_t z_lo, z_hi;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class DrawRange : public EnemySpawnTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DrawRange, PointsAreDrawnOnCellCornersInsideTheFormationsArea) {
    const RangeCase& c = GetParam();
    OpenMap();
    g_rand_seed = 99;
    // One row asks for 400 singles of one class, enough draws for the extremes to come near the
    // ends of the area.
    const EnemyForm rows[] = {{ENEMY_FORM_SINGLES, CLS_BAT, 0, 400, 0, 0, 1, 0, 0, 0}};
    EnemySpawnRows(rows, 1, c.place, c.level);
    ASSERT_EQ(CountEnemies(), 400);
    int32_t x_lo = 0, x_hi = 0, z_lo = 0, z_hi = 0;
    int unmoved = 0;
    for (int i = kEnemyFirstRecord; i < kEnemyFirstRecord + 400; ++i) {
        const Chr& e = chr_game[i];
        // An enemy moved off its drawn point is skipped, as its position no longer tells the draw.
        // The remainder of a negative number is zero or negative in C++, so comparing with 0 works
        // on both sides of the origin.
        if (e.x % 256 != 0 || e.z % 256 != 0) continue;
        ++unmoved;
        x_lo = std::min(x_lo, e.x);
        x_hi = std::max(x_hi, e.x);
        z_lo = std::min(z_lo, e.z);
        z_hi = std::max(z_hi, e.z);
    }
    // More than half must be unmoved, or the extremes below would rest on too few points.
    EXPECT_GT(unmoved, 200);
    // The columns run from -12 * 256 = -3072 to 11 * 256 = 2816, which is 24 cell corners with the
    // upper end left out.
    EXPECT_EQ(x_lo, -3072);
    EXPECT_EQ(x_hi, 2816);
    EXPECT_GE(z_lo, c.z_lo);
    EXPECT_LE(z_hi, c.z_hi);
    // The lowest and highest z need not hit the ends exactly, but must come within 16 cells (4096)
    // of them.
    EXPECT_LT(z_lo, c.z_lo + 4096) << "the draws reach the area's ends";
    EXPECT_GT(z_hi, c.z_hi - 4096);
}

INSTANTIATE_TEST_SUITE_P(
    Places, DrawRange,
    ::testing::Values(RangeCase{"IslandLevel0NearTheSouthEnd", 0, 0, -47616, 1280},
                      RangeCase{"IslandLevel2NearTheSouthEnd", 0, 2, -47616, 1280},
                      RangeCase{"IslandLevel3FillsTheField", 0, 3, -40960, 40704},
                      RangeCase{"PlainLevel0FillsTheField", 1, 0, -40960, 40704}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemySpawnTest, ABlockedPointIsDrawnAgain) {
    // Only the column of x = 0 is open: a point is redrawn until it falls
    // there, 32 draws at most, so most singles are drawn into it.
    for (int row = 0; row < g_map_rows; ++row)
        for (int col = 0; col < g_map_cols; ++col)
            g_field_work->field_map[row * g_map_cols + col] = col == 16 ? 0 : CELL_BLOCK;
    g_rand_seed = 5;
    const EnemyForm rows[] = {{ENEMY_FORM_SINGLES, CLS_BAT, 0, 100, 0, 0, 1, 0, 0, 0}};
    EnemySpawnRows(rows, 1, 1, 0);
    int drawn_open = 0;
    // A taken point is moved by a free spot search that can also end at x = 0, so z must lie on a
    // cell corner too before the enemy counts as drawn there.
    for (int i = kEnemyFirstRecord; i < kEnemyFirstRecord + 100; ++i)
        drawn_open += chr_game[i].x == 0 && chr_game[i].z % 256 == 0 ? 1 : 0;
    // If the 24 columns are equally likely, 32 draws miss the open one in about 26 of 100 cases,
    // so some 74 hit it. Without redrawing it would be about 4. The limit of 50 leaves room for
    // points moved off each other.
    EXPECT_GT(drawn_open, 50);
}

TEST_F(EnemySpawnTest, PackMembersStandAroundTheirCentre) {
    OpenMap();
    g_rand_seed = 3;
    const EnemyForm rows[] = {{ENEMY_FORM_PACKS, CLS_BAT, 0, 1, 6, 0, 1, 0, 0, 0},
                              {ENEMY_FORM_TROOPS, CLS_ORC, CLS_BAT, 1, 2, 5, 1, 1, 0, 0}};
    EnemySpawnRows(rows, 2, 1, 0);
    // The pack gives 6 enemies in records 8 to 13, and the single troop 2 + 5 = 7 in records 14 to
    // 20; the group bounds below follow from this.
    ASSERT_EQ(CountEnemies(), 13);
    // Members are drawn -3..2 cells off their group's centre on each axis.
    for (const auto& [first, n] : std::vector<std::pair<int, int>>{{8, 6}, {14, 7}}) {
        for (int i = first; i < first + n; ++i)
            for (int j = first; j < first + n; ++j) {
                // Offsets of -3 and 2 cells put two members at most 5 cells, 1280 units, apart.
                // The limit is 2048, so 768 units remain for members that were moved to a free
                // spot.
                EXPECT_LE(std::abs(chr_game[i].x - chr_game[j].x), 6 * 256 + 512);
                EXPECT_LE(std::abs(chr_game[i].z - chr_game[j].z), 6 * 256 + 512);
            }
    }
}

TEST_F(EnemySpawnTest, ARowOutsideTheClassTablePlacesNothing) {
    OpenMap();
    // Class 0 and kClsCount are both refused, so the valid classes lie between them. A troop is
    // dropped whole when either of its two classes is bad; the good half is not placed alone.
    const EnemyForm rows[] = {
        {ENEMY_FORM_SINGLES, 0, 0, 3, 0, 0, 1, 0, 0, 0},
        {ENEMY_FORM_SINGLES, kClsCount, 0, 3, 0, 0, 1, 0, 0, 0},
        {ENEMY_FORM_PACKS, 200, 0, 2, 3, 0, 1, 0, 0, 0},
        {ENEMY_FORM_TROOPS, CLS_ORC, -1, 2, 1, 1, 1, 1, 0, 0},
        {ENEMY_FORM_TROOPS, 255, CLS_ORC, 2, 1, 1, 1, 1, 0, 0},
        {4, CLS_ORC, CLS_ORC, 2, 1, 1, 1, 1, 0, 0}, // no such kind
        {ENEMY_FORM_SINGLES, CLS_BLUE_DRAGON, 0, 1, 0, 0, 1, 0, 0, 0},
    };
    const uint32_t seed = g_rand_seed;
    // The count of 6 leaves out the last row, the one valid one. With 7 that row must land in the
    // first enemy record, so skipped rows leave no gap.
    EnemySpawnRows(rows, 6, 1, 0);
    EXPECT_EQ(CountEnemies(), 0);
    EXPECT_EQ(g_rand_seed, seed) << "a skipped row draws nothing";
    EnemySpawnRows(rows, 7, 1, 0);
    ASSERT_EQ(CountEnemies(), 1);
    EXPECT_EQ(chr_game[kEnemyFirstRecord].cls, CLS_BLUE_DRAGON);
}

TEST_F(EnemySpawnTest, PlacementStopsAtTheLastRecord) {
    OpenMap();
    chr_game[0].f = 1; // a record below the enemies is left as it is
    chr_game[0].cls = 5;
    const EnemyForm rows[] = {{ENEMY_FORM_SINGLES, CLS_BAT, 0, 300, 0, 0, 1, 0, 0, 0},
                              {ENEMY_FORM_PACKS, CLS_ORC, 0, 100, 4, 0, 1, 0, 0, 0}};
    // 300 singles and 100 packs of 4 ask for 700 records, more than there are. The last record
    // holding an Orc shows that placement went on into the second row until the table was full.
    EnemySpawnRows(rows, 2, 1, 0);
    EXPECT_EQ(CountEnemies(), kChrGameCount - kEnemyFirstRecord);
    EXPECT_EQ(chr_game[kChrGameCount - 1].cls, CLS_ORC);
    EXPECT_EQ(chr_game[0].cls, 5);
}

TEST(EnemyName, IsARandomNameEndingWithItsZero) {
    g_rand_seed = 11;
    for (int i = 0; i < 50; ++i) {
        // The buffer is filled with non-zero bytes, so the string below ends in the right place
        // only if EnemyMakeName writes the zero itself.
        std::memset(enemy_name_buf, 'x', sizeof(enemy_name_buf));
        EnemyMakeName();
        const std::string name(enemy_name_buf);
        ASSERT_GE(name.size(), 2u);
        ASSERT_LE(name.size(), 7u);
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    }
}

} // namespace
