// The enemies' behaviours, one frame of each machine's main transitions by
// Chr.alg (a table, with a fixed seed), then the longer runs: the hunter's
// choice of a skill and of a target of its own side, the roamer's walks, the
// blind roamer that never engages and the enemy with no behaviour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "battle/chr_move.h"
#include "battle/enemy_ai.h"
#include "tests/battle/enemy_fixture.h"
#include "world/skl_tbl.h"

namespace {

// Drives the behaviours through the record in chr_game that the test, the Enemy task and the
// behaviour functions share. The table writes a machine's state, lets one frame pass and compares
// the state it lands in; the longer runs either step many frames or call EnemyAiHunt and
// EnemyAiRoam directly, which leaves out the walk and the skill use of a full frame. A test that
// runs frames must place the record, start its task and then write ai_m, because the task's init
// puts the behaviour back to its start.
constexpr int32_t kFoe = 12;   // the enemy
constexpr int32_t kHero = 3;   // a player-side unit east of it
constexpr int32_t kOther = 14; // a second enemy
// A negative value is free to mean this because the test also requires ai_c to be at least 0 after
// the frame in every row.
constexpr int32_t kAny = -1;   // the counter is not checked
// Zero doubles as a distance, so a row cannot put the unit exactly on the enemy; the nearest one
// stands 100 away.
constexpr int32_t kNobody = 0; // no player-side unit on the field

// A row reads as the state before, the surroundings, then the state after; the want_ fields repeat
// the order of the four fields before the frame.
struct AiCase {
    const char* name;
    int32_t alg;
    int32_t ai_m, ai_c, mode, tmode; // before the frame
    int32_t hero_dx;                 // kNobody, or how far east the player's unit stands
    bool hit;                        // pending damage from the unit
    int32_t want_ai_m, want_ai_c, want_mode, want_tmode;
};

// gtest finds this overload by argument lookup and prints the row's name when a case fails,
// instead of the bytes of the struct.
void PrintTo(const AiCase& k, std::ostream* os) { *os << k.name; }

class EnemyAi : public EnemyField, public ::testing::WithParamInterface<AiCase> {};

TEST_P(EnemyAi, OneFrameOfTheBehaviour) {
    const AiCase& k = GetParam();
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, k.alg);
    StartEnemy(kFoe);
    // Written after StartEnemy, whose init clears ai_m and ai_c and would wipe out the row's
    // values.
    e.ai_m = k.ai_m;
    e.ai_c = k.ai_c;
    e.mode = k.mode;
    e.tmode = k.tmode;
    // At 2000 away a walking row cannot arrive within its one frame, since the enemy covers about
    // 5 a frame; a walk that ends in the table therefore ends by the row's tmode or counter.
    e.x1 = kStartX + 2000; // a roaming walk's point, far off
    e.z1 = kStartZ;
    if (k.hero_dx != kNobody) {
        Place(kHero, TEAM_PLAYER, kStartX + k.hero_dx, kStartZ);
        // An order on a unit needs a living target, or the frame itself would end it and turn
        // tmode to idle before the check.
        e.id1 = kHero;
    }
    if (k.hit) {
        e.dmg = kOne;
        e.dmg_id = kHero;
    }
    Frame();
    EXPECT_EQ(e.ai_m, k.want_ai_m);
    // The start rows leave this open: the first idle wait begins at a counter that differs with
    // the random seed, somewhere from 0 to 63.
    if (k.want_ai_c != kAny) { EXPECT_EQ(e.ai_c, k.want_ai_c); }
    EXPECT_GE(e.ai_c, 0);
    EXPECT_EQ(e.mode, k.want_mode);
    EXPECT_EQ(e.tmode, k.want_tmode);
    if (k.want_ai_m == CHR_AI_ENGAGE) { EXPECT_EQ(e.id1, kHero); }
    EXPECT_EQ(e.hp, 30 * kOne - (k.hit ? kOne : 0)) << "the hit is taken whatever the behaviour";
}

