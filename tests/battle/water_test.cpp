// The pull to the caster in the real frame: whatever the target, it lands
// 256 units toward +x of its caster with its order's point, and six
// explosions mark the spot.
#include "battle/water.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/battle/spell_fixture.h"
#include "world/field.h"

namespace {

using namespace spell_fixture;

// Handed to Cast, which both the pull cases and the test of a missing target go through.
constexpr int32_t kWaterSkill = 59;

struct PullCase {
    const char* name;
    // Runs before the cast and changes the fixture's caster or target; a plain function pointer,
    // so the lambdas below cannot capture.
    void (*set_up)();
};

// gtest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class WaterPull : public SpellTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(WaterPull, PullsTheTargetBesideItsCaster) {
    // Has to come before the copy and the expected spot, since a case may move the caster or
    // change the target.
    GetParam().set_up();
    // A copy and not a reference, so that it keeps the values from before the cast.
    const Chr before = Target();
    const int32_t x = Caster().x + 256, z = Caster().z;
    Cast(kWaterSkill);
    const Chr& t = Target();
    EXPECT_EQ(t.x, x);
    EXPECT_EQ(t.z, z);
    // The order's point moves too. A walking unit keeps TMODE_WALK, so with its old point it would
    // walk away from the caster again.
    EXPECT_EQ(t.x1, x);
    EXPECT_EQ(t.z1, z);
    EXPECT_EQ(t.y, before.y);
    EXPECT_EQ(t.tmode, before.tmode) << "its order stands";
    EXPECT_EQ(t.id1, before.id1);
    EXPECT_EQ(t.hp, before.hp);
    EXPECT_EQ(t.mode, before.mode);
    EXPECT_EQ(Caster().tmode, TMODE_IDLE);
    // Compared in order: two at the centre, then one 32 units to each side along z and then x.
    EXPECT_EQ(Blasts(), (std::vector<Vec3>{{x, -32, z},
                                           {x, -32, z},
                                           {x, -32, z + 32},
                                           {x, -32, z - 32},
                                           {x - 32, -32, z},
                                           {x + 32, -32, z}}));
    H().Frame();
    EXPECT_EQ(Tasks(TASK_WATER).size(), 0u) << "the spell lived one frame";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, WaterPull,
    ::testing::Values(PullCase{"AnEnemy", [] { Target().team = TEAM_ENEMY; }},
                      PullCase{"AnAllyOnAWalk",
                               [] {
                                   // A point far from the landing spot, so that a pull which left
                                   // x1 and z1 alone would fail.
                                   Target().tmode = TMODE_WALK;
                                   Target().x1 = Target().z1 = 5;
                               }},
                      PullCase{"AnAllyActingOnAUnit",
                               [] {
                                   Target().tmode = TMODE_UNIT;
                                   Target().id1 = 40;
                               }},
                      PullCase{"AFallenUnit",
                               [] {
                                   Target().hp = 0;
                                   Target().mode = CHR_MODE_DEAD;
                               }},
                      PullCase{"AUnitRightBesideTheCaster",
                               [] {
                                   // From 100 units off the target is moved out to 256: the pull
                                   // sets a place and does not just shorten the distance.
                                   Target().x = Caster().x + 100;
                                   Target().z = Caster().z;
                               }},
                      PullCase{"OffTheMap",
                               [] {
                                   Caster().x = 100000;
                                   // Checks the case's own premise, that the landing spot at
                                   // 100000 + 256 is a blocked cell; the pull goes there
                                   // regardless.
                                   EXPECT_NE(FieldGetCellAt(100256, Caster().z) & CELL_BLOCK, 0);
                               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpellTest, AWaterWithNoTargetLeftStillMarksTheSpot) {
    // Freed before the cast. The spot depends on the caster alone, so the six explosions still
    // come while the freed record stays where it was.
    Target().f = 0;
    const Chr before = Target();
    Cast(kWaterSkill);
    EXPECT_EQ(Target().x, before.x);
    EXPECT_EQ(Blasts().size(), 6u);
}

TEST_F(SpellTest, AWaterWhoseCasterIsGoneDoesNothing) {
    // Created directly, so that param 2 can name a caster that does not exist. Without a caster
    // there is no spot, hence neither a pull nor explosions.
    Gtsk* t = BattleTaskCreateOnAnchor(TASK_WATER);
    ASSERT_NE(t, nullptr);
    t->param[2] = 300; // a free record
    t->param[3] = kTarget;
    H().Frame(2);
    EXPECT_EQ(Target().x, kTargetX);
    EXPECT_EQ(Blasts().size(), 0u);
}

} // namespace
