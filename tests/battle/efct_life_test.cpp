// Every particle and flash effect: how long it lives, that it draws in every
// frame of its life and ends by itself, that an end request from outside
// lets it draw once more, that it touches no character and gives its arena
// block back, and that with no room in the arena it ends without drawing;
// and the effects the spawner starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/camp_fire.h"
#include "battle/efct_attack.h"
#include "battle/efct_debris.h"
#include "battle/efct_exp_ring.h"
#include "battle/efct_explosion.h"
#include "battle/efct_flash.h"
#include "battle/efct_healing.h"
#include "battle/efct_spawn.h"
#include "battle/line_explosion.h"
#include "battle/point_explosion.h"
#include "engine/mem.h"
#include "tests/battle/efct_fixture.h"
#include "world/time.h"

namespace {

using namespace efct_fixture;

constexpr int kHealed = 5, kAttacker = 6, kTarget = 7;

template <class Work> const Prim* PrimOf(Gtsk* t) { return &TaskWork<Work>(t)->prim.head; }

struct LifeCase {
    const char* name;
    TaskFn init;
    uint16_t kind;
    std::vector<Word> words;
    int life; // frames drawn, the last one asking to end
    const Prim* (*prim)(Gtsk*);
};

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Word> kAt = {{5, kAtX}, {6, -8}, {7, kAtZ}};

std::vector<Word> Ring(int32_t frames) {
    return {{5, kAtX}, {7, kAtZ}, {13, 1536}, {14, 384}, {16, frames}, {18, 0}, {19, 1}};
}

const std::vector<LifeCase> kLifeCases = {
    {"Explosion", EfctExplosionInit, TASK_EFCT_EXPLOSION, kAt, 64, PrimOf<EfctExplosionWork>},
    {"RingOf32Frames", EfctExpRingInit, TASK_EFCT_EXP_RING, Ring(32), 8 + 32,
     PrimOf<EfctExpRingWork>},
    {"RingOf114Frames", EfctExpRingInit, TASK_EFCT_EXP_RING, Ring(114), 8 + 114,
     PrimOf<EfctExpRingWork>},
    // A duration of 0 would divide by zero: it runs as 1.
    {"RingOfNoFramesRunsAsOne", EfctExpRingInit, TASK_EFCT_EXP_RING, Ring(0), 8 + 1,
     PrimOf<EfctExpRingWork>},
    {"RingOfNegativeFramesRunsAsOne", EfctExpRingInit, TASK_EFCT_EXP_RING, Ring(-5), 8 + 1,
     PrimOf<EfctExpRingWork>},
    {"Debris", EfctDebrisInit, TASK_EFCT_DEBRIS, kAt, 256, PrimOf<EfctDebrisWork>},
    {"Flash", EfctFlashInit, TASK_EFCT_FLASH, kAt, 61, PrimOf<EfctFlashWork>},
    {"Healing",
     EfctHealingInit,
     TASK_EFCT_HEALING,
     {{3, kHealed}, {18, 3}},
     256,
     PrimOf<EfctHealingWork>},
    {"PointExplosion",
     PointExplosionInit,
     TASK_POINT_EXPLOSION,
     {{5, kAtX}, {7, kAtZ}, {20, 0x6040f0}},
     256 + 64,
     PrimOf<PointExplosionWork>},
    {"LineExplosion", LineExplosionInit, TASK_LINE_EXPLOSION, kAt, 256 + 64,
     PrimOf<LineExplosionWork>},
    // Lit in the first frame of 05:00 it dies down at once.
    {"CampFireLitAtFive", CampFireInit, TASK_CAMP_FIRE, kAt, 1 + 64, PrimOf<CampFireWork>},
    {"Attack",
     EfctAttackInit,
     TASK_EFCT_ATTACK,
     {{2, kAttacker}, {3, kTarget}},
     68,
     PrimOf<EfctAttackWork>},
};

class EfctLife : public EfctTest, public ::testing::WithParamInterface<LifeCase> {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        Place(kHealed, TEAM_PLAYER, kAtX, kAtZ);
        Place(kAttacker, TEAM_PLAYER, kAtX, kAtZ);
        Place(kTarget, TEAM_ENEMY, kAtX + 96, kAtZ + 40);
        g_time = kCampFireEndHour;
        g_minute = 0;
        g_second = 0;
    }
    // The case's effect behind the anchor, its words written, its init run.
    Gtsk* Start() {
        const LifeCase& c = GetParam();
        Gtsk* t = TaskCreate(Anchor(), Anchor(), c.init, c.kind);
        EXPECT_NE(t, nullptr);
        for (const Word& w : c.words) t->param[w.first] = w.second;
        TaskCall(t);
        return t;
    }
};

