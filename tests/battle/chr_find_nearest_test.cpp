// The enemies' search for the nearest unit: the filters by side, the searcher
// itself, the radius with its edges (never distance 0), the far-axis window,
// the ties, and records that are free or have no hit points.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/chr_find_near.h"
#include "tests/battle/unit_record.h"
#include "world/chr.h"

namespace {

// The point searched lies off the origin and its axes differ in size and sign, so a search that
// mixed up x and z, or measured from the origin, would miss units placed a few hundred away.
constexpr int32_t kX = 1500, kZ = -9000;
constexpr int32_t kSelf = 20;

class FindNearest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Zeroed records have f = 0 and count as free, so a test sees only the searcher and the
        // units it places itself.
        std::memset(chr_game, 0, sizeof(chr_game));
        PlaceUnit(kSelf, TEAM_ENEMY, kX, kZ);
    }
    // The searcher's id and the point are passed separately: distances run from the point, and the
    // id serves to leave that record out.
    static int32_t Find(int32_t filter, int32_t radius) {
        return ChrFindNearest(filter, radius, kSelf, kX, kZ);
    }
};

struct SideCase {
    const char* name;
    int32_t filter;
    int16_t team; // of the only other unit, 300 away
    bool found;
};

class FindSide : public FindNearest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(FindSide, TheFilterPicksTheSide) {
    const SideCase& k = GetParam();
    // At 300 away inside a radius of 1000 the distance rules pass, so the filter alone decides.
    PlaceUnit(7, k.team, kX + 300, kZ);
    EXPECT_EQ(Find(k.filter, 1000), k.found ? 7 : kChrNone);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FindSide,
    ::testing::Values(
        SideCase{"PlayerSideFindsAPlayerUnit", CHR_FIND_PLAYER_SIDE, TEAM_PLAYER, true},
        SideCase{"PlayerSideSkipsAnEnemy", CHR_FIND_PLAYER_SIDE, TEAM_ENEMY, false},
        SideCase{"PlayerSideSkipsARecruit", CHR_FIND_PLAYER_SIDE, TEAM_RECRUIT, false},
        SideCase{"EnemySideFindsAnEnemy", CHR_FIND_ENEMY_SIDE, TEAM_ENEMY, true},
        SideCase{"EnemySideSkipsAPlayerUnit", CHR_FIND_ENEMY_SIDE, TEAM_PLAYER, false},
        SideCase{"AnySideFindsARecruit", CHR_FIND_ANY_SIDE, TEAM_RECRUIT, true},
        SideCase{"AnUnknownFilterFindsNobody", 3, TEAM_PLAYER, false},
        SideCase{"ANegativeFilterFindsNobody", -1, TEAM_ENEMY, false}),
    [](const auto& p) { return std::string(p.param.name); });

struct DistanceCase {
    const char* name;
    int32_t dx, dz;
    bool found; // within radius 1000
};

class FindDistance : public FindNearest, public ::testing::WithParamInterface<DistanceCase> {};

// The radius is inclusive: (-600, 800) gives 360000 + 640000 = 1000 squared and is found, while
// 1001 on one axis is not.
TEST_P(FindDistance, OnlyUnitsOneToRadiusAwayAreFound) {
    const DistanceCase& k = GetParam();
    PlaceUnit(3, TEAM_PLAYER, kX + k.dx, kZ + k.dz);
    EXPECT_EQ(Find(CHR_FIND_PLAYER_SIDE, 1000), k.found ? 3 : kChrNone);
}

INSTANTIATE_TEST_SUITE_P(Edges, FindDistance,
                         ::testing::Values(DistanceCase{"ExactlyOnTheSpotIsNeverFound", 0, 0,
                                                        false},
                                           DistanceCase{"OneAwayIsFound", 0, -1, true},
                                           DistanceCase{"OnTheRadiusIsFound", -600, 800, true},
                                           DistanceCase{"JustPastTheRadiusIsNot", 0, 1001, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FindNearest, TheNearestWinsAndTiesGoToTheLowerId) {
    PlaceUnit(40, TEAM_PLAYER, kX + 500, kZ);
    PlaceUnit(30, TEAM_PLAYER, kX, kZ + 400);
    PlaceUnit(31, TEAM_PLAYER, kX - 400, kZ);
    // The distances are 500, 400, 400 and 450. Ids 30 and 31 tie, and id 2, though lowest of all,
    // loses because the id matters only between equals.
    PlaceUnit(2, TEAM_PLAYER, kX + 450, kZ);
    EXPECT_EQ(Find(CHR_FIND_PLAYER_SIDE, 1000), 30);
    PlaceUnit(50, TEAM_PLAYER, kX - 300, kZ);
    EXPECT_EQ(Find(CHR_FIND_PLAYER_SIDE, 1000), 50) << "a nearer higher id beats them";
}

TEST_F(FindNearest, TheSearcherFreeRecordsAndUnitsWithNoHitPointsAreNeverFound) {
    // Standing 10 off the point, the searcher is no longer hidden by the distance 0 rule, so only
    // its id can keep it out.
    chr_game[kSelf].x = kX + 10; // itself, 10 away from the point searched
    EXPECT_EQ(Find(CHR_FIND_ANY_SIDE, 1000), kChrNone);
    PlaceUnit(4, TEAM_ENEMY, kX + 100, kZ).hp = 0;
    PlaceUnit(5, TEAM_ENEMY, kX + 200, kZ).f = 0;
    EXPECT_EQ(Find(CHR_FIND_ENEMY_SIDE, 1000), kChrNone);
    PlaceUnit(6, TEAM_ENEMY, kX + 300, kZ).hp = 1;
    EXPECT_EQ(Find(CHR_FIND_ENEMY_SIDE, 1000), 6) << "any hit points count";
    // With 6 as the searcher, record 20 at distance 10 becomes an ordinary enemy and is returned.
    EXPECT_EQ(ChrFindNearest(CHR_FIND_ENEMY_SIDE, 1000, 6, kX, kZ), kSelf)
        << "another searcher sees the first one";
}

TEST_F(FindNearest, UnitsFarOffAlongAnAxisAreNeverFoundWhateverTheRadius) {
    PlaceUnit(9, TEAM_PLAYER, kX + 16384, kZ);
    PlaceUnit(10, TEAM_PLAYER, kX, kZ - 16384);
    EXPECT_EQ(Find(CHR_FIND_PLAYER_SIDE, 0x7fffffff), kChrNone);
    // The axis limit is exclusive, 16383 passing where 16384 failed. The squared radius needs more
    // than 32 bits.
    PlaceUnit(11, TEAM_PLAYER, kX + 16383, kZ - 16383);
    EXPECT_EQ(Find(CHR_FIND_PLAYER_SIDE, 0x7fffffff), 11) << "just inside on both axes";
    // Squares of two billion overflow 32 bits, so a wrapped distance could look nearer than unit
    // 11.
    PlaceUnit(12, TEAM_PLAYER, kX - 2'000'000'000, kZ + 2'000'000'000);
    EXPECT_EQ(Find(CHR_FIND_PLAYER_SIDE, 0x7fffffff), 11) << "a point across the range of ints";
}

} // namespace
