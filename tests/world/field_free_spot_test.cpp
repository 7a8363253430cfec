/*
 * Checks the search that moves a point to a free place. A point is kept if its cell is open and no
 * character is near; otherwise candidates on rings around it are tried in order. The setup opens
 * the map and clears the characters, and each test then takes places away. The result is 0 for a
 * free point and 1 for a taken one, even when no candidate is free and the point is kept.
 */
#include "world/field_free_spot.h"

#include <gtest/gtest.h>

#include "tests/world/field_fixture.h"
#include "world/chr.h"

namespace {

class FreeSpotTest : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        for (int32_t& cell : g_field_work->field_map) cell = 0;
        ChrClear(chr_game, kChrGameCount);
    }
    static void Block(int32_t x, int32_t z) {
        // World to cell: x starts at -4096 in column 0, and rows count down from z = 0xc000, so a
        // larger z is a smaller row.
        const int column = (x + 4096) / 256;
        const int row = (0xc000 - z) / 256;
        g_field_work->field_map[row * g_map_cols + column] = CELL_BLOCK;
    }
    static void PlaceCharacter(int slot, int32_t x, int32_t z) {
        chr_game[slot].f = 1;
        chr_game[slot].x = x;
        chr_game[slot].z = z;
    }
    // Near the north edge of cell (16, 100), so the first ring reaches the next row.
    const Vec3 in{128, -40, 0xc000 - 100 * 256 - 10};
};

TEST_F(FreeSpotTest, AFreePointIsKeptOnTheGround) {
    Vec3 out{};
    EXPECT_EQ(FieldFindFreeSpot(0, &out, &in), 0);
    EXPECT_EQ(out.x, in.x);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, in.z);
}

TEST_F(FreeSpotTest, ATakenPointMovesToTheFirstFreeCandidateOfTheRings) {
    Vec3 out{};
    Block(in.x, in.z);
    EXPECT_EQ(FieldFindFreeSpot(0, &out, &in), 1);
    EXPECT_EQ(out.x, in.x); // ring 128 at angle 0; the sine table peaks at 4095
    EXPECT_EQ(out.z, in.z + 127);

    // The character is 250 units from the first candidate but 274 along x from the second, so the
    // second stays free.
    PlaceCharacter(3, in.x + 250, in.z + 127); // takes that first candidate only
    EXPECT_EQ(FieldFindFreeSpot(0, &out, &in), 1);
    EXPECT_EQ(out.x, in.x - 24);
    EXPECT_EQ(out.z, in.z + 125);
}

TEST_F(FreeSpotTest, TheStartSquareIsKeptFreeOnlyWhenAsked) {
    // An offset of 2047 on both axes is still inside the square; 2048 on one axis is enough to
    // leave it.
    g_start_x = in.x + 2047;
    g_start_z = in.z - 2047;
    Vec3 out{};
    EXPECT_EQ(FieldFindFreeSpot(0, &out, &in), 0);
    EXPECT_EQ(FieldFindFreeSpot(kFreeSpotAvoidStart, &out, &in), 1);
    EXPECT_FALSE(out.x == in.x && out.z == in.z);
    g_start_x = in.x + 2048; // the square's edge is outside it
    EXPECT_EQ(FieldFindFreeSpot(kFreeSpotAvoidStart, &out, &in), 0);
}

TEST_F(FreeSpotTest, WithEveryCandidateTakenThePointIsKept) {
    for (int32_t& cell : g_field_work->field_map) cell = CELL_WATER | CELL_BLOCK;
    Vec3 out{};
    EXPECT_EQ(FieldFindFreeSpot(0, &out, &in), 1);
    EXPECT_EQ(out.x, in.x);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, in.z);
}

} // namespace