constexpr int32_t S = CHR_MODE_STAND, A = CHR_MODE_ACTIVE, N = CHR_MODE_NONE;
constexpr int32_t kIdle = TMODE_IDLE, kUnit = TMODE_UNIT, kWalk = TMODE_WALK;

// The bare numbers are ai_m: 0 start, 1 idle, 2 roam, 3 search, 4 engage, 6 dead. Each sight
// radius is tried at its last unit and one past it: alg 1 engages at 1024 and idles at 1025. The
// hunters' radii fit 512 x (alg + 1), so alg 4 gives 2560 and alg 7 gives 4096. The counter wanted
// after a change depends on the way out of the state: an idle wait that wraps at 63 enters the
// search with 0, a hit at 10 enters it with 1.
INSTANTIATE_TEST_SUITE_P(
    Transitions, EnemyAi,
    ::testing::Values(
        // alg 0 and values without a behaviour: nothing, not even a hit wakes them.
        AiCase{"NoneStaysAsPlaced", 0, 0, 0, N, kIdle, 500, false, 0, 0, N, kIdle},
        AiCase{"NoneIgnoresAHit", 0, 0, 0, N, kIdle, 500, true, 0, 0, N, kIdle},
        AiCase{"TenIsNone", 10, 0, 0, N, kIdle, 500, true, 0, 0, N, kIdle},
        AiCase{"NegativeIsNone", -1, 0, 0, N, kIdle, 500, true, 0, 0, N, kIdle},
        // Hunters, alg 1..7.
        AiCase{"HunterStartsStandingIdle", 1, 0, 0, N, kIdle, 500, false, 1, kAny, S, kIdle},
        AiCase{"HunterIdleCounts", 2, 1, 10, A, kUnit, kNobody, false, 1, 11, S, kIdle},
        AiCase{"HunterIdleSearchesWhenItsWaitWraps", 2, 1, 63, S, kIdle, kNobody, false, 3, 0, S,
               kIdle},
        AiCase{"HunterIdleSearchesWhenHit", 2, 1, 10, S, kIdle, 5000, true, 3, 1, S, kIdle},
        AiCase{"Hunter1EngagesWithin1024", 1, 3, 0, S, kIdle, 1024, false, 4, 0, A, kUnit},
        AiCase{"Hunter1IdlesPast1024", 1, 3, 0, S, kIdle, 1025, false, 1, 0, S, kIdle},
        AiCase{"Hunter4EngagesWithin2560", 4, 3, 0, S, kIdle, 2560, false, 4, 0, A, kUnit},
        AiCase{"Hunter4IdlesPast2560", 4, 3, 0, S, kIdle, 2561, false, 1, 0, S, kIdle},
        AiCase{"Hunter7EngagesWithin4096", 7, 3, 0, S, kIdle, 4096, false, 4, 0, A, kUnit},
        AiCase{"Hunter7IdlesPast4096", 7, 3, 0, S, kIdle, 4097, false, 1, 0, S, kIdle},
        AiCase{"HunterIdlesWithNobodyOnTheField", 7, 3, 0, S, kIdle, kNobody, false, 1, 0, S,
               kIdle},
        AiCase{"HunterEngageCounts", 3, 4, 10, A, kUnit, 1000, false, 4, 11, A, kUnit},
        AiCase{"HunterGivesUpAfter300Frames", 3, 4, 300, A, kUnit, 1000, false, 3, 0, A, kUnit},
        AiCase{"HunterSearchesOnceItsOrderIsDone", 3, 4, 10, A, kIdle, 1000, false, 3, 0, A, kIdle},
        AiCase{"HunterStateTwoDoesNothing", 3, 2, 7, S, kIdle, 500, false, 2, 7, S, kIdle},
        AiCase{"HunterStateFiveDoesNothing", 3, 5, 7, A, kIdle, 500, false, 5, 7, A, kIdle},
        AiCase{"HunterDeadStateStands", 3, 6, 7, A, kIdle, 500, false, 6, 7, S, kIdle},
        // Roamers, alg 8 and 9.
        AiCase{"RoamerStartsStandingIdle", 8, 0, 0, N, kIdle, 500, false, 1, kAny, S, kIdle},
        AiCase{"RoamerIdleSearchesWhenHit", 9, 1, 10, S, kIdle, 5000, true, 3, 1, S, kIdle},
        AiCase{"RoamerFightsWithin1280", 8, 3, 0, S, kIdle, 1280, false, 4, 0, A, kUnit},
        AiCase{"RoamerWalksOnPast1280", 8, 3, 0, S, kIdle, 1281, false, 2, 0, A, kWalk},
        AiCase{"RoamerWalksOnWithNobodyOnTheField", 8, 3, 0, S, kIdle, kNobody, false, 2, 0, A,
               kWalk},
        AiCase{"BlindRoamerWalksOnBesideAUnit", 9, 3, 0, S, kIdle, 100, false, 2, 0, A, kWalk},
        AiCase{"RoamerWalkCounts", 8, 2, 10, A, kWalk, kNobody, false, 2, 11, A, kWalk},
        AiCase{"RoamerSearchesOnArrival", 8, 2, 10, A, kIdle, kNobody, false, 3, 1, A, kIdle},
        AiCase{"RoamerGivesUpAWalkAfter300Frames", 9, 2, 300, A, kWalk, kNobody, false, 3, 0, A,
               kWalk},
        AiCase{"RoamerEngageGivesUpAfter300Frames", 8, 4, 300, A, kUnit, 1000, false, 3, 0, A,
               kUnit},
        AiCase{"RoamerStateFiveDoesNothing", 8, 5, 7, S, kIdle, 500, false, 5, 7, S, kIdle},
        AiCase{"RoamerDeadStateStands", 9, 6, 7, A, kIdle, 500, false, 6, 7, S, kIdle}),
    [](const auto& p) { return std::string(p.param.name); });

