// The healing spring: whom it heals (the player's living units within 512 of
// its centre along both axes), how often and by how much, never past max_hp;
// its rain of drops; how it is drawn; and its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/heal_spring.h"
#include "tests/battle/efct_fixture.h"

namespace {

using namespace efct_fixture;

constexpr int32_t kLife = kHealSpringRain + kHealSpringTail;

class HealSpringTest : public EfctTest {
  protected:
    // Params 5 and 7 carry the centre's x and z, the point from which the cases below measure
    // their distances.
    Gtsk* Spring() { return Make(HealSpringInit, TASK_HEAL_SPRING, {{5, kAtX}, {7, kAtZ}}); }
    static const HealSpringWork& W(Gtsk* t) { return *TaskWork<HealSpringWork>(t); }
};

TEST_F(HealSpringTest, HealsEveryEighthFrameOfItsRainAndTailFortyTimesAndEnds) {
    Chr& u = Place(5, TEAM_PLAYER, kAtX + 100, kAtZ - 300);
    u.hp = 4096 + 1;
    // The limit lies far above the starting hp, so none of the heals is cut short and each rise
    // must equal the full gain.
    u.max_hp = 1000 * 4096;
    Gtsk* t = Spring();
    // The id is kept because the pool slot is looked up after the task has ended.
    const int32_t id = t->id;
    std::vector<int> healed;
    for (int frame = 1; frame <= kLife; ++frame) {
        const int32_t hp = u.hp;
        Frame();
        if (u.hp != hp) {
            ASSERT_EQ(u.hp - hp, kHealSpringGain);
            healed.push_back(frame);
        }
        // The end request must appear in the last frame and not before. The slot itself is freed
        // one frame later, which the check after the extra frame covers.
        ASSERT_EQ((t->flag & kTaskEndRequest) != 0, frame == kLife) << frame;
    }
    std::vector<int> expected;
    // The frames run 8, 16, 24 and so on up to 320, which makes the 40 heals counted below.
    for (int frame = 8; frame <= kLife; frame += 8) expected.push_back(frame);
    EXPECT_EQ(healed, expected) << "the frame the tail starts in heals too";
    EXPECT_EQ(healed.size(), 40u);
    Frame();
    EXPECT_EQ(gtsk_pool[id].used, 0);
}

struct StandCase {
    const char* name;
    int16_t team;
    int32_t dx, dz; // from the centre
    int32_t hp;
    bool healed;
};

void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }

class HealSpringStand : public HealSpringTest, public ::testing::WithParamInterface<StandCase> {};

