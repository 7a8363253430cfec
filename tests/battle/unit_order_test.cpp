// The Unit task carrying out orders on a generated field: appearing at the
// start point, walking to a point, chasing a unit into the skill's range and
// using the skill, orders onto ground, lost targets, walls, pushing apart, MP
// and the cool-down, and a walk the whole length of the field.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/unit.h"
#include "engine/math.h"
#include "tests/battle/unit_fixture.h"
#include "world/skl_tbl.h"

namespace {

// Tests that give a unit an order and run frames until it is carried out, ends or meets an
// obstacle. Place writes the record, Deploy or Start sets its task going, and Order fills in
// tmode, goal and target. Start is used where the appearance or the init itself matters; Deploy
// skips past it to an active unit without an order. Targets such as kFoe are placed without a
// task, so they do not move by themselves. The loops that wait for a result carry a frame limit,
// so an order that never ends fails instead of hanging.
constexpr int32_t kHero = 3;
constexpr int32_t kFoe = 40;

// Worked out in double, so the squares cannot overflow even over the length of the field, where
// 32-bit sums would.
double Dist(const Chr& c, int32_t x, int32_t z) {
    return std::hypot(static_cast<double>(c.x) - x, static_cast<double>(c.z) - z);
}

using UnitOrder = UnitField;

TEST_F(UnitOrder, ARosterCopyAppearsAtTheStartPointStandsWalksInAndBecomesActive) {
    Chr& c = Place(kHero, TEAM_PLAYER, 5000, 5000);
    c.sou_id = 7; // the copy of roster slot 7
    c.cool = 33;
    c.tmode = TMODE_UNIT;
    Gtsk* t = Start(kHero);
    EXPECT_EQ(c.x, kStartX);
    EXPECT_EQ(c.z, kStartZ);
    EXPECT_EQ(c.mode, CHR_MODE_APPEAR);
    EXPECT_EQ(c.tmode, TMODE_IDLE);
    EXPECT_EQ(c.cool, 0);
    Frame();
    EXPECT_EQ(TaskCount(TASK_EFCT01), 1) << "a spark column on the unit";
    for (int f = 0; f < 65; ++f) {
        Frame();
        ASSERT_EQ(c.x, kStartX);
        ASSERT_EQ(c.z, kStartZ);
    }
    for (int f = 0; f < 65; ++f) {
        ASSERT_EQ(c.mode, CHR_MODE_APPEAR);
        const int32_t x = c.x, z = c.z;
        Frame();
        EXPECT_NEAR(Dist(c, x, z), 6.0, 1.0) << "six units a frame along its random direction";
    }
    // 65 steps of 6 make 390; cutting each axis to whole units can cost about 1 a step, which the
    // margin of 65 allows for.
    EXPECT_NEAR(Dist(c, kStartX, kStartZ), 65 * 6.0, 65.0);
    EXPECT_EQ(c.mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(c.tmode, TMODE_IDLE);
    EXPECT_EQ(c.yaw, 0);
    EXPECT_EQ(c.x1, c.x);
    EXPECT_EQ(c.z1, c.z);
    EXPECT_EQ(t->fn, UnitMain);
}

TEST_F(UnitOrder, ASummonStaysWhereItsSpellPutIt) {
    Chr& master = Place(kHero, TEAM_PLAYER, kStartX, kStartZ);
    (void)master;
    Chr& s = Place(8, TEAM_PLAYER, kStartX + 700, kStartZ + 300);
    s.sou_id = kChrSummonMaster + kHero;
    Start(8);
    EXPECT_EQ(s.x, kStartX + 700);
    EXPECT_EQ(s.z, kStartZ + 300);
    EXPECT_EQ(s.mode, CHR_MODE_APPEAR);
}

TEST_F(UnitOrder, AWalkOrderHeadsStraightForThePointAndEndsWithin64OfIt) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX - 1000, kStartZ - 1200);
    Deploy(kHero);
    const int32_t gx = kStartX + 900, gz = kStartZ + 1400;
    Order(c, TMODE_WALK, gx, gz);
    int frames = 0;
    while (c.tmode == TMODE_WALK && frames < 2000) {
        const double before = Dist(c, gx, gz);
        Frame();
        ++frames;
        if (c.tmode == TMODE_WALK) {
            // Each axis of the step is truncated: 4 units head on, 2 on each axis diagonally.
            ASSERT_GT(before - Dist(c, gx, gz), 2.0);
            ASSERT_LE(before - Dist(c, gx, gz), 4.0);
        }
    }
    EXPECT_EQ(c.tmode, TMODE_IDLE);
    EXPECT_LE(Dist(c, gx, gz), 64.5);
    // About 3220 units, less the 64 of arrival, would take 789 frames at a full 4 each, so passing
    // 800 also shows what the truncation costs.
    EXPECT_GT(frames, 800) << "3218 units at most 4 a frame";
    const int32_t x = c.x, z = c.z;
    Frame(30);
    EXPECT_EQ(c.x, x) << "an idle unit stands";
    EXPECT_EQ(c.z, z);
    EXPECT_EQ(c.yaw, MathAtan2(gx - x, gz - z)) << "facing the way it came";
}

