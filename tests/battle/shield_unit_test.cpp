// The shield with a real Unit task: a unit ordered onto itself with the
// shield raises it from its own task, keeps it through a walk order, loses it
// when its effect loop runs the slot's timer out, and raises it again at once.
#include <gtest/gtest.h>

#include "battle/shield.h"
#include "battle/unit.h"
#include "tests/battle/unit_fixture.h"

namespace {

constexpr int32_t kSklShield = 80; // range 0, cool-down 100, 14 MP
constexpr int32_t kGuard = 6;

class ShieldUnit : public UnitField {
  protected:
    static Chr& G() { return chr_game[kGuard]; }
    static int32_t HalfSlotTime() {
        const int slot = ChrFindEffect(&G(), EFCT_HALF);
        return slot < 0 ? -1 : G().efct_time[slot];
    }
};

TEST_F(ShieldUnit, TheUnitRaisesItsShieldKeepsItWalkingAndRaisesItAgainWhenItRunsOut) {
    Chr& g = Place(kGuard, TEAM_PLAYER, kStartX, kStartZ, kSklShield);
    Deploy(kGuard);
    Order(g, TMODE_UNIT, g.x, g.z, kGuard);
    Frame(); // in reach of itself: the cast
    ASSERT_EQ(TaskCount(TASK_SHIELD), 1);
    Frame(); // the shield's init, then the unit's effect loop
    EXPECT_EQ(HalfSlotTime(), kShieldFrames - 1);

    Order(g, TMODE_WALK, g.x + 600, g.z);
    Frame(300);
    EXPECT_EQ(g.tmode, TMODE_IDLE) << "arrived";
    EXPECT_EQ(HalfSlotTime(), kShieldFrames - 301);

    Order(g, TMODE_UNIT, g.x, g.z, kGuard);
    Frame(kShieldFrames - 302); // the slot's last frame
    EXPECT_EQ(HalfSlotTime(), 1);
    ASSERT_EQ(TaskCount(TASK_SHIELD), 1);
    EXPECT_EQ(TaskWork<ShieldWork>(TaskFind(TASK_SHIELD))->count, kShieldFrames - 2);
    Frame(3);
    ASSERT_EQ(TaskCount(TASK_SHIELD), 1);
    EXPECT_LT(TaskWork<ShieldWork>(TaskFind(TASK_SHIELD))->count, 3)
        << "the first shield ended with its slot and the unit raised a new one";
    EXPECT_GT(HalfSlotTime(), kShieldFrames - 3);
}

} // namespace