// Works on a bare record, with no field or task. The counter starts at 40 so that the 0 afterwards
// shows it was cleared by the change of state.
TEST(ChrSetAiMode, ADeadCharacterEntersTheDeadStateWhateverIsAsked) {
    Chr c{};
    c.ai_c = 40;
    c.mode = CHR_MODE_ACTIVE;
    ChrSetAiMode(c, CHR_AI_SEARCH);
    EXPECT_EQ(c.ai_m, CHR_AI_SEARCH);
    EXPECT_EQ(c.ai_c, 0);
    c.mode = CHR_MODE_DEAD;
    // The first call left the counter at 0, so it is raised again to show that the forced dead
    // state clears it too.
    c.ai_c = 9;
    ChrSetAiMode(c, CHR_AI_ENGAGE);
    EXPECT_EQ(c.ai_m, CHR_AI_DEAD);
    EXPECT_EQ(c.ai_c, 0);
}

// A fixture of its own for the plain tests, since EnemyAi takes its parameter from the table and a
// TEST_F has none to give.
class EnemyAiRun : public EnemyField {};

TEST_F(EnemyAiRun, AHunterFirstSearchesWithinItsIdleWaitThenEveryWait) {
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 1);
    StartEnemy(kFoe);
    Frame();
    ASSERT_EQ(e.ai_m, CHR_AI_IDLE);
    // If the first frame leaves ai_c at 20, the first search comes 64 - 20 = 44 frames later: 43
    // frames still idle, then one more that switches.
    const int32_t first = kEnemyIdleFrames - e.ai_c; // frames to its first search
    ASSERT_GE(first, 1);
    ASSERT_LE(first, kEnemyIdleFrames);
    Frame(first - 1);
    EXPECT_EQ(e.ai_m, CHR_AI_IDLE);
    Frame();
    EXPECT_EQ(e.ai_m, CHR_AI_SEARCH);
    // A search lasts one frame and returns to idle with the counter at 0, so from here the wait is
    // a full one: 63 idle frames and the switch on the 64th.
    Frame();
    EXPECT_EQ(e.ai_m, CHR_AI_IDLE) << "nobody near";
    Frame(kEnemyIdleFrames - 1);
    EXPECT_EQ(e.ai_m, CHR_AI_IDLE);
    Frame();
    EXPECT_EQ(e.ai_m, CHR_AI_SEARCH) << "after 64 idle frames";
}

