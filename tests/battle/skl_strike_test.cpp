// Every melee and missile skill used through ChrUseSkill on a foe in its way:
// the frame its blow or missile lands, the damage through the hit rule in the
// skill's own form (the other form would score 1 point), the explosion over
// the foe, and foes that the blow or missile must miss.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/task.h"
#include "tests/battle/skl_task_fixture.h"

namespace {

using namespace skl_task_fixture;

struct StrikeCase {
    const char* name;
    int32_t skill;
    int32_t form;
    int32_t yaw;    // the actor's facing
    int32_t dx, dz; // the foe, from the actor
    int frame;      // of the landing, 1 being the frame after the use; 0: never
    int hits;       // landings by then
};

void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }

// Frame 1 runs the inits and frame 2 the first state. A missile moves from
// frame 3 on by its step less 1 along an axis (the sine table peaks at 4095).
const StrikeCase kStrikes[] = {
    // The blow lands on the 32nd frame after the rush.
    {"AttackLandsAfterItsWindUp", 90, CHR_DMG_PHYSICAL, 0, 0, -150, 34, 1},
    {"AttackOnAFoeBehind", 92, CHR_DMG_PHYSICAL, 0, 60, 200, 34, 1},
    // Wind-up 8 ends in frame 10, then 120 a frame from 1536: within 170 of
    // a foe 288 ahead once the angle is below about 412, at 336.
    {"SwordSweepsOverAFoeAhead", 5, CHR_DMG_PHYSICAL, 0, 0, -288, 20, 1},
    {"SwordOnAFoeAlongX", 5, CHR_DMG_PHYSICAL, 1024, -288, 0, 20, 1},
    {"SwordTheOtherWay", 6, CHR_DMG_PHYSICAL, 0, 0, -288, 17, 1},
    {"TwoSwordsBothLand", 9, CHR_DMG_PHYSICAL, 0, 0, -288, 14, 2},
    {"SwordMissesAFoeBehind", 5, CHR_DMG_PHYSICAL, 0, 0, 288, 0, 0},
    {"SwordMissesAFoeBeyondItsReach", 5, CHR_DMG_PHYSICAL, 0, 0, -520, 0, 0},
    {"FireBall", 28, CHR_DMG_MAGIC, 0, 0, -1000, 2 + 76, 1},
    {"FireBallAlongX", 28, CHR_DMG_MAGIC, 1024, -1000, 0, 2 + 76, 1},
    {"FireBallOnAFoeAtHand", 34, CHR_DMG_MAGIC, 0, 100, -100, 2, 1},
    {"LightBall", 29, CHR_DMG_MAGIC, 0, 0, -600, 2 + 48, 1},
    {"ThunderBall", 30, CHR_DMG_MAGIC, 0, 0, -600, 2 + 29, 1},
    // 7 a frame for 128 frames: the foe is reached 5 frames into the fade.
    {"ShotStrikesWhileFading", 35, CHR_DMG_MAGIC, 0, 0, -1100, 2 + 133, 1},
    {"BulletMissesAFoeOffItsLine", 28, CHR_DMG_MAGIC, 0, 170, -600, 0, 0},
    {"Arrow", 31, CHR_DMG_PHYSICAL, 0, 0, -600, 2 + 48, 1},
    {"FastArrow", 38, CHR_DMG_PHYSICAL, 0, 0, -1400, 2 + 65, 1},
    {"StraightArrowMissesAFoeAside", 31, CHR_DMG_PHYSICAL, 0, 600, -600, 0, 0},
    // Stars turn 4 or 8 a frame: the foe lies outside their turning circles,
    // on the side a star turns to while its two look-aheads tie.
    {"HomingStarFindsAFoeAside", 32, CHR_DMG_PHYSICAL, 0, -200, -1200, -1, 1},
    {"FastHomingStarFindsAFoeAside", 44, CHR_DMG_PHYSICAL, 0, -250, -1000, -1, 1},
    // An arrow starts on its actor without a hit test, then tests every step.
    {"ArrowOnAFoeAtHandLandsOnItsFirstStep", 37, CHR_DMG_PHYSICAL, 0, 0, 0, 3, 1},
};

class Strikes : public SklTaskTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, LandOnTheirTargetThroughTheHitRule) {
    const StrikeCase& c = GetParam();
    Strong(c.form);
    Actor().yaw = c.yaw;
    Foe().x = Actor().x + c.dx;
    Foe().z = Actor().z + c.dz;
    ASSERT_NE(Use(c.skill), nullptr);
    constexpr int kLimit = 400; // past every missile's life
    const int frame = FramesToHit(kFoe, kLimit);
    if (c.frame >= 0) {
        EXPECT_EQ(frame, c.frame);
    } else {
        EXPECT_GT(frame, 2);
        EXPECT_LT(frame, 2 + 300);
    }
    Frame(kLimit - frame);
    EXPECT_EQ(Pending(kFoe), c.hits * StrongHit(c.skill)) << "one strong hit per landing";
    EXPECT_EQ(Foe().dmg_id, c.hits != 0 ? kActor : kChrNone);
    EXPECT_EQ(Actor().dmg, 0) << "never the actor";
}

INSTANTIATE_TEST_SUITE_P(Skills, Strikes, ::testing::ValuesIn(kStrikes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SklTaskTest, ALandingRaisesAnExplosionOverTheTarget) {
    for (int32_t skill : {90, 5, 28, 31}) {
        SCOPED_TRACE(skill);
        TaskFlagChildren(Anchor(), kTaskEndRequest);
        Frame(2);
        Foe().x = Actor().x;
        Foe().z = Actor().z - 150;
        Foe().dmg = 0;
        ASSERT_NE(Use(skill), nullptr);
        ASSERT_NE(FramesToHit(kFoe, 100), 0);
        ASSERT_EQ(TaskCount(TASK_EFCT_EXPLOSION), 1);
        const Gtsk* blast = TaskFind(TASK_EFCT_EXPLOSION);
        EXPECT_EQ(blast->parent, Anchor());
        EXPECT_EQ(blast->param[5], Foe().x);
        EXPECT_EQ(blast->param[6], -32);
        EXPECT_EQ(blast->param[7], Foe().z);
    }
}

} // namespace
