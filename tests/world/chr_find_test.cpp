// The proximity queries: the hit square, and the searches for the nearest
// player unit and the nearest foe, with their edges.
#include "world/chr_find.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/world/chr_test_support.h"
#include "world/chr.h"

namespace {

// Query point for these tests. Case offsets are added to it, so dx = 99 and dz = -99 put a unit at
// x 1099, z -3099.
constexpr int32_t kX = 1000, kZ = -3000;

// Writes straight into the live chr_game slot and sets only these five fields; the others keep the
// zeros from the fixture's SetUp. The id is not checked, so it must be a valid index. The returned
// reference lets a test change the record in place.
Chr& Put(int id, int16_t team, int32_t x, int32_t z, int32_t hp = 4096 * 10) {
    Chr& c = chr_game[id];
    c.f = 1;
    c.team = team;
    c.hp = hp;
    c.x = x;
    c.z = z;
    return c;
}

struct HitCase {
    const char* name;
    int32_t dx, dz;
    int16_t team;
    int32_t hp;
    int hit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. A failing case then prints its name rather than raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// ChrArrays already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base. Every case thus starts with cleared arrays.
class HitTest : public ChrArrays, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, HitsAFoeWithinTheSquare) {
    const HitCase& c = GetParam();
    // Record 3 stands far from the query point, yet cases still hit: distance is measured from the
    // point passed in to the target, not from the record that strikes.
    Put(3, TEAM_PLAYER, 0, 0);
    Put(40, c.team, kX + c.dx, kZ + c.dz, c.hp);
    EXPECT_EQ(ChrHitTest(3, 40, kX, kZ, 100), c.hit);
}

// The limit is exclusive and applied to each axis alone. 99 on both axes hits although the
// straight distance is about 140, while 100 on a single axis misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(HitCase{"NinetyNineOnBothAxesHits", 99, 99, TEAM_ENEMY, 4096, 1},
                      HitCase{"MinusNinetyNineHits", -99, -99, TEAM_ENEMY, 4096, 1},
                      HitCase{"OneHundredAcrossMisses", 100, 0, TEAM_ENEMY, 4096, 0},
                      HitCase{"OneHundredAlongMisses", 0, -100, TEAM_ENEMY, 4096, 0},
                      HitCase{"ARecruitIsAnotherTeam", 0, 0, TEAM_RECRUIT, 4096, 1},
                      HitCase{"TheSameTeamIsNeverHit", 0, 0, TEAM_PLAYER, 4096, 0},
                      HitCase{"NoHitPointsIsNeverHit", 0, 0, TEAM_ENEMY, 0, 0},
                      HitCase{"AnyHitPointsCount", 0, 0, TEAM_ENEMY, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChrArrays, TheHitTestNeedsARecordInUseAndFieldIds) {
    Put(3, TEAM_PLAYER, 0, 0);
    Chr& foe = Put(40, TEAM_ENEMY, kX, kZ);
    foe.f = 0;
    EXPECT_EQ(ChrHitTest(3, 40, kX, kZ, 100), 0);
    // Back in use, so the zeros that follow can come only from the ids.
    foe.f = 1;
    EXPECT_EQ(ChrHitTest(3, kChrNone, kX, kZ, 100), 0);
    EXPECT_EQ(ChrHitTest(-1, 40, kX, kZ, 100), 0);
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
    foe.x = -kFar; // no overflow across the whole range
    // The true difference in x is 4294967294. In wrapped 32-bit arithmetic it would become -2,
    // well within reach, and count as a false hit.
    EXPECT_EQ(ChrHitTest(3, 40, kFar, kZ, kFar), 0);
}

// Shared by both searches. The offset places the one candidate, and found says whether its id or
// kChrNone comes back.
struct CloseCase {
    const char* name;
    int32_t dx, dz;
    bool found;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class PlayerClose : public ChrArrays, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PlayerClose, FindsAPlayerUnitOneTo85Away) {
    const CloseCase& c = GetParam();
    Put(9, TEAM_PLAYER, kX + c.dx, kZ + c.dz);
    // The unit's y is 0 while the query passes -500, so a find at distance 1 also shows that
    // height plays no part.
    EXPECT_EQ(ChrFindPlayerClose(kX, -500, kZ), c.found ? 9 : kChrNone);
}

// Unlike the hit square, this reach is a circle with its edge included: 60, 60 gives the square
// root of 7200 and counts, 61, 61 gives that of 7442 and does not. Distance 0 is excluded.
INSTANTIATE_TEST_SUITE_P(Edges, PlayerClose,
                         ::testing::Values(CloseCase{"ExactlyOnThePointIsIgnored", 0, 0, false},
                                           CloseCase{"OneAwayCounts", 1, 0, true},
                                           CloseCase{"EightyFiveAwayCounts", 0, -85, true},
                                           CloseCase{"DiagonalWithinReach", 60, 60, true}, // 84.8
                                           CloseCase{"DiagonalJustOut", 61, 61, false},    // 86.3
                                           CloseCase{"EightySixAwayIsOut", 86, 0, false},
                                           CloseCase{"FarOnOneAxisIsPassedOver", 16384, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChrArrays, ThePlayerSearchTakesTheLowestIdOfTeamZeroWhateverItsHitPoints) {
    Put(2, TEAM_ENEMY, kX + 10, kZ);
    Put(5, TEAM_RECRUIT, kX + 10, kZ);
    Put(30, TEAM_PLAYER, kX + 5, kZ);     // nearer, but a higher id
    Put(20, TEAM_PLAYER, kX + 80, kZ, 0); // lies dead on the field
    // The lowest matching id wins, not the shortest distance: 20 at 80 away beats 30 at 5. Ids 2
    // and 5 are passed over for their team.
    EXPECT_EQ(ChrFindPlayerClose(kX, 0, kZ), 20);
    chr_game[20].f = 0;
    EXPECT_EQ(ChrFindPlayerClose(kX, 0, kZ), 30);
    // Positions at the ends of the range are passed over without overflow.
    chr_game[30].x = std::numeric_limits<int32_t>::min();
    // The gap is 4294967295, which would wrap to -1 in 32 bits and look like a unit one step away.
    EXPECT_EQ(ChrFindPlayerClose(std::numeric_limits<int32_t>::max(), 0, kZ), kChrNone);
}

class FoeClose : public ChrArrays, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FoeClose, FindsAFoeOneTo256Away) {
    const CloseCase& c = GetParam();
    // The searcher stands on the query point itself; its record supplies the side that foes are
    // compared with.
    Put(4, TEAM_PLAYER, kX, kZ);
    Put(70, TEAM_ENEMY, kX + c.dx, kZ + c.dz);
    EXPECT_EQ(ChrFindFoeClose(4, kX, 0, kZ), c.found ? 70 : kChrNone);
}

// The edge at 256 is included and the point itself is not, the same pattern as the player search
// with its 85.
INSTANTIATE_TEST_SUITE_P(Edges, FoeClose,
                         ::testing::Values(CloseCase{"ExactlyOnThePointIsIgnored", 0, 0, false},
                                           CloseCase{"OneAwayCounts", 0, 1, true},
                                           CloseCase{"TwoHundredFiftySixAwayCounts", -256, 0, true},
                                           CloseCase{"TwoHundredFiftySevenAwayIsOut", 0, 257,
                                                     false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChrArrays, TheFoeSearchSkipsItselfItsSideAndTheDead) {
    Put(4, TEAM_ENEMY, kX + 10, kZ); // self
    Put(6, TEAM_ENEMY, kX + 10, kZ);
    Put(7, TEAM_PLAYER, kX + 10, kZ, 0);
    Put(8, TEAM_RECRUIT, kX + 200, kZ);
    Put(9, TEAM_PLAYER, kX + 20, kZ);
    // Ids 4, 6 and 7 fall out as self, same team and no hit points. Of the two left, 8 wins by id
    // at 200 away although 9 is only 20 away. Here hit points matter, unlike in the player search.
    EXPECT_EQ(ChrFindFoeClose(4, kX, 0, kZ), 8);
    // Without a searcher there is no team to compare, so nothing is found even with units in
    // reach.
    EXPECT_EQ(ChrFindFoeClose(kChrNone, kX, 0, kZ), kChrNone);
}

} // namespace
