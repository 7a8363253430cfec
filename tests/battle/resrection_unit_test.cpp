// The raising spell with real Unit tasks: a cleric ordered onto a fallen ally
// casts it from its own task once in reach, and the ally's task raises the
// unit with half its hit points when the spell ends; a second cleric's spell
// ending after the rise leaves the ally as it is.
#include <gtest/gtest.h>

#include "battle/resrection.h"
#include "battle/unit.h"
#include "tests/battle/unit_fixture.h"

namespace {

constexpr int32_t kSklResrection = 83; // range 1280, cool-down 300, 32 MP
constexpr int32_t kFallen = 6, kCleric = 9, kSecondCleric = 12;

class ResrectionUnit : public UnitField {
  protected:
    void SetUp() override {
        UnitField::SetUp();
        Place(kFallen, TEAM_PLAYER, kStartX, kStartZ);
        fallen_ = Deploy(kFallen);
        chr_game[kFallen].dmg = chr_game[kFallen].hp; // felled
        Frame();
        ASSERT_EQ(fallen_->fn, UnitDead);
    }
    // A cleric 600 units away, ordered onto the fallen ally with the spell.
    void Cleric(int32_t id, int32_t dx) {
        Chr& c = Place(id, TEAM_PLAYER, kStartX + dx, kStartZ + 300, kSklResrection);
        c.mp = c.max_mp = 40 * kOne;
        Deploy(id);
        Order(c, TMODE_UNIT, c.x, c.z, kFallen);
    }
    static Chr& F() { return chr_game[kFallen]; }
    Gtsk* fallen_ = nullptr;
};

TEST_F(ResrectionUnit, TheAllysOwnTaskRaisesItWhenTheClericsSpellEnds) {
    Cleric(kCleric, 600);
    Frame(); // in reach: the cleric casts
    ASSERT_EQ(TaskCount(TASK_RESRECTION), 1);
    EXPECT_EQ(chr_game[kCleric].mp, 8 * kOne);
    Frame(1 + kResrectionSparkFrames + kResrectionWaitFrames - 1); // the init, then the spell
    EXPECT_EQ(F().hp, 0);
    EXPECT_EQ(F().mode, CHR_MODE_DEAD);
    // The spell's last frame gives the sign, and the ally's task, running
    // behind the newer spell, takes it in the same frame.
    Frame();
    EXPECT_EQ(F().hp, F().max_hp / 2);
    EXPECT_EQ(F().mode, CHR_MODE_DEAD);
    Frame();
    EXPECT_EQ(F().mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(fallen_->fn, UnitMain);
    EXPECT_EQ(TaskCount(TASK_RESRECTION), 0);
    Frame(400);
    EXPECT_EQ(TaskCount(TASK_RESRECTION), 0) << "no second cast on a living ally";
}

TEST_F(ResrectionUnit, ASecondSpellEndingAfterTheRiseLeavesTheAllyAsItIs) {
    Cleric(kCleric, 600);
    Frame(100);
    Cleric(kSecondCleric, -600);
    Frame();
    ASSERT_EQ(TaskCount(TASK_RESRECTION), 2) << "both cast while the ally lies fallen";
    Frame(1 + kResrectionSparkFrames + kResrectionWaitFrames - 100 + 2); // the first ends, it rises
    ASSERT_EQ(F().mode, CHR_MODE_ACTIVE);
    F().hp = 3 * kOne; // hurt again, but standing
    Frame(120);
    EXPECT_EQ(TaskCount(TASK_RESRECTION), 0);
    EXPECT_EQ(F().hp, 3 * kOne);
    EXPECT_EQ(F().mode, CHR_MODE_ACTIVE);
}

} // namespace