TEST_F(UnitOrder, AnActOrderChasesIntoRangeThenUsesTheSkillOnceEveryCoolDown) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ - 1500);
    Deploy(kHero);
    Place(kFoe, TEAM_ENEMY, kStartX + 300, kStartZ + 800);
    Order(c, TMODE_UNIT, 0, 0, kFoe);
    const int32_t range = SklGet(kSklSword).range;
    const int32_t cool = SklGet(kSklSword).cool;
    int frames = 0;
    // The cool-down is zero until the skill is first used, so a nonzero value marks that use.
    while (c.cool == 0 && frames < 2000) {
        Frame();
        ++frames;
    }
    ASSERT_LT(frames, 2000);
    const Chr& foe = chr_game[kFoe];
    const int32_t d = VecDistance64(Vec3{c.x, 0, c.z}, Vec3{foe.x, 0, foe.z});
    EXPECT_LE(d, range);
    // A step is at most 4 units, so the frame that first brings the distance to 200 or less leaves
    // it above 195.
    EXPECT_GT(d, range - 5) << "it stops as soon as it is in reach";
    EXPECT_EQ(c.cool, cool - 1) << "set by the use and counted down in its frame";
    int uses = 1;
    const int32_t x = c.x, z = c.z;
    // With a cool-down of 100 these 300 frames hold three more uses, four with the first.
    for (int f = 0; f < 3 * cool; ++f) {
        const int32_t before = c.cool;
        Frame();
        // The value falls by 1 a frame and rises only when a use sets it again.
        if (c.cool > before) ++uses;
    }
    EXPECT_EQ(uses, 4) << "one use every " << cool << " frames";
    EXPECT_EQ(c.x, x) << "in reach the unit stands";
    EXPECT_EQ(c.z, z);
    EXPECT_EQ(c.tmode, TMODE_UNIT);
}

TEST_F(UnitOrder, ASkillThatCostsMoreMpThanTheUnitHasWaitsForTheMpToGrowBack) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ, kSklFireBall);
    c.mp = 0;
    c.mp_c_la = 50;
    Deploy(kHero);
    Place(kFoe, TEAM_ENEMY, kStartX, kStartZ + 600);
    Order(c, TMODE_UNIT, 0, 0, kFoe);
    const int32_t cost = SklGet(kSklFireBall).cost * kOne;
    Frame(49);
    EXPECT_EQ(c.mp, 0);
    EXPECT_EQ(c.cool, 0);
    Frame();
    EXPECT_EQ(c.mp, kOne) << "one point each mp_c_la frames";
    EXPECT_EQ(c.mp_c0, 0);
    // The point gained in frame 50 comes too late for a use in that same frame, so it is spent in
    // frame 51.
    Frame();
    EXPECT_EQ(c.mp, kOne - cost) << "used at once in the next frame";
    EXPECT_EQ(c.cool, SklGet(kSklFireBall).cool - 1);
}

TEST_F(UnitOrder, MpGrowsOnlyWhileActiveAndNeverPastItsMaximum) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ);
    // Only 100 short of the maximum, less than the 4096 that one growth adds, so the sum has to be
    // capped.
    c.mp = c.max_mp - 100;
    c.mp_c_la = 10;
    c.cool = 50;
    Gtsk* t = Start(kHero);
    (void)t;
    c.x = kStartX;
    c.z = kStartZ;
    c.mode = CHR_MODE_STAND; // neither appearing nor active
    Frame(20);
    EXPECT_EQ(c.mp, c.max_mp - 100);
    EXPECT_EQ(c.cool, 0) << "the init clears it";
    c.cool = 50;
    c.mode = CHR_MODE_ACTIVE;
    Frame(10);
    EXPECT_EQ(c.mp, c.max_mp);
    EXPECT_EQ(c.cool, 40);
    Frame(30);
    EXPECT_EQ(c.mp, c.max_mp);
    EXPECT_EQ(c.mp_c0, 0) << "a full unit does not count";
}

