/*
 * Checks skl_tbl as plain data: how many rows carry a category, what the empty rows hold, and
 * whether a sample of rows matches values written out by hand. It also covers the two functions on
 * top of the table, the icon number of a row and the lookup by id. The table is only read, so the
 * tests share no changing state and can run in any order.
 */
#include "world/skl_tbl.h"

#include <gtest/gtest.h>

namespace {

TEST(SklTbl, HoldsEightyTwoRowsWithACategoryAndEmptyRowsElsewhere) {
    int with_category = 0;
    for (const Skl& s : skl_tbl) {
        if (s.cat != SKL_CAT_NONE) {
            ++with_category;
            EXPECT_LE(s.cat, SKL_CAT_CURE);
            EXPECT_NE(s.cat, SKL_CAT_UNUSED);
        } else {
            // An empty row is not all zeros: its power is 4096, the same value SklGet answers for
            // an id it refuses.
            EXPECT_EQ(s.power, 4096);
        }
    }
    EXPECT_EQ(with_category, 82);
    // Rows 12 and 13 are empty rows that still carry a sub-kind and a range.
    EXPECT_EQ(skl_tbl[12].sub, 7);
    EXPECT_EQ(skl_tbl[13].sub, 8);
    EXPECT_EQ(skl_tbl[13].range, 200);
    EXPECT_EQ(skl_tbl[3].range, 0);
}

struct RowCase {
    int id;
    // Filled by position, so moving a field inside Skl can shift the sample values without a
    // compile error. In row 33 the last four read range 1280, cool 600, cost 20, power 256.
    Skl row;
};

// A sample across the categories, read against the table's source line by line.
const RowCase kRows[] = {
    {1, {SKL_CAT_WAIT, 0, 1, 0, 0, 16, 0, 384, 8, 0, 4096}},
    {23, {SKL_CAT_SWORD, 18, 0, 1024, 0, 64, 0, 200, 110, 0, 4096}},
    {33, {SKL_CAT_MISSILE, 5, 0, 8, 0, 192, 48, 1280, 600, 20, 256}},
    {59, {SKL_CAT_WATER, 0, 0, 8, 0, 208, 16, 16384, 400, 12, 4096}},
    {80, {SKL_CAT_STATUS, 14, 0, 64, 1, 224, 32, 0, 100, 14, 4096}},
    {98, {SKL_CAT_ATTACK, 8, 0, 0, 0, 128, 0, 512, 60, 0, 7192}},
    {115, {SKL_CAT_MINE, 0, 1, 0, 0, 224, 16, 768, 250, 4, 4096}},
};

TEST(SklTbl, RowsHoldTheirElevenValues) {
    for (const RowCase& c : kRows) {
        const Skl& s = skl_tbl[c.id];
        const Skl& e = c.row;
        EXPECT_EQ(s.cat, e.cat) << c.id;
        EXPECT_EQ(s.sub, e.sub) << c.id;
        EXPECT_EQ(s.ground, e.ground) << c.id;
        EXPECT_EQ(s.drop, e.drop) << c.id;
        EXPECT_EQ(s.ally, e.ally) << c.id;
        EXPECT_EQ(s.icon_u, e.icon_u) << c.id;
        EXPECT_EQ(s.icon_v, e.icon_v) << c.id;
        EXPECT_EQ(s.range, e.range) << c.id;
        EXPECT_EQ(s.cool, e.cool) << c.id;
        EXPECT_EQ(s.cost, e.cost) << c.id;
        EXPECT_EQ(s.power, e.power) << c.id;
    }
}

TEST(SklTbl, IconNumbersAndTheCheckedLookup) {
    EXPECT_EQ(SklIconNumber(skl_tbl[35]), 15);
    EXPECT_EQ(SklIconNumber(skl_tbl[83]), 27);
    EXPECT_EQ(SklIconNumber(skl_tbl[41]), 61);
    // Comparing addresses shows that a good id gives the table's own row and not a copy.
    EXPECT_EQ(&SklGet(40), &skl_tbl[40]);
    for (int id : {-1, 128, 0x2000}) {
        EXPECT_EQ(SklGet(id).cat, SKL_CAT_NONE) << id;
        EXPECT_EQ(SklGet(id).cool, 0) << id;
        EXPECT_EQ(SklGet(id).power, 4096) << id;
    }
}

} // namespace