// Eight frames reach the first heal and no further, so a unit gains either one kHealSpringGain or
// nothing. The bounds are strict on both axes: 511 is inside and 512 is outside, and the corner at
// 511, 511 heals too, so the area is a square and not a circle. A unit at 0 hp stays at 0, so the
// spring does not revive.
TEST_P(HealSpringStand, HealsOnlyThePlayersLivingUnitsWithin512AlongBothAxes) {
    const StandCase& c = GetParam();
    Chr& u = Place(7, c.team, kAtX + c.dx, kAtZ + c.dz);
    u.hp = c.hp;
    Spring();
    Frame(8);
    EXPECT_EQ(u.hp, c.healed ? c.hp + kHealSpringGain : c.hp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealSpringStand,
    ::testing::Values(StandCase{"OnTheCentre", TEAM_PLAYER, 0, 0, 8192, true},
                      StandCase{"Corner511", TEAM_PLAYER, 511, 511, 8192, true},
                      StandCase{"CornerMinus511", TEAM_PLAYER, -511, -511, 8192, true},
                      StandCase{"X512", TEAM_PLAYER, 512, 0, 8192, false},
                      StandCase{"ZMinus512", TEAM_PLAYER, 0, -512, 8192, false},
                      StandCase{"Fallen", TEAM_PLAYER, 0, 0, 0, false},
                      StandCase{"Enemy", TEAM_ENEMY, 0, 0, 8192, false},
                      StandCase{"Recruit", TEAM_RECRUIT, 0, 0, 8192, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HealSpringTest, NeverHealsPastMaxHp) {
    Chr& near_full = Place(7, TEAM_PLAYER, kAtX, kAtZ);
    // Just 100 is missing here, so the heal has to stop at max_hp instead of adding its whole
    // gain.
    near_full.hp = near_full.max_hp - 100;
    Chr& full = Place(8, TEAM_PLAYER, kAtX, kAtZ);
    Chr& free_record = Place(9, TEAM_PLAYER, kAtX, kAtZ);
    free_record.hp = 8192;
    // With f at 0 the record is free. It stands on the centre with a living unit's hp and must
    // still be passed over.
    free_record.f = 0;
    Spring();
    Frame(8);
    EXPECT_EQ(near_full.hp, near_full.max_hp);
    EXPECT_EQ(full.hp, full.max_hp);
    EXPECT_EQ(free_record.hp, 8192);
    // A second heal checks that a unit already filled by the first one stays at its limit.
    Frame(8);
    EXPECT_EQ(near_full.hp, near_full.max_hp);
}

TEST_F(HealSpringTest, RainsTwoDropsAFrameThatFallUntilAge48AndNoneInTheTail) {
    Gtsk* t = Spring();
    const HealSpringWork& w = W(t);
    // The drops are copied before each frame, so every slot can be compared with its own state one
    // frame earlier.
    std::vector<HealDrop> before(std::begin(w.drop), std::end(w.drop));
    for (int frame = 1; frame <= kLife; ++frame) {
        Frame();
        // The rain stops one frame short of kHealSpringRain: in that frame itself no drop may
        // start.
        const bool raining = frame < kHealSpringRain;
        int started = 0, free_before = 0;
        for (int i = 0; i < kHealSpringDrops; ++i) {
            const HealDrop& d = w.drop[i];
            const HealDrop& b = before[static_cast<size_t>(i)];
            if (b.state == HEAL_DROP_FREE) {
                ++free_before;
                if (d.state == HEAL_DROP_FREE) continue;
                ++started;
                ASSERT_EQ(d.age, 0);
                // Negative y is up, so a drop starts 512 to 639 units above the ground. It does
                // not fall in its starting frame, since its age is still 0.
                ASSERT_GE(d.y, -639);
                ASSERT_LE(d.y, -512);
                ASSERT_GE(d.x, -384);
                ASSERT_LT(d.x, 384);
                ASSERT_GE(d.z, -384);
                ASSERT_LT(d.z, 384);
                continue;
            }
            // A drop is last seen at age 47. One that started at -512 is then at -512 + 47 * 10 =
            // -42, so it is freed by its age and not by touching the ground.
            if (b.age + 1 == 48) {
                ASSERT_EQ(d.state, HEAL_DROP_FREE) << "freed at age 48";
                continue;
            }
            ASSERT_EQ(d.state, HEAL_DROP_FALLING);
            ASSERT_EQ(d.age, b.age + 1);
            ASSERT_EQ(d.y, b.y + 10);
            ASSERT_EQ(d.x, b.x);
        }
        // The count uses the slots that were free before the frame, so a slot freed in this frame
        // is not filled again until the next. With one such slot just one drop starts, with none
        // the rain skips the frame.
        ASSERT_EQ(started, raining ? std::min(free_before, 2) : 0) << frame;
        before.assign(std::begin(w.drop), std::end(w.drop));
    }
    for (const HealDrop& d : w.drop) EXPECT_EQ(d.state, HEAL_DROP_FREE) << "all fallen by the end";
}

TEST_F(HealSpringTest, DrawsEachFallingDropAsABlueStreakAboveIt) {
    Gtsk* t = Spring();
    const HealSpringWork& w = W(t);
    // After 30 frames at two drops a frame 60 are in the air, and none has reached age 48 yet.
    // That gives the live count checked at the end.
    Frame(30);
    EXPECT_EQ(QueuedDepth(&w.prim.head), kAtDepth);
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_LN_3D);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 1u);
    EXPECT_EQ(PrimSAlp(w.prim.head.tag), uint32_t{GFX_BLEND_SRCALPHA});
    EXPECT_EQ(PrimDAlp(w.prim.head.tag), uint32_t{GFX_BLEND_ONE});
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 0u);
    // The primitive always covers all the slots, so the free ones have to be made invisible rather
    // than left out.
    EXPECT_EQ(w.prim.n, kHealSpringDrops);
    EXPECT_EQ(w.prim.coord.tx, kAtX - kCamX);
    EXPECT_EQ(w.prim.coord.ty, 0);
    EXPECT_EQ(w.prim.coord.tz, kAtZ - kCamZ + 128);
    int live = 0;
    for (int i = 0; i < kHealSpringDrops; ++i) {
        const HealDrop& d = w.drop[i];
        const PrimLn& s = w.streak[i];
        if (d.state == HEAL_DROP_FREE) {
            // The bitwise or is 0 just when all three bytes are 0. With both ends also at the
            // origin, a free slot leaves no trace of the drop it held before.
            EXPECT_EQ(s.c0.a | s.c1.a | s.c0.b, 0) << i;
            EXPECT_EQ(s.p0, (Vec3{0, 0, 0}));
            EXPECT_EQ(s.p1, (Vec3{0, 0, 0}));
            continue;
        }
        ++live;
        EXPECT_EQ(s.p0, (Vec3{d.x, d.y, d.z})) << i;
        // The far end lies 85 units higher, because y grows downwards, and it is darker than the
        // end at the drop.
        EXPECT_EQ(s.p1, (Vec3{d.x, d.y - 85, d.z}));
        EXPECT_EQ(s.c0.r, 64);
        EXPECT_EQ(s.c0.b, 192);
        EXPECT_EQ(s.c0.a, 255);
        EXPECT_EQ(s.c1.g, 48);
        EXPECT_EQ(s.c1.b, 128);
    }
    EXPECT_EQ(live, 60);
}

} // namespace