TEST_F(UnitOrder, AnOrderOntoGroundUsesOnlyASummonOrDashTheRestStandAtTheirRange) {
    struct Case {
        int32_t skill;
        bool used;
    };
    for (const Case& k : {Case{kSklNoEffect, false}, Case{kSklSummon, true}}) {
        SCOPED_TRACE(k.skill);
        Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ - 1500, k.skill);
        Gtsk* t = Deploy(kHero);
        Order(c, TMODE_POINT, kStartX, kStartZ + 1500);
        const int32_t range = SklGet(k.skill).range;
        // For the skill of range 292 the way is 2708 units, 677 frames at 4 each; the remaining
        // frames show that the unit then stands still.
        Frame(1500);
        EXPECT_NEAR(Dist(c, kStartX, kStartZ + 1500), range, 5.0);
        EXPECT_EQ(c.exp > 100, k.used) << "a use pays experience";
        EXPECT_EQ(c.tmode, k.used ? TMODE_IDLE : TMODE_POINT) << "a summon leaves it idle";
        // The next pass places the same record again, and a task left over would drive it along
        // with the new one.
        TaskKill(t);
    }
}

TEST_F(UnitOrder, AnOrderOnAnEnemyThatFallsOrIsGoneEndsButOneOnAFallenAllyGoesOn) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ - 1500);
    Deploy(kHero);
    Chr& foe = Place(kFoe, TEAM_ENEMY, kStartX, kStartZ + 1000);
    Chr& ally = Place(9, TEAM_PLAYER, kStartX + 500, kStartZ + 1000);
    struct Case {
        const char* name;
        int32_t target;
        void (*fall)(Chr&);
        int32_t tmode;
    };
    const Case cases[] = {
        {"fallen enemy", kFoe, [](Chr& t) { t.mode = CHR_MODE_DEAD; }, TMODE_IDLE},
        {"freed enemy", kFoe, [](Chr& t) { t.f = 0; }, TMODE_IDLE},
        {"fallen ally", 9,
         [](Chr& t) {
             t.mode = CHR_MODE_DEAD;
             t.hp = 0;
         },
         TMODE_UNIT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share these records, so what an earlier one changed, a cleared f or a fallen
        // mode, is undone first.
        foe.f = 1;
        foe.mode = CHR_MODE_STAND;
        ally.mode = CHR_MODE_ACTIVE;
        Order(c, TMODE_UNIT, 0, 0, k.target);
        Frame(3);
        ASSERT_EQ(c.tmode, TMODE_UNIT);
        k.fall(chr_game[k.target]);
        const int32_t z = c.z;
        Frame();
        EXPECT_EQ(c.tmode, k.tmode);
        EXPECT_EQ(c.z != z, k.tmode == TMODE_UNIT) << "walks on only to the ally";
    }
}

TEST_F(UnitOrder, AnActOrderNamingNoRecordEndsAtOnce) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ);
    Deploy(kHero);
    for (int32_t id : {-1, kChrGameCount, kChrNone, 0x7fffffff}) {
        Order(c, TMODE_UNIT, 0, 0, 0);
        // Written directly, because Order leaves id1 alone when the target is kChrNone, and that
        // case would go on with id 0.
        c.id1 = id;
        Frame();
        EXPECT_EQ(c.tmode, TMODE_IDLE) << id;
        EXPECT_EQ(c.x, kStartX);
    }
}

TEST_F(UnitOrder, AUnitWalkingIntoAWallSlidesAlongItAndNeverStandsInIt) {
    // A wall three columns wide across the way, open ground around it.
    const int wall_col = ColumnOf(kStartX) + 3;
    const int row = RowOf(kStartZ);
    // The fixture opens only 12 rows each way and the goal lies 14 rows north, so the open ground
    // is extended to row - 18.
    Paint(wall_col - 6, wall_col + 9, row - 18, row + 10, kOpenTile);
    Wall(wall_col, wall_col + 2, row - 10, row + 10);
    Chr& c = Place(kHero, TEAM_PLAYER, CellX(wall_col - 3), CellZ(row + 6));
    Deploy(kHero);
    // The goal lies beyond the wall and north of its end.
    const int32_t gx = CellX(wall_col + 6), gz = CellZ(row - 14);
    Order(c, TMODE_WALK, gx, gz);
    // The north edge of the wall: the centre of its last row plus half a cell, 128.
    const int32_t wall_top = CellZ(row - 10) + 128;
    int sliding = 0;
    for (int f = 0; f < 4000 && c.tmode == TMODE_WALK; ++f) {
        const int32_t z = c.z;
        Frame();
        ASSERT_FALSE(Blocked(c)) << "frame " << f;
        // South of that edge the unit has to stay west of the wall; only beyond it may it cross
        // the wall's columns.
        if (c.z < wall_top) { ASSERT_LT(ColumnOf(c.x), wall_col) << "frame " << f; }
        if (ColumnOf(c.x) == wall_col - 1 && c.z < wall_top) {
            ASSERT_GT(c.z, z) << "sliding up along the wall, frame " << f;
            ++sliding;
        }
    }
    // Makes sure the unit really met the wall; otherwise the checks in the loop could pass without
    // a slide.
    EXPECT_GT(sliding, 100);
    EXPECT_EQ(c.tmode, TMODE_IDLE) << "round the wall's end to the point";
    EXPECT_LE(Dist(c, gx, gz), 64.5);
}

