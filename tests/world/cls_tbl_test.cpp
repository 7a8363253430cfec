/*
 * Checks the class table as read through ClsGet and ClsGetName. Sampled rows are compared with
 * expected columns, and a full pass over the table holds the rule that only rows below 32 can be
 * chosen. Other tests cover the placeholder rows and the fallback to row 0 for ids outside the
 * table. Nothing here changes the table, so the tests need no set-up and no order.
 */
#include <gtest/gtest.h>

#include <string>

#include "world/cls_tbl.h"

namespace {

// The class-change thresholds, whole points; a character needs 9 more than
// each (and 10 hp, 4 mp) to be offered the class.
struct Minimums {
    int row;
    const char* name;
    int sex;
    int str, iq, vit, dex;
};

// A sample from both ends of the choosable range. The rows up to 15 carry sex 0 and those from 16
// on carry sex 1; the first of each group, Fighter and Archer, asks for nothing.
const Minimums kMinimums[] = {
    {0, "Fighter", 0, 0, 0, 0, 0},        {1, "Wizard", 0, 0, 12, 0, 0},
    {2, "Ninja", 0, 0, 10, 0, 20},        {7, "Odin", 0, 50, 30, 50, 20},
    {9, "Hierophant", 0, 20, 46, 26, 10}, {14, "Elm-Master", 0, 20, 40, 30, 20},
    {15, "Atlus", 0, 70, 50, 70, 30},     {16, "Archer", 1, 0, 0, 0, 0},
    {20, "Enchanter", 1, 8, 15, 0, 0},    {23, "Walkylie", 1, 45, 50, 35, 55},
    {28, "Necromancer", 1, 25, 42, 0, 0}, {31, "HiWalkylie", 1, 65, 50, 45, 75},
};

TEST(ClsTable, PlayerClassesCarryTheirClassChangeMinimums) {
    for (const Minimums& m : kMinimums) {
        SCOPED_TRACE(m.name);
        const Cls& c = ClsGet(m.row);
        EXPECT_STREQ(c.name, m.name);
        EXPECT_EQ(c.chg, 1);
        EXPECT_EQ(c.sex, m.sex);
        EXPECT_EQ(c.min_hp, 0);
        EXPECT_EQ(c.min_mp, 0);
        EXPECT_EQ(c.min_str, m.str);
        EXPECT_EQ(c.min_iq, m.iq);
        EXPECT_EQ(c.min_vit, m.vit);
        EXPECT_EQ(c.min_dex, m.dex);
    }
}

TEST(ClsTable, OnlyPlayerClassesCanBeChosenAndOthersHaveNoMinimums) {
    for (int row = 0; row < kClsCount; ++row) {
        SCOPED_TRACE(row);
        const Cls& c = ClsGet(row);
        EXPECT_EQ(c.chg, row < 32 ? 1 : 0);
        // Holds for the choosable rows as well, so only the four stats set one class apart from
        // another here.
        EXPECT_EQ(c.min_hp + c.min_mp, 0);
        if (row >= 32) { EXPECT_EQ(c.min_str + c.min_iq + c.min_vit + c.min_dex, 0); }
    }
}

// Sprite cells and the other per-row columns that differ between rows.
struct Sprite {
    int row;
    const char* name;
    int page, u, v, sx, sy, walk, mp_c_la, speed;
};

// u and v are multiples of the cell size: Highway at 144, 64 is six cells of 24 across and two of
// 32 down. Unused rows may still have a cell of their own, as 38 and 39 do. The period is 768 for
// the sampled rows 64 to 103 and 256 for the rest.
const Sprite kSprites[] = {
    {0, "Fighter", 0, 0, 0, 24, 32, 0, 256, 8},
    {13, "Highway", 1, 144, 64, 24, 32, 0, 256, 14},
    {37, "Air-Elm", 4, 144, 64, 24, 32, 1, 256, 10},
    {38, "cls-26", 0, 0, 128, 24, 32, 0, 256, 10},
    {39, "cls-27", 0, 72, 128, 24, 32, 0, 256, 10},
    {63, "cls-3f", 0, 0, 0, 24, 32, 0, 256, 10},
    {64, "Orc", 6, 0, 0, 24, 32, 0, 768, 5},
    {74, "Lamia", 6, 72, 192, 24, 32, 0, 768, 9},
    {75, "Orc-E", 7, 0, 0, 24, 32, 0, 768, 8},
    {86, "Red-Slime", 8, 0, 0, 24, 32, 1, 768, 3},
    {97, "Red-Wisp", 8, 144, 192, 24, 32, 0, 768, 9},
    {101, "Alraune", 9, 0, 64, 24, 32, 1, 768, 0},
    {102, "Red-Dragon", 10, 0, 0, 48, 48, 0, 768, 6},
    {103, "Blue-Dragon", 11, 0, 0, 48, 48, 0, 768, 8},
    {104, "cls-68", 0, 0, 0, 24, 32, 0, 256, 10},
    {127, "cls-7f", 0, 0, 0, 24, 32, 0, 256, 10},
};

TEST(ClsTable, RowsHaveTheirSpriteCellsPeriodAndSpeed) {
    for (const Sprite& s : kSprites) {
        SCOPED_TRACE(s.name);
        const Cls& c = ClsGet(s.row);
        EXPECT_STREQ(c.name, s.name);
        EXPECT_EQ(c.page, s.page);
        EXPECT_EQ(c.spr_u, s.u);
        EXPECT_EQ(c.spr_v, s.v);
        EXPECT_EQ(c.sx, s.sx);
        EXPECT_EQ(c.sy, s.sy);
        EXPECT_EQ(c.walk, s.walk);
        EXPECT_EQ(c.mp_c_la, s.mp_c_la);
        EXPECT_EQ(c.speed, s.speed);
    }
}

TEST(ClsTable, PlaceholdersAreUnusedRowsWithOneSkillAndNoGrowth) {
    // Samples from both unused stretches, 38 to 63 and from 104 on.
    for (int row : {38, 50, 63, 104, 127}) {
        SCOPED_TRACE(row);
        const Cls& c = ClsGet(row);
        EXPECT_EQ(c.use, 0);
        // The unused rows differ by stretch: sex is 0 below row 64 and 2 from there on.
        EXPECT_EQ(c.sex, row < 64 ? 0 : 2);
        EXPECT_EQ(c.skill[0], 1);
        for (int k = 1; k < 8; ++k) EXPECT_EQ(c.skill[k], 0);
        // With both the fixed and the _r columns at 0, a character of such a class gains levels
        // but no stats.
        EXPECT_EQ(c.gr_hp + c.gr_mp + c.gr_hp_r + c.gr_mp_r, 0);
        EXPECT_EQ(c.gr_str + c.gr_iq + c.gr_vit + c.gr_dex, 0);
        EXPECT_EQ(c.gr_str_r + c.gr_iq_r + c.gr_vit_r + c.gr_dex_r, 0);
    }
    // Rows 37 and 64 lie just outside the first unused stretch, so a table shifted by one row
    // would fail here.
    EXPECT_EQ(ClsGet(64).use, 1);
    EXPECT_EQ(ClsGet(37).use, 1);
}

TEST(ClsTable, SkillsAndGrowthOfARowStandInTheirColumns) {
    const Cls& elm = ClsGet(14); // the row with the most skills
    // Used slots come first and 0 marks an empty one.
    const int skills[8] = {1, 51, 52, 53, 54, 0, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(elm.skill[k], skills[k]) << k;
    EXPECT_EQ(elm.gr_hp, 7188);
    EXPECT_EQ(elm.gr_mp, 9400);
    EXPECT_EQ(elm.gr_hp_r, 3318);
    EXPECT_EQ(elm.gr_mp_r, 4424);
    EXPECT_EQ(elm.gr_str, 5530);
    EXPECT_EQ(elm.gr_dex, 4977);
    EXPECT_EQ(elm.gr_str_r, 1659);
    EXPECT_EQ(elm.gr_dex_r, 1659);
    // The other rows checked for skills start with skill 1; this one does not, so code must not
    // assume that slot 0 holds 1.
    const Cls& plant = ClsGet(98); // its only skill sits in slot 0
    EXPECT_EQ(plant.skill[0], 35);
    EXPECT_EQ(plant.skill[1], 0);
}

TEST(ClsTable, AClassOutsideTheTableReadsAsRowZero) {
    // 128 is the first id past the end. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int, and a wider element would break the type deduction of the
    // list.
    for (int32_t cls : {-1, 128, 255, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(cls);
        // Compares addresses: the fallback is row 0 itself, not a copy with equal contents.
        EXPECT_EQ(&ClsGet(cls), &ClsGet(0));
        EXPECT_STREQ(ClsGetName(cls), "Fighter");
    }
    // The last valid row still gives its own name, so the fallback starts exactly at 128.
    EXPECT_STREQ(ClsGetName(127), "cls-7f");
}

} // namespace
