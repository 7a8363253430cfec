// The effect spawner: which task each type creates, behind and under the
// anchor, the parameter words it fills (the shock ring's unpacked from the
// value), the coin sprays, and a full pool or a missing task kind creating
// nothing and changing nothing.
#include "battle/efct_spawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "battle/arrow.h"
#include "battle/attack.h"
#include "battle/battle_task_tbl.h"
#include "battle/camp_fire.h"
#include "battle/croud.h"
#include "battle/efct_attack.h"
#include "battle/efct_debris.h"
#include "battle/efct_exp_ring.h"
#include "battle/efct_explosion.h"
#include "battle/efct_flash.h"
#include "battle/efct_healing.h"
#include "battle/efct_rings.h"
#include "battle/efct_spark.h"
#include "battle/fire_ball.h"
#include "battle/item.h"
#include "battle/light_ball.h"
#include "battle/line_explosion.h"
#include "battle/nova.h"
#include "battle/object00.h"
#include "battle/point_explosion.h"
#include "battle/shot.h"
#include "battle/sword.h"
#include "battle/thunder_ball.h"
#include "engine/mem.h"
#include "engine/task.h"
#include "tests/support/task_pool.h"
#include "world/chr.h"

namespace {

// Calls EfctSpawn on a small task list made by hand and reads the new records without running
// them, so the checks see what the spawner itself wrote. The list is root, other, anchor and a
// TASK_TIME task, and new effects have to land between the last two. SetUp fills the parameter
// words of the free records with kSentinel, which tells a word the spawner left alone from one it
// set. Used counts the records taken, for calls that may create nothing, and Behind collects the
// tasks that a call made.
constexpr int32_t kSentinel = 0x5a5a5a5a;
// The three coordinates differ, so a swapped axis shows up in the parameter words.
constexpr Vec3 kAt = {700, -30, -9000};

// Does nothing: the tasks given this function only have to take a record and a place in the list.
void Idle(Gtsk*) {}

class EfctSpawnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = TestStartTaskPool();
        // TaskCreate takes the task to link behind, then the parent. With other in between, the
        // anchor is not the first task after root, so an effect linked at the head of the list
        // would fail the prev checks.
        other = TaskCreate(root, root, Idle, TASK_FIELD);
        anchor = TaskCreate(other, root, Object00Init, TASK_OBJECT00);
        // The anchor's init is called by hand because these tests never step the run list.
        TaskCall(anchor);
        TaskCreate(anchor, root, Idle, TASK_TIME); // something already behind the anchor
        // Creation does not clear the parameter words: mark every free record's.
        for (Gtsk& t : gtsk_pool)
            if (t.used == 0) std::fill(std::begin(t.param), std::end(t.param), kSentinel);
    }
    // Sums the used fields, which are 0 in a free record. The fixture's own tasks are in the sum,
    // so only a comparison of two calls means anything.
    static int Used() {
        int n = 0;
        for (const Gtsk& t : gtsk_pool) n += t.used;
        return n;
    }
    // The tasks right behind the anchor, newest first, up to the first of another kind.
    std::vector<Gtsk*> Behind(uint16_t kind) const {
        // Each new task goes in directly behind the anchor and pushes the earlier ones back. The
        // TASK_TIME task from SetUp ends the walk, so older tasks are not taken for new ones.
        std::vector<Gtsk*> made;
        for (Gtsk* t = anchor->next; t != nullptr && t->kind == kind; t = t->next)
            made.push_back(t);
        return made;
    }
    Gtsk* root = nullptr;
    Gtsk* other = nullptr;
    Gtsk* anchor = nullptr;
};

struct SparkCase {
    const char* name;
    int32_t type;
    uint16_t kind;
    bool at_point;
};

void PrintTo(const SparkCase& c, std::ostream* os) { *os << c.name; }

class SpawnSparks : public EfctSpawnTest, public ::testing::WithParamInterface<SparkCase> {};

