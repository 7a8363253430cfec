// The shield in the real frame: the slot it takes, what keeps it and what
// takes it down, a slot another effect has taken over, a caster with no slot
// to spare, its picture over the caster, and a cast through the skill that
// halves the damage the caster takes until it turns to another skill.
#include "battle/shield.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "battle/chr_use_skill.h"
#include "engine/mem.h"
#include "engine/rand.h"
#include "tests/battle/efct_fixture.h"
#include "world/chr_damage.h"
#include "world/chr_effect.h"
#include "world/skl_tbl.h"

namespace {

using namespace efct_fixture;

constexpr int kCaster = 6, kAlly = 9, kFoe = 14;
constexpr int32_t kSkillShield = 80, kSkillSlow = 66, kSkillBarrior = 79, kSkillSword = 5,
                  kSkillHeal = 81;
// Positions in the caster's skill[], which is what cr_skl selects; the numbers above are the
// skills put there.
constexpr int kShieldSlot = 0, kSlowSlot = 1, kBarriorSlot = 2, kSwordSlot = 3, kHealSlot = 4;

// Refers to the live record, so each use sees what the shield task has written since.
Chr& A() { return chr_game[kCaster]; }

class ShieldTest : public EfctTest {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        Chr& a = Place(kCaster, TEAM_PLAYER, kAtX, kAtZ);
        a.skill[kShieldSlot] = kSkillShield;
        a.skill[kSlowSlot] = kSkillSlow;
        a.skill[kBarriorSlot] = kSkillBarrior;
        a.skill[kSwordSlot] = kSkillSword;
        a.skill[kHealSlot] = kSkillHeal;
        // These three make the caster one that has the shield selected and is ordered onto itself.
        // The shield lasts while that stays so, and the hold cases below change it piece by piece.
        a.cr_skl = kShieldSlot;
        a.id1 = kCaster; // ordered onto itself
        a.tmode = TMODE_UNIT;
        a.mode = CHR_MODE_ACTIVE;
        Place(kAlly, TEAM_PLAYER, kAtX + 200, kAtZ);
        Place(kFoe, TEAM_ENEMY, kAtX + 400, kAtZ);
    }
    // As a use of the skill makes it: right behind the anchor, its init run.
    Gtsk* Raise() {
        return Make(ShieldInit, TASK_SHIELD,
                    {{2, kCaster}, {3, kCaster}, {4, kSkillShield}, {18, 2}});
    }
    static ShieldWork& W(Gtsk* t) { return *TaskWork<ShieldWork>(t); }
};

TEST_F(ShieldTest, PutsTheHalfDamageEffectIntoTheFirstFreeSlotFor1800Frames) {
    // Two other effects fill slots 0 and 1, which makes 2 the first free one.
    A().efct_kind[0] = EFCT_STR;
    A().efct_kind[1] = EFCT_HP;
    Gtsk* t = Raise();
    ASSERT_NE(t->work, 0);
    EXPECT_EQ(W(t).slot, 2);
    EXPECT_EQ(A().efct_kind[2], EFCT_HALF);
    EXPECT_EQ(A().efct_val[2], 0);
    EXPECT_EQ(A().efct_time[2], kShieldFrames);
    EXPECT_EQ(W(t).phase, SHIELD_HOLD) << "its first frame ran with the init";
    EXPECT_EQ(t->fn, ShieldMain);
}

TEST_F(ShieldTest, TakesOverAHalfDamageSlotTheCasterAlreadyHolds) {
    // Slot 0 is free, so a plain search for the first free slot would land there. The slot that
    // already holds the effect has to win, and the old 77 and 3 must both be overwritten.
    // Otherwise the caster would carry the effect twice.
    A().efct_kind[5] = EFCT_HALF;
    A().efct_val[5] = 77;
    A().efct_time[5] = 3;
    Gtsk* t = Raise();
    EXPECT_EQ(W(t).slot, 5);
    EXPECT_EQ(A().efct_val[5], 0);
    EXPECT_EQ(A().efct_time[5], kShieldFrames);
    EXPECT_EQ(ChrFindEffect(&A(), 0), 0) << "the free slots stay free";
}

