// The lives of the melee and missile skill tasks used through ChrUseSkill
// with nothing in their way: how many frames each runs before it asks to
// end, that it draws in every one of them, that it is gone the frame after
// and gives its arena block back, and how fast a missile flies. Then, for
// every kind made directly: an end request from outside, an actor that names
// no field record, and an arena with no room.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/arrow.h"
#include "battle/attack.h"
#include "battle/croud.h"
#include "battle/fire_ball.h"
#include "battle/light_ball.h"
#include "battle/nova.h"
#include "battle/shot.h"
#include "battle/sword.h"
#include "battle/thunder_ball.h"
#include "engine/mem.h"
#include "tests/battle/skl_task_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using namespace skl_task_fixture;

template <class Work> std::vector<const Prim*> Prims(Gtsk* t) {
    return {&TaskWork<Work>(t)->prim.head};
}
std::vector<const Prim*> SwordPrims(Gtsk* t) {
    SwordWork* w = TaskWork<SwordWork>(t);
    return {&w->blade_prim.head, &w->trail_prim.head};
}
std::vector<const Prim*> NoPrims(Gtsk*) { return {}; }

template <class Work> int32_t BulletZ(Gtsk* t) { return TaskWork<Work>(t)->b.z; }
int32_t ArrowZ(Gtsk* t) { return TaskWork<ArrowWork>(t)->z; }

struct LifeCase {
    const char* name;
    int32_t skill;
    uint16_t kind;
    int life; // frames until the one that asks to end, 1 being the frame after the use
    std::vector<const Prim*> (*prims)(Gtsk*);
    int32_t (*z)(Gtsk*); // a missile's z, or none
    int32_t advance;     // world units along -z per frame of flight: the step less 1
};

void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

// Frame 1 runs the init. A sword takes a first frame, its wind-up, its sweep
// (the smallest even number of frames that turns it 3072) and 31 frames of
// hold; a bullet a first frame, its flight frames and 32 frames of fade (a
// light ball 31); an arrow a first frame, 300 and 4; a cloud its duration
// and 72.
const LifeCase kLives[] = {
    {"Attack", 90, TASK_ATTACK, 1 + 1 + 32 + 1, NoPrims, nullptr, 0},
    {"SwordOfSpeed120", 5, TASK_SWORD, 1 + 1 + 8 + 26 + 31, SwordPrims, nullptr, 0},
    {"SwordOfSpeed180", 7, TASK_SWORD, 1 + 1 + 3 + 18 + 31, SwordPrims, nullptr, 0},
    {"SwordOfSpeed170", 20, TASK_SWORD, 1 + 1 + 2 + 20 + 31, SwordPrims, nullptr, 0},
    {"SwordOfSpeed110", 11, TASK_SWORD, 1 + 1 + 12 + 28 + 31, SwordPrims, nullptr, 0},
    {"Shot", 35, TASK_SHOT, 1 + 1 + 128 + 32, Prims<ShotWork>, BulletZ<ShotWork>, 7},
    {"FireBall", 28, TASK_FIRE_BALL, 1 + 1 + 256 + 32, Prims<FireBallWork>, BulletZ<FireBallWork>,
     11},
    {"QuickFireBall", 34, TASK_FIRE_BALL, 1 + 1 + 192 + 32, Prims<FireBallWork>,
     BulletZ<FireBallWork>, 9},
    {"LightBall", 29, TASK_LIGHT_BALL, 1 + 1 + 160 + 31, Prims<LightBallWork>,
     BulletZ<LightBallWork>, 9},
    {"ThunderBall", 30, TASK_THUNDER_BALL, 1 + 1 + 90 + 32, Prims<ThunderBallWork>,
     BulletZ<ThunderBallWork>, 15},
    {"Arrow", 31, TASK_ARROW, 1 + 1 + 300 + 4, Prims<ArrowWork>, ArrowZ, 9},
    {"FastArrow", 38, TASK_ARROW, 1 + 1 + 300 + 4, Prims<ArrowWork>, ArrowZ, 19},
    {"Croud", 46, TASK_CROUD, 1 + 200 + 72, Prims<CroudWork>, nullptr, 0},
};