TEST_P(EfctLife, DrawsEveryFrameOfItsLifeThenEndsByItself) {
    const LifeCase& c = GetParam();
    std::vector<Chr> before(chr_game, chr_game + kChrGameCount);
    const int blocks = MemCountUsed();
    Gtsk* t = Start();
    EXPECT_EQ(MemCountUsed(), blocks + 1) << "one work block";
    for (int frame = 1; frame <= c.life; ++frame) {
        Frame();
        ASSERT_EQ(TaskCount(c.kind), 1) << "frame " << frame;
        ASSERT_NE(QueuedDepth(c.prim(t)), -1) << "frame " << frame;
        ASSERT_EQ((t->flag & kTaskEndRequest) != 0, frame == c.life) << "frame " << frame;
    }
    Frame();
    EXPECT_EQ(TaskCount(c.kind), 0);
    EXPECT_EQ(MemCountUsed(), blocks);
    EXPECT_EQ(std::memcmp(before.data(), chr_game, sizeof(chr_game)), 0) << "no character touched";
}

TEST_P(EfctLife, AnEndRequestFromOutsideLetsItDrawOnceMore) {
    const LifeCase& c = GetParam();
    Gtsk* t = Start();
    Frame(3);
    TaskFlagChildren(Anchor(), kTaskEndRequest); // as the battle's end does
    Frame();
    ASSERT_EQ(TaskCount(c.kind), 1);
    EXPECT_NE(QueuedDepth(c.prim(t)), -1) << "drawn once more";
    Frame();
    EXPECT_EQ(TaskCount(c.kind), 0);
}

TEST_P(EfctLife, WithNoRoomInTheArenaItEndsWithoutDrawing) {
    const LifeCase& c = GetParam();
    std::vector<Chr> before(chr_game, chr_game + kChrGameCount);
    for (uint32_t size = 1u << 20; size >= kTaskWorkAlign; size /= 2)
        while (MemAlloc(size) != 0) {}
    Gtsk* t = Start();
    EXPECT_EQ(t->work, 0);
    EXPECT_EQ(t->fn, &TaskDie);
    Frame(2);
    EXPECT_EQ(TaskCount(c.kind), 0);
    EXPECT_EQ(std::memcmp(before.data(), chr_game, sizeof(chr_game)), 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, EfctLife, ::testing::ValuesIn(kLifeCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct SpawnCase {
    const char* name;
    int32_t type, value;
    uint16_t kind;
    int life;
};

void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

const std::vector<SpawnCase> kSpawnCases = {
    {"Explosion", EFCT_SPAWN_EXPLOSION, 0, TASK_EFCT_EXPLOSION, 64},
    {"RingOf32Frames", EFCT_SPAWN_EXP_RING, 48 << 16 | 32 << 8 | 1 << 4 | 3, TASK_EFCT_EXP_RING,
     8 + 32},
    {"RingPackedWithNoFramesRunsOne", EFCT_SPAWN_EXP_RING, 48 << 16, TASK_EFCT_EXP_RING, 8 + 1},
    {"PointExplosion", EFCT_SPAWN_POINT_EXPLOSION, 0x6040f0, TASK_POINT_EXPLOSION, 256 + 64},
};

class SpawnedLife : public EfctTest, public ::testing::WithParamInterface<SpawnCase> {};

// The spawner links the effect behind the anchor, where the frame runs its
// init first and its main from the next frame on.
TEST_P(SpawnedLife, ASpawnedEffectRunsItsLifeUnderTheAnchor) {
    const SpawnCase& c = GetParam();
    const Vec3 at = {kAtX, -32, kAtZ};
    Gtsk* t = EfctSpawn(c.type, c.value, &at);
    ASSERT_NE(t, nullptr);
    Frame();
    ASSERT_NE(t->work, 0);
    for (int frame = 1; frame <= c.life; ++frame) {
        Frame();
        ASSERT_EQ(TaskCount(c.kind), 1) << "frame " << frame;
        ASSERT_EQ((t->flag & kTaskEndRequest) != 0, frame == c.life) << "frame " << frame;
    }
    Frame();
    EXPECT_EQ(TaskCount(c.kind), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, SpawnedLife, ::testing::ValuesIn(kSpawnCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