TEST_F(UnitOrder, CharactersStandingOnOneAnotherArePushedApartSidewaysButNotOnTheSameSpot) {
    Chr& c = Place(kHero, TEAM_PLAYER, kStartX, kStartZ);
    Deploy(kHero);
    // 20 across and 60 along, about 63 units apart, near enough to be pushed. It has no task of
    // its own, so another unit's task has to move it.
    Chr& other = Place(9, TEAM_ENEMY, kStartX + 20, kStartZ + 60);
    Chr& same = Place(10, TEAM_PLAYER, kStartX - 900, kStartZ);
    Chr& twin = Place(11, TEAM_PLAYER, kStartX - 900, kStartZ);
    // One of the two needs a task, or nothing would try to push the pair and the check would prove
    // nothing.
    Deploy(10);
    c.yaw = 0; // facing -z: pushed toward -x, the other toward +x
    Frame();
    EXPECT_EQ(c.x, kStartX - 6) << "7 along yaw + 1024, the sine's peak 4095 truncating it";
    EXPECT_EQ(c.z, kStartZ);
    EXPECT_EQ(other.x, kStartX + 20 + 7);
    EXPECT_EQ(other.z, kStartZ + 60);
    EXPECT_EQ(other.x0, kStartX + 20) << "the push saves the other's position";
    EXPECT_EQ(same.x, twin.x) << "distance 0 is never pushed";
    EXPECT_EQ(same.z, twin.z);
    // After one frame they are 33 across and 60 along, about 68 apart; the next frames go on until
    // the gap passes 128.
    Frame(20);
    EXPECT_GT(VecDistance64(Vec3{c.x, 0, c.z}, Vec3{other.x, 0, other.z}), 128);
}

TEST_F(UnitOrder, AWallKeepsAPushedPairTogetherForFourPushesAtMost) {
    const int col = ColumnOf(kStartX), row = RowOf(kStartZ);
    Wall(col + 1, col + 1, row - 3, row + 3); // to the unit's right
    Wall(col - 1, col - 1, row - 3, row + 3); // and to the other's left
    Chr& c = Place(kHero, TEAM_PLAYER, CellX(col) + 120, CellZ(row));
    Deploy(kHero);
    Chr& other = Place(9, TEAM_PLAYER, CellX(col) - 120, CellZ(row));
    Frame();
    EXPECT_EQ(c.x, CellX(col) + 120) << "both steps undone, four times";
    EXPECT_EQ(other.x, CellX(col) - 120);
    EXPECT_FALSE(Blocked(c));
    EXPECT_FALSE(Blocked(other));
}

// Far enough that the squares summed in 32 bits pass 2^31 on the way, where
// a wrapped root would read as "arrived".
TEST_F(UnitOrder, AnOrderAcrossTheWholeFieldLengthWalksTheWholeWay) {
    const int col = 16;
    Paint(col - 1, col + 1, 0, g_map_rows - 1, kOpenTile);
    Chr& c = Place(kHero, TEAM_PLAYER, CellX(col), CellZ(g_map_rows - 2));
    c.speed = 31;
    Deploy(kHero);
    const int32_t gz = CellZ(1);
    // The way is longer than 65536 units, so its square starts above 2^32 and comes down through
    // 2^31 as the unit nears. The first factor is widened to 64 bits so that this check does not
    // overflow itself.
    ASSERT_GT(int64_t{gz - c.z} * (gz - c.z), int64_t{1} << 32);
    Order(c, TMODE_WALK, CellX(col), gz);
    int frames = 0;
    while (c.tmode == TMODE_WALK && frames < 5000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(c.tmode, TMODE_IDLE);
    EXPECT_LE(Dist(c, CellX(col), gz), 64.0);
    // At no more than 31 units a frame, the walk needs more frames than its length divided by 32;
    // an early stop would fall below that.
    EXPECT_GT(frames, (gz - CellZ(g_map_rows - 2)) / 32);
}

} // namespace