class Lives : public SklTaskTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(Lives, RunTheirFramesDrawingThenEndByThemselves) {
    const LifeCase& c = GetParam();
    Foe().z = Actor().z + 1500; // behind the actor, out of every reach
    const int blocks = MemCountUsed();
    Gtsk* t = Use(c.skill);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->kind, c.kind);
    int32_t z = Actor().z;
    for (int frame = 1; frame <= c.life; ++frame) {
        Frame();
        ASSERT_EQ(TaskCount(c.kind), 1) << "frame " << frame;
        ASSERT_EQ((t->flag & kTaskEndRequest) != 0, frame == c.life) << "frame " << frame;
        if (frame == 1) continue; // the init
        const int32_t now = c.z != nullptr ? c.z(t) : Actor().z;
        if (now - g_field_z > -4096 && now - g_field_z < 4096) {
            for (const Prim* p : c.prims(t)) ASSERT_NE(QueuedDepth(p), -1) << "frame " << frame;
        }
        if (c.z != nullptr && frame >= 3 && frame <= 12) {
            EXPECT_EQ(z - now, c.advance) << "frame " << frame;
        }
        z = now;
    }
    Frame();
    EXPECT_EQ(TaskCount(c.kind), 0);
    TaskFlagChildren(Anchor(), kTaskEndRequest); // the effects it started
    Frame(2);
    EXPECT_EQ(MemCountUsed(), blocks);
}

INSTANTIATE_TEST_SUITE_P(Skills, Lives, ::testing::ValuesIn(kLives),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Every kind made directly ---------------------------------------------

struct KindCase {
    const char* name;
    TaskFn init;
    uint16_t kind;
    std::vector<Word> words; // beyond the actor, its target and the skill
    std::vector<const Prim*> (*prims)(Gtsk*);
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

const std::vector<KindCase> kKinds = {
    {"Attack", AttackInit, TASK_ATTACK, {}, NoPrims},
    {"Sword", SwordInit, TASK_SWORD, {{11, 120}, {16, 8}, {18, 3}}, SwordPrims},
    {"Shot", ShotInit, TASK_SHOT, {{11, 8}, {16, 128}}, Prims<ShotWork>},
    {"FireBall", FireBallInit, TASK_FIRE_BALL, {{11, 12}, {16, 256}}, Prims<FireBallWork>},
    {"LightBall", LightBallInit, TASK_LIGHT_BALL, {{11, 10}, {16, 160}}, Prims<LightBallWork>},
    {"ThunderBall",
     ThunderBallInit,
     TASK_THUNDER_BALL,
     {{11, 16}, {16, 90}},
     Prims<ThunderBallWork>},
    {"Nova", NovaInit, TASK_NOVA, {{5, kAtX}, {7, kAtZ}}, NoPrims},
    {"Arrow", ArrowInit, TASK_ARROW, {{1, 3}, {11, 13}}, Prims<ArrowWork>},
    {"Croud", CroudInit, TASK_CROUD, {{13, 768}, {16, 200}}, Prims<CroudWork>},
};

class Kinds : public SklTaskTest, public ::testing::WithParamInterface<KindCase> {
  protected:
    Gtsk* Start(int32_t actor) {
        const KindCase& c = GetParam();
        std::vector<Word> words = c.words;
        words.insert(words.end(), {{2, actor}, {3, kFoe}, {4, 1}});
        Gtsk* t = TaskCreate(Anchor(), Anchor(), c.init, c.kind);
        EXPECT_NE(t, nullptr);
        for (const Word& w : words) t->param[w.first] = w.second;
        TaskCall(t);
        return t;
    }
};

TEST_P(Kinds, AnEndRequestFromOutsideLetsItDrawOnceMore) {
    const KindCase& c = GetParam();
    Gtsk* t = Start(kActor);
    Frame(3);
    TaskFlagChildren(Anchor(), kTaskEndRequest); // as the battle's end does
    Frame();
    ASSERT_EQ(TaskCount(c.kind), 1);
    for (const Prim* p : c.prims(t)) EXPECT_NE(QueuedDepth(p), -1) << "drawn once more";
    Frame();
    EXPECT_EQ(TaskCount(c.kind), 0);
}

TEST_P(Kinds, AnActorNamingNoFieldRecordEndsItAtOnce) {
    const KindCase& c = GetParam();
    for (int32_t actor : {-1, kChrGameCount, kChrNone}) {
        const int blocks = MemCountUsed();
        Gtsk* t = Start(actor);
        EXPECT_EQ(t->work, 0) << actor;
        EXPECT_EQ(t->fn, &TaskDie) << actor;
        Frame();
        EXPECT_EQ(TaskCount(c.kind), 0) << actor;
        EXPECT_EQ(MemCountUsed(), blocks);
    }
}

TEST_P(Kinds, WithNoRoomInTheArenaItEndsWithoutDrawing) {
    const KindCase& c = GetParam();
    for (uint32_t size = 1u << 20; size >= kTaskWorkAlign; size /= 2)
        while (MemAlloc(size) != 0) {}
    Gtsk* t = Start(kActor);
    EXPECT_EQ(t->work, 0);
    EXPECT_EQ(t->fn, &TaskDie);
    Frame(2);
    EXPECT_EQ(TaskCount(c.kind), 0);
    EXPECT_EQ(Foe().dmg, 0);
}

INSTANTIATE_TEST_SUITE_P(All, Kinds, ::testing::ValuesIn(kKinds),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