TEST_P(SpawnSparks, AtAPointOrOnTheUnitNamedByTheValue) {
    const SparkCase& c = GetParam();
    // Both forms pass 37. With a point the value has to be dropped and param[2] set to kChrNone,
    // so that the effect is not tied to unit 37; without one, 37 is the unit.
    Gtsk* t = EfctSpawn(c.type, 37, c.at_point ? &kAt : nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, c.kind);
    EXPECT_EQ(t->prev, anchor);
    EXPECT_EQ(t->parent, anchor);
    EXPECT_EQ(t->fn, BattleTaskInit(c.kind)) << "its init runs in the run list";
    if (c.at_point) {
        EXPECT_EQ(t->param[2], kChrNone);
        EXPECT_EQ(t->param[5], kAt.x);
        EXPECT_EQ(t->param[6], kAt.y);
        EXPECT_EQ(t->param[7], kAt.z);
    } else {
        EXPECT_EQ(t->param[2], 37);
        EXPECT_EQ(t->param[5], kSentinel) << "no point is written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, SpawnSparks,
    ::testing::Values(SparkCase{"BurstAtAPoint", EFCT_SPAWN_BURST, TASK_EFCT00, true},
                      SparkCase{"BurstOnAUnit", EFCT_SPAWN_BURST, TASK_EFCT00, false},
                      SparkCase{"ColumnAtAPoint", EFCT_SPAWN_COLUMN, TASK_EFCT01, true},
                      SparkCase{"ColumnOnAUnit", EFCT_SPAWN_COLUMN, TASK_EFCT01, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EfctSpawnTest, TheRingAndThePortalReadNeitherValueNorPoint) {
    for (const auto& [type, kind] : {std::pair{EFCT_SPAWN_RING, TASK_EFCT_RING},
                                     std::pair{EFCT_SPAWN_PORTAL, TASK_EFCT_PORTAL}}) {
        Gtsk* t = EfctSpawn(type, 99, &kAt);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind, kind);
        EXPECT_EQ(t->parent, anchor);
        // Every word still holds the sentinel, so neither the 99 nor the point was stored
        // anywhere.
        for (int32_t p : t->param) EXPECT_EQ(p, kSentinel);
    }
}

// Directions are angles with 4096 to the full turn, and n coins are spaced 4096 / n apart. A
// single coin has speed 0 and two or more have speed 2.
struct CoinCase {
    const char* name;
    int32_t n;
    std::vector<int32_t> directions; // in the order the coins are made
    int32_t speed;
};

void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class SpawnCoins : public EfctSpawnTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(SpawnCoins, SprayAtEqualAnglesOrDropOneStraightDown) {
    const CoinCase& c = GetParam();
    Gtsk* last = EfctSpawn(EFCT_SPAWN_COINS, c.n, &kAt);
    const std::vector<Gtsk*> coins = Behind(TASK_ITEM); // newest first
    ASSERT_EQ(coins.size(), c.directions.size());
    EXPECT_EQ(last, coins.front()) << "the last coin is returned";
    for (size_t i = 0; i < coins.size(); ++i) {
        // Behind lists the newest coin first while c.directions is in order of creation, so the
        // index runs backwards: with three coins, i = 0 reads coins[2], the first one made.
        const Gtsk* t = coins[coins.size() - 1 - i];
        EXPECT_EQ(t->parent, anchor);
        EXPECT_EQ(t->param[1], ITEM_COIN);
        EXPECT_EQ(t->param[5], kAt.x);
        EXPECT_EQ(t->param[7], kAt.z);
        EXPECT_EQ(t->param[15], c.directions[i]) << "coin " << i;
        EXPECT_EQ(t->param[19], c.speed);
        EXPECT_EQ(t->param[6], kSentinel) << "a coin starts on the ground whatever y says";
    }
}

// Steps(16, 256) gives 0, 256, 512 and so on up to 3840, one step short of the full turn.
std::vector<int32_t> Steps(int n, int32_t step) {
    std::vector<int32_t> d;
    for (int i = 0; i < n; ++i) d.push_back(i * step);
    return d;
}

// A count of 0 or below is raised to 1, so there is always a coin to return while the pool has
// room. For three coins the step is 4096 / 3 = 1365, and its multiples 0, 1365 and 2730 leave a
// last gap of 1366.
INSTANTIATE_TEST_SUITE_P(Counts, SpawnCoins,
                         ::testing::Values(CoinCase{"NoneStillDropsOne", 0, {0}, 0},
                                           CoinCase{"OneDropsStraightDown", 1, {0}, 0},
                                           CoinCase{"ANegativeCountDropsOne", -4, {0}, 0},
                                           CoinCase{"TwoFlyApart", 2, {0, 2048}, 2},
                                           CoinCase{
                                               "ThreeTakeTruncatedThirds", 3, {0, 1365, 2730}, 2},
                                           CoinCase{"SixteenAt256Steps", 16, Steps(16, 256), 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EfctSpawnTest, TheExplosionStartsAtThePointAndReadsNoValue) {
    Gtsk* t = EfctSpawn(EFCT_SPAWN_EXPLOSION, 0x123456, &kAt);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, TASK_EFCT_EXPLOSION);
    EXPECT_EQ(t->prev, anchor);
    EXPECT_EQ(t->parent, anchor);
    EXPECT_EQ(t->fn, &EfctExplosionInit);
    EXPECT_EQ(t->param[5], kAt.x);
    EXPECT_EQ(t->param[6], kAt.y);
    EXPECT_EQ(t->param[7], kAt.z);
    // The value must not turn up in a later word either, so all of them are checked up to the end
    // of the array.
    for (int i = 8; i < kTaskParamCount; ++i) EXPECT_EQ(t->param[i], kSentinel) << i;
}

// The value packs four fields: the colour in bits 0 to 3, the tumble flag in bit 4, the frames in
// bits 8 to 15 and the radius, in units of 32, in bits 16 to 23. For example 16 << 16 | 90 << 8 |
// 1 << 4 | 2 gives radius 512, 90 frames, tumbling, colour 2.
struct RingCase {
    const char* name;
    int32_t value;
    int32_t r_max, frames, color, tumble; // param[13], [16], [18], [19]
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class SpawnExpRing : public EfctSpawnTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(SpawnExpRing, UnpacksTheValueIntoTheRingsWords) {
    const RingCase& c = GetParam();
    Gtsk* t = EfctSpawn(EFCT_SPAWN_EXP_RING, c.value, &kAt);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, TASK_EFCT_EXP_RING);
    EXPECT_EQ(t->parent, anchor);
    EXPECT_EQ(t->fn, &EfctExpRingInit);
    EXPECT_EQ(t->param[5], kAt.x);
    EXPECT_EQ(t->param[7], kAt.z);
    EXPECT_EQ(t->param[13], c.r_max);
    EXPECT_EQ(t->param[14], kEfctExpRingWidth);
    // A packed 0 is passed on as 0; it is the ring, not the spawner, that runs it as one frame.
    EXPECT_EQ(t->param[16], c.frames);
    EXPECT_EQ(t->param[18], c.color);
    EXPECT_EQ(t->param[19], c.tumble);
}

// 0x7fffff5f also sets bits outside the fields. Its low byte 0x5f gives colour 15 and, from bit 4
// alone, tumble 1 and not 5; the top byte 0x7f must not leak into the radius, which stays at 255 *
// 32 = 8160. The two cases made with EfctExpRingValue check that packing and unpacking agree: 1024
// is stored as 32 and comes back as 1024.
INSTANTIATE_TEST_SUITE_P(
    Values, SpawnExpRing,
    ::testing::Values(RingCase{"BlueFlat", 48 << 16 | 32 << 8 | 0, 1536, 32, 0, 0},
                      RingCase{"RedTumbling", 16 << 16 | 90 << 8 | 1 << 4 | 2, 512, 90, 2, 1},
                      RingCase{"AllBitsOfEachField", 0x7fffff5f, 255 * 32, 255, 15, 1},
                      RingCase{"NoFrames", 48 << 16, 1536, 0, 0, 0},
                      RingCase{"PackedBlue", EfctExpRingValue(0, false, 48, 1024), 1024, 48, 0, 0},
                      RingCase{"PackedTumbling", EfctExpRingValue(15, true, 255, 8160), 8160, 255,
                               15, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EfctSpawnTest, ThePointExplosionTakesTheValuesColourBytes) {
    Gtsk* t = EfctSpawn(EFCT_SPAWN_POINT_EXPLOSION, 0x7f6040f0, &kAt);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, TASK_POINT_EXPLOSION);
    EXPECT_EQ(t->parent, anchor);
    EXPECT_EQ(t->fn, &PointExplosionInit);
    EXPECT_EQ(t->param[5], kAt.x);
    EXPECT_EQ(t->param[7], kAt.z);
    // Only the low three bytes are compared, so the test leaves open whether the top byte 0x7f is
    // kept.
    EXPECT_EQ(t->param[20] & 0xffffff, 0x6040f0);
}

TEST_F(EfctSpawnTest, TypesWithoutATaskInThisBuildCreateNothing) {
    const int used = Used();
    // The unused types, and the positional types without a point, create nothing.
    for (int32_t type : std::initializer_list<int32_t>{6, 7, 9, 12, 15, 17, 100, -1}) {
        EXPECT_EQ(EfctSpawn(type, 0x123456, &kAt), nullptr) << "type " << type;
        EXPECT_EQ(EfctSpawn(type, 0x123456, nullptr), nullptr) << "type " << type;
    }
    // For these types the value cannot stand in for the missing point as it does for the sparks,
    // where it names a unit. Even a request for 5 coins makes none.
    for (int32_t type :
         std::initializer_list<int32_t>{EFCT_SPAWN_EXPLOSION, EFCT_SPAWN_EXP_RING,
                                        EFCT_SPAWN_POINT_EXPLOSION, EFCT_SPAWN_COINS})
        EXPECT_EQ(EfctSpawn(type, 5, nullptr), nullptr) << "type " << type;
    EXPECT_EQ(Used(), used);
}

TEST_F(EfctSpawnTest, TheTaskTableHoldsTheKindsThatStand) {
    // The spawned tasks get their init from this table, so a wrong row would start one effect
    // under the kind of another.
    const std::initializer_list<std::pair<uint16_t, TaskFn>> rows = {
        {TASK_EFCT00, Efct00Init},
        {TASK_EFCT01, Efct01Init},
        {TASK_EFCT_RING, EfctRingInit},
        {TASK_EFCT_PORTAL, EfctPortalInit},
        {TASK_ITEM, ItemInit},
        {TASK_EFCT_EXPLOSION, EfctExplosionInit},
        {TASK_EFCT_EXP_RING, EfctExpRingInit},
        {TASK_EFCT_HEALING, EfctHealingInit},
        {TASK_POINT_EXPLOSION, PointExplosionInit},
        {TASK_CAMP_FIRE, CampFireInit},
        {TASK_EFCT_ATTACK, EfctAttackInit},
        {TASK_LINE_EXPLOSION, LineExplosionInit},
        {TASK_EFCT_DEBRIS, EfctDebrisInit},
        {TASK_EFCT_FLASH, EfctFlashInit},
        {TASK_ATTACK, AttackInit},
        {TASK_SWORD, SwordInit},
        {TASK_SHOT, ShotInit},
        {TASK_FIRE_BALL, FireBallInit},
        {TASK_LIGHT_BALL, LightBallInit},
        {TASK_THUNDER_BALL, ThunderBallInit},
        {TASK_NOVA, NovaInit},
        {TASK_ARROW, ArrowInit},
        {TASK_CROUD, CroudInit},
    };
    for (const auto& [kind, init] : rows) EXPECT_EQ(BattleTaskInit(kind), init) << "kind " << kind;
    // TASK_OBJECT00 and TASK_FIELD are real kinds without a row; SetUp hands their functions to
    // TaskCreate directly. 0 and 0xffff try both ends of the uint16_t range.
    for (uint16_t kind : std::initializer_list<uint16_t>{TASK_OBJECT00, TASK_FIELD, 0, 0xffff})
        EXPECT_EQ(BattleTaskInit(kind), nullptr) << "kind " << kind;
}

TEST_F(EfctSpawnTest, WithoutAnAnchorNothingIsCreated) {
    TaskKill(anchor);
    // Counted after the kill, so the anchor's own freed record does not blur the comparison.
    const int used = Used();
    EXPECT_EQ(EfctSpawn(EFCT_SPAWN_RING, 0, nullptr), nullptr);
    EXPECT_EQ(EfctSpawn(EFCT_SPAWN_COINS, 4, &kAt), nullptr);
    EXPECT_EQ(Used(), used);
}

TEST_F(EfctSpawnTest, AFullPoolMakesNoCoinAndANearlyFullOneAsManyAsFit) {
    // The filler is linked behind other and so in front of the anchor, which leaves the place
    // directly behind the anchor as it was for Behind. The loop ends when TaskCreate returns null,
    // that is when no record is free.
    std::vector<Gtsk*> fill;
    while (Gtsk* t = TaskCreate(other, other, Idle, TASK_TREE)) fill.push_back(t);
    // Taken once the pool is full, so that the loop further down can compare each record with its
    // state before the failed calls.
    const std::array<Gtsk, kTaskPoolSize> before = [] {
        std::array<Gtsk, kTaskPoolSize> copy;
        for (int i = 0; i < kTaskPoolSize; ++i) copy[static_cast<size_t>(i)] = gtsk_pool[i];
        return copy;
    }();
    for (int32_t type :
         std::initializer_list<int32_t>{EFCT_SPAWN_COINS, EFCT_SPAWN_BURST, EFCT_SPAWN_EXPLOSION,
                                        EFCT_SPAWN_EXP_RING, EFCT_SPAWN_POINT_EXPLOSION})
        EXPECT_EQ(EfctSpawn(type, 1, &kAt), nullptr) << "type " << type;
    for (int i = 0; i < kTaskPoolSize; ++i) {
        const Gtsk& a = before[static_cast<size_t>(i)];
        const Gtsk& b = gtsk_pool[i];
        // A failed call must leave the list links as they were too, not just the number of used
        // records. The parameter words are not part of the comparison.
        ASSERT_TRUE(a.used == b.used && a.next == b.next && a.prev == b.prev && a.fn == b.fn)
            << "record " << i << " changed";
    }

    // Frees exactly two records, so of the five coins asked for only the first two can be made.
    TaskKill(fill[0]);
    TaskKill(fill[1]);
    Gtsk* last = EfctSpawn(EFCT_SPAWN_COINS, 5, &kAt);
    const std::vector<Gtsk*> coins = Behind(TASK_ITEM);
    ASSERT_EQ(coins.size(), 2u) << "two coins fit, the rest are not made";
    // The call returns the last coin that was made, not the null of the creation that failed after
    // it.
    EXPECT_EQ(last, coins.front());
    EXPECT_EQ(coins[1]->param[15], 0);
    // The spacing follows the count asked for and not the count that fits: 4096 / 5 = 819, where
    // two coins by themselves would be 2048 apart.
    EXPECT_EQ(coins[0]->param[15], 4096 / 5);
}

} // namespace