TEST_F(ShieldTest, ACasterWithEverySlotInUseGetsNoShieldAndNoPicture) {
    for (int i = 0; i < kChrEfctSlots; ++i) A().efct_kind[i] = EFCT_STR;
    // Taken after the slots are filled, so the comparison at the end shows that the refused shield
    // changed nothing anywhere in the record.
    const Chr before = A();
    const int blocks = MemCountUsed();
    Gtsk* t = Raise();
    EXPECT_EQ(t->work, 0);
    EXPECT_EQ(MemCountUsed(), blocks);
    Frame();
    EXPECT_EQ(TaskCount(TASK_SHIELD), 0);
    EXPECT_EQ(std::memcmp(&before, &A(), sizeof(Chr)), 0);
}

struct HoldCase {
    const char* name;
    std::function<void()> change;
    bool holds;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// The shield outlasts a change to another of the status skills, and a walk order too, since that
// leaves the selected skill and id1 alone. A sword, a heal, another target or the caster's fall
// ends it.
const HoldCase kHoldCases[] = {
    {"NothingChanges", [] {}, true},
    {"AnotherStatusSpellSelected", [] { A().cr_skl = kSlowSlot; }, true},
    {"TheBarrierSelected", [] { A().cr_skl = kBarriorSlot; }, true},
    {"AWalkOrder",
     [] {
         A().tmode = TMODE_WALK;
         A().x1 = kAtX + 1000;
         A().z1 = kAtZ;
     },
     true},
    {"ASwordSelected", [] { A().cr_skl = kSwordSlot; }, false},
    {"AHealSelected", [] { A().cr_skl = kHealSlot; }, false},
    {"OrderedOntoAnAlly", [] { A().id1 = kAlly; }, false},
    {"OrderedOntoAFoe", [] { A().id1 = kFoe; }, false},
    {"HitPointsGone", [] { A().hp = 0; }, false},
    {"Fallen", [] { A().mode = CHR_MODE_DEAD; }, false},
    // As the unit's effect loop leaves a slot whose timer ran out.
    {"TheSlotRanOut",
     [] {
         // kShieldSlot names a place in skill[], but it serves here as the effect slot as well.
         // Both are 0, because the shield takes the first free effect slot of a caster with none
         // in use.
         A().efct_kind[kShieldSlot] = 0;
         A().efct_val[kShieldSlot] = 0;
         A().efct_time[kShieldSlot] = 0;
     },
     false},
};

class ShieldHold : public ShieldTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ShieldHold, HoldsWhileAStatusSkillStaysSelectedOnTheCasterItself) {
    const HoldCase& c = GetParam();
    Gtsk* t = Raise();
    Frame(30);
    ASSERT_EQ(A().efct_kind[0], EFCT_HALF);
    c.change();
    // One frame is enough for the shield to notice the change. Its block is still there after that
    // frame even when it ends, so the drawing can be checked in both cases.
    Frame();
    EXPECT_NE(QueuedDepth(&W(t).prim.head), -1) << "the frame draws either way";
    if (c.holds) {
        EXPECT_EQ(t->flag & kTaskEndRequest, 0u);
        EXPECT_EQ(A().efct_kind[0], EFCT_HALF);
        // Still the full 1800 after 31 frames, since no unit task runs in this test and the shield
        // doesn't count its own time down.
        EXPECT_EQ(A().efct_time[0], kShieldFrames) << "the unit's task counts the timer";
        Frame(100);
        EXPECT_EQ(TaskCount(TASK_SHIELD), 1);
        return;
    }
    EXPECT_NE(t->flag & kTaskEndRequest, 0u);
    // A shield that ends clears the kind, value and time of its slot together, so that the slot is
    // free again for the next effect.
    EXPECT_EQ(A().efct_kind[0], 0);
    EXPECT_EQ(A().efct_val[0], 0);
    EXPECT_EQ(A().efct_time[0], 0);
    // Counted while the ended shield still holds its block, hence one fewer after the next frame.
    const int blocks = MemCountUsed();
    Frame();
    EXPECT_EQ(TaskCount(TASK_SHIELD), 0);
    EXPECT_EQ(MemCountUsed(), blocks - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShieldHold, ::testing::ValuesIn(kHoldCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A slot whose shield ran out may be taken by the next effect before the
// shield task runs again: that effect stays.
TEST_F(ShieldTest, ASlotAnotherEffectTookOverIsLeftToIt) {
    Raise();
    Frame(10);
    A().efct_kind[kShieldSlot] = EFCT_HP;
    A().efct_val[kShieldSlot] = -32;
    A().efct_time[kShieldSlot] = 400;
    // In the first frame the shield finds a different kind in its slot and asks for its end; the
    // second removes it. Clearing the slot on the way out, as it does for its own effect, would
    // wipe out the newcomer.
    Frame(2);
    EXPECT_EQ(TaskCount(TASK_SHIELD), 0);
    EXPECT_EQ(A().efct_kind[kShieldSlot], EFCT_HP);
    EXPECT_EQ(A().efct_val[kShieldSlot], -32);
    EXPECT_EQ(A().efct_time[kShieldSlot], 400);
}

TEST_F(ShieldTest, ASmallShieldHangsOverTheCasterWhereverItGoes) {
    Gtsk* t = Raise();
    for (int step = 0; step < 3; ++step) {
        // The caster moves before each frame, so a position kept from the cast would fail at the
        // first step.
        A().x += 333;
        A().z -= 250;
        Frame();
        const ShieldWork& w = W(t);
        const Prim3d& p = w.prim;
        EXPECT_EQ(p.head.tag & 0xffffffu, 0x1401u) << "opaque on page 20";
        EXPECT_EQ(p.coord.tx, A().x - kCamX);
        EXPECT_EQ(p.coord.ty, -96);
        EXPECT_EQ(p.coord.tz, A().z - kCamZ - 8);
        EXPECT_EQ(p.n, 1);
        const PrimBill& b = w.bill;
        EXPECT_EQ(b.w, 192);
        EXPECT_EQ(b.h, 128);
        EXPECT_EQ(b.u, 48);
        EXPECT_EQ(b.v, 64);
        EXPECT_EQ(b.uw, 16);
        EXPECT_EQ(b.vh, 16);
        // With 255 the most a component can hold, this sum is reached when all four are full.
        EXPECT_EQ(b.color.r + b.color.g + b.color.b + b.color.a, 4 * 255);
        // One depth step covers 32 units of the caster's own z, without the 8 the picture is
        // shifted by. Each move of 250 towards the camera therefore raises the depth by 7 or 8.
        EXPECT_EQ(QueuedDepth(&p.head), 253 - (A().z - kCamZ + 4096) / 32);
    }
}

TEST_F(ShieldTest, ACastOnItselfHalvesTheDamageTakenUntilTheCasterTurnsToASword) {
    A().mp = A().max_mp = 40 * 4096;
    const uint32_t seed = 4242;
    // The damage includes a random part. Setting the same seed before each calculation repeats the
    // same roll, so the results differ by the shield alone.
    g_rand_seed = seed;
    const int32_t full = ChrCalcDamageRaw(CHR_DMG_PHYSICAL, kFoe, kCaster);
    ChrUseSkill(kCaster);
    ASSERT_EQ(TaskCount(TASK_SHIELD), 1);
    Frame(); // the init and its first frame
    ASSERT_EQ(ChrHasEffect(&A(), EFCT_HALF), 1);
    g_rand_seed = seed;
    EXPECT_EQ(ChrCalcDamage(CHR_DMG_PHYSICAL, kFoe, kCaster), full / 2);

    const int32_t mp = A().mp;
    // Clears the cool-down, so that the shield already up is what makes the second cast fail.
    A().cool = 0;
    ChrUseSkill(kCaster);
    EXPECT_EQ(A().mp, mp) << "a second shield while one is up fails and costs nothing";
    EXPECT_EQ(TaskCount(TASK_SHIELD), 1);

    // The slot is emptied in the very next frame, and the same seed then gives the full damage
    // again.
    A().cr_skl = kSwordSlot;
    Frame();
    EXPECT_EQ(ChrHasEffect(&A(), EFCT_HALF), 0);
    g_rand_seed = seed;
    EXPECT_EQ(ChrCalcDamage(CHR_DMG_PHYSICAL, kFoe, kCaster), full);
}

TEST_F(ShieldTest, ACasterIdThatNamesNoFieldRecordEndsTheTaskAtOnce) {
    // Below the range, one past the last record, and the value for no character. Each is refused
    // in the init, before a block is taken, and the task is gone one frame later.
    for (int32_t id : {-1, kChrGameCount, kChrNone}) {
        Gtsk* t = Make(ShieldInit, TASK_SHIELD, {{2, id}});
        EXPECT_EQ(t->work, 0) << id;
        Frame();
        EXPECT_EQ(TaskCount(TASK_SHIELD), 0) << id;
    }
}

} // namespace