// Slot 0 holds the wait skill and slot 1 the default skill from PlaceEnemy. The exact set demands
// both that slots 1 and 3 are each drawn at some seed and that a slot with 0 or the wait skill is
// not.
TEST_F(EnemyAiRun, ASearchPicksOnlySlotsHoldingASkillOtherThanWait) {
    std::set<int32_t> picked;
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        g_rand_seed = seed;
        // Placed anew for every seed, so that the engagement and the slot chosen by the last one
        // do not carry over.
        Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 2);
        e.skill[2] = 0;
        e.skill[3] = kSklFireBall;
        e.skill[4] = kSklWait;
        e.ai_m = CHR_AI_SEARCH;
        Place(kHero, TEAM_PLAYER, kStartX + 500, kStartZ);
        EnemyAiHunt(e, kFoe);
        ASSERT_EQ(e.ai_m, CHR_AI_ENGAGE);
        picked.insert(e.cr_skl);
    }
    EXPECT_EQ(picked, (std::set<int32_t>{1, 3}));
}

// The heal sits in every slot from 1 up, so whichever one the search draws is aimed at its own
// side. The hunter itself is an enemy at distance 0 and would win any nearest search that did not
// leave it out.
TEST_F(EnemyAiRun, AHunterHoldingASkillForItsSideEngagesTheNearestEnemyButItself) {
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 2, kSklHeal);
    for (int32_t s = 2; s < kChrSkillSlots; ++s) e.skill[s] = kSklHeal;
    StartEnemy(kFoe);
    Place(kHero, TEAM_PLAYER, kStartX + 300, kStartZ);
    // At 1400 this ally is inside the radius but much farther than the player's unit at 300, so
    // picking it shows that the side decides before the distance. It has no task and stays where
    // it is put.
    PlaceEnemy(kOther, kStartX - 1400, kStartZ, 0);
    e.ai_m = CHR_AI_SEARCH;
    Frame();
    EXPECT_EQ(e.ai_m, CHR_AI_ENGAGE);
    EXPECT_EQ(e.id1, kOther) << "the heal goes to its own side";
    // The first frame may have brought the hunter a step of 5 closer, which still leaves about
    // 1595.
    chr_game[kOther].x = kStartX - 1600; // now outside its radius of 1536
    e.ai_m = CHR_AI_SEARCH;
    Frame();
    EXPECT_EQ(e.ai_m, CHR_AI_IDLE) << "no ally near, though a foe is";
}

TEST_F(EnemyAiRun, ARoamerHoldingASkillForItsSideKeepsItAndFightsAPlayerUnit) {
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 8, kSklHeal);
    // Every other slot gets a sword, so a roamer that drew a new skill as a hunter does would show
    // another slot in cr_skl.
    for (int32_t s = 0; s < kChrSkillSlots; ++s) e.skill[s] = kSklSword;
    e.skill[1] = kSklHeal;
    e.ai_m = CHR_AI_SEARCH;
    Place(kHero, TEAM_PLAYER, kStartX + 300, kStartZ);
    EnemyAiRoam(e, kFoe);
    EXPECT_EQ(e.cr_skl, 1);
    EXPECT_EQ(e.id1, kHero);
    EXPECT_EQ(e.tmode, TMODE_UNIT);
}

TEST_F(EnemyAiRun, ARoamingWalkLeads240FramesOfTheStepAwayInARandomDirection) {
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 8);
    std::set<std::pair<int32_t, int32_t>> points;
    for (int i = 0; i < 8; ++i) {
        // Put back to searching on every pass, because a record already in the roam state would go
        // on with its walk and choose no new point. No frame runs, so each distance is measured
        // from the same spot.
        e.ai_m = CHR_AI_SEARCH;
        EnemyAiRoam(e, kFoe);
        ASSERT_EQ(e.ai_m, CHR_AI_ROAM);
        const int32_t d = ChrDistanceTo(e, e.x1, e.z1);
        // 240 frames at speed 5 make 1200; the 2 allows for rounding of the direction's two
        // components.
        EXPECT_NEAR(d, kEnemyRoamWalkFrames * e.speed, 2);
        points.insert({e.x1, e.z1});
    }
    // One chance repeat among the eight directions is tolerated.
    EXPECT_GE(points.size(), 7u);
}

TEST_F(EnemyAiRun, ARoamerWalksToItsPointAndThenSetsOffAgain) {
    // Opens a band 30 rows to either side across the whole width of the map, so that most walks
    // can run their full length.
    Paint(0, g_map_cols - 1, RowOf(kStartZ) - 30, RowOf(kStartZ) + 30, kOpenTile);
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 8);
    StartEnemy(kFoe);
    int walks = 0;
    int32_t last_ai_m = e.ai_m;
    for (int f = 0; f < 2000; ++f) {
        Frame();
        // Counts entries into the roam state, not frames spent in it. Two walks in a row are told
        // apart because a search lies between them.
        if (e.ai_m == CHR_AI_ROAM && last_ai_m != CHR_AI_ROAM) ++walks;
        last_ai_m = e.ai_m;
        ASSERT_LE(std::abs(e.x - kStartX) + std::abs(e.z - kStartZ), 40 * kFieldCellSize);
    }
    // Even if every walk ran into the 300-frame limit, 2000 frames less the first idle wait of at
    // most 64 would hold six.
    EXPECT_GE(walks, 5) << "each walk of 1200 takes 240 frames, or ends at 300 against a wall";
    EXPECT_NE(e.x, kStartX);
}

// A hit on the blind roamer every 50 frames by a unit standing beside it.
TEST_F(EnemyAiRun, ABlindRoamerNeverEngagesNotEvenWhenHit) {
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 9);
    // The 60 hits of one point each would kill an enemy of 30 points halfway through, and the rest
    // of the run would test a dead one.
    e.max_hp = e.hp = 1000 * kOne;
    StartEnemy(kFoe);
    Chr& h = Place(kHero, TEAM_PLAYER, kStartX + 200, kStartZ);
    for (int f = 0; f < 3000; ++f) {
        if (f % 50 == 0) {
            e.dmg = kOne;
            e.dmg_id = kHero;
        }
        // The unit is moved along before each frame, so it stands 200 away when the behaviour
        // looks, well inside the 1280 at which alg 8 would fight.
        h.x = e.x + 200;
        h.z = e.z;
        Frame();
        ASSERT_NE(e.ai_m, CHR_AI_ENGAGE) << "frame " << f;
        ASSERT_NE(e.tmode, TMODE_UNIT) << "frame " << f;
    }
}

TEST_F(EnemyAiRun, AnEnemyWithNoBehaviourNeverMovesOrActsWhenHit) {
    Chr& e = PlaceEnemy(kFoe, kStartX, kStartZ, 0);
    StartEnemy(kFoe);
    Place(kHero, TEAM_PLAYER, kStartX + 100, kStartZ);
    for (int f = 0; f < 600; ++f) {
        if (f % 100 == 0) {
            e.dmg = kOne;
            e.dmg_id = kHero;
        }
        Frame();
        ASSERT_EQ(e.x, kStartX);
        ASSERT_EQ(e.z, kStartZ);
        ASSERT_EQ(e.mode, CHR_MODE_NONE);
        ASSERT_EQ(e.ai_m, CHR_AI_START);
        // A skill use sets the cool-down, so a counter that stays at 0 shows there was none.
        ASSERT_EQ(e.cool, 0) << "never uses a skill";
    }
    // Hits land at frames 0, 100 and so on to 500, taking 6 of the 30 points.
    EXPECT_EQ(e.hp, 24 * kOne) << "six hits taken";
}

} // namespace
