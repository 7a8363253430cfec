// The status spells cast through skill use in the real frame: the slot each
// one takes with its kind, value and frames, the sign it raises and the
// explosion on the target; repeated casts and their caps, a hold's standing
// caster, and targets with no room or no record.
#include "battle/spell_slow.h"

#include <gtest/gtest.h>

#include <ostream>

#include "battle/enc_sign.h"
#include "tests/battle/spell_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using namespace spell_fixture;

// One row per status skill, 66 to 78 in order. The icon cells are 32 wide, eight to a row,
// starting at v 128: DexDown is the ninth row (n = 8), so u = (8 % 8) * 32 = 0 and v = 128 + (8 /
// 8) * 32 = 160. A skill inserted in the middle shifts the cell of every row after it.
struct StatusCase {
    const char* name;
    int32_t skill;
    int32_t kind, value, timer; // the slot after one cast on a free slot
    uint8_t u, v;               // the sign's icon cell on the skill icon page
    bool caster_stands;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// Values are in 4096ths, so 8192 is 2 and 12288 is 3. The rows that leave the caster standing
// still are those with 800 frames; the bonuses and maluses last 1800.
constexpr StatusCase kStatus[] = {
    {"SpeedDown", 66, EFCT_SPEED, -8192, 1800, 0, 128, false},
    {"SpeedUp", 67, EFCT_SPEED, 8192, 1800, 32, 128, false},
    {"StrDown", 68, EFCT_STR, -12288, 1800, 64, 128, false},
    {"StrUp", 69, EFCT_STR, 12288, 1800, 96, 128, false},
    {"IqDown", 70, EFCT_IQ, -12288, 1800, 128, 128, false},
    {"IqUp", 71, EFCT_IQ, 12288, 1800, 160, 128, false},
    {"VitDown", 72, EFCT_VIT, -12288, 1800, 192, 128, false},
    {"VitUp", 73, EFCT_VIT, 12288, 1800, 224, 128, false},
    {"DexDown", 74, EFCT_DEX, -12288, 1800, 0, 160, false},
    {"DexUp", 75, EFCT_DEX, 12288, 1800, 32, 160, false},
    {"Hold", 76, EFCT_HOLD, 0, 800, 64, 160, true},
    {"Weaken", 77, EFCT_WEAKEN, 0, 800, 96, 160, true},
    {"Drain", 78, EFCT_HP, -32, 800, 128, 160, true},
};

class StatusSpell : public SpellTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusSpell, FillsTheFirstFreeSlotAndRaisesItsSign) {
    const StatusCase& c = GetParam();
    SetSlot(Target(), 0, EFCT_HALF, 0, 3000); // slot 0 taken: the spell takes slot 1
    Cast(c.skill);

    const Chr& t = Target();
    EXPECT_EQ(t.efct_kind[1], c.kind);
    EXPECT_EQ(t.efct_val[1], c.value);
    EXPECT_EQ(t.efct_time[1], c.timer);
    for (int i = 2; i < kChrEfctSlots; ++i) EXPECT_EQ(t.efct_kind[i], 0) << i;
    // One explosion only, on the target and 32 above its ground point, since negative y is up here
    // as for the signs.
    EXPECT_EQ(Blasts(), (std::vector<Vec3>{{kTargetX, -32, kTargetZ}}));
    const Chr& caster = Caster();
    if (c.caster_stands) {
        // A standing caster's order point becomes its own position. Otherwise x1 must still hold
        // the 77 that SetUp wrote, which shows the spell left the order alone.
        EXPECT_EQ(caster.tmode, TMODE_IDLE);
        EXPECT_EQ(caster.x1, kCasterX);
        EXPECT_EQ(caster.z1, kCasterZ);
    } else {
        EXPECT_EQ(caster.tmode, TMODE_UNIT);
        EXPECT_EQ(caster.x1, 77);
    }
    const auto signs = Tasks(TASK_ENC_SIGN);
    ASSERT_EQ(signs.size(), 1u);
    // The sign hangs from the anchor, so it outlives the spell that raised it, which is gone
    // before its first picture.
    EXPECT_EQ(signs[0]->parent, Anchor());
    H().Frame(2); // the sign's init, then its first picture
    EXPECT_EQ(Tasks(TASK_SPELL_SLOW).size(), 0u) << "the spell lived one frame";
    const EncSignWork& w = *TaskWork<EncSignWork>(signs[0]);
    EXPECT_EQ(w.unit, kTarget);
    EXPECT_EQ(w.slot, 1);
    EXPECT_EQ(w.bill.u, c.u);
    EXPECT_EQ(w.bill.v, c.v);
    EXPECT_EQ(w.bill.uw, 31);
    EXPECT_EQ(w.bill.vh, 31);
    // The offset is 192 * (1 + used slots before it). Slot 0 is taken, so slot 1's sign stands at
    // 384.
    EXPECT_EQ(w.bill.p, (Vec3{2 * 192, -160, 0})) << "one used slot stands before it";
    // Depth falls by one for every 32 units of distance, counted from 4096 behind the camera: a
    // sign level with the camera gets 251 - 4096 / 32 = 123.
    EXPECT_EQ(QueuedDepth(&w.prim.head), 251 - (kTargetZ + 192 - kCamZ + 4096) / 32);
}

INSTANTIATE_TEST_SUITE_P(Skills, StatusSpell, ::testing::ValuesIn(kStatus),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Casting again -------------------------------------------------------

struct RepeatCase {
    // One cast of `first` and then `casts` of `then`, so 24 means 25 casts in all. `value` and
    // `timer` are what slot 0 holds after the last one.
    const char* name;
    int32_t first, then; // skills
    int casts;           // of `then`, after one of `first`
    int32_t value, timer;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class StatusRecast : public SpellTest, public ::testing::WithParamInterface<RepeatCase> {};

// Nothing counts the target's timers down between casts, so the sums are exact: two casts of 1800
// give 3600, and three holds of 800 would give 2400 but stop at 2000.
TEST_P(StatusRecast, SharesOneSlotAndOneSign) {
    const RepeatCase& c = GetParam();
    Cast(c.first);
    for (int i = 0; i < c.casts; ++i) {
        // A hold leaves its caster idle, so the order on the unit is given back before each
        // recast.
        Caster().tmode = TMODE_UNIT;
        Cast(c.then);
    }
    const Chr& t = Target();
    EXPECT_EQ(t.efct_val[0], c.value);
    EXPECT_EQ(t.efct_time[0], c.timer);
    for (int i = 1; i < kChrEfctSlots; ++i) EXPECT_EQ(t.efct_kind[i], 0) << i;
    EXPECT_EQ(Tasks(TASK_ENC_SIGN).size(), 1u) << "a recast makes no new sign";
}

// 0x28000 is 40 * 4096, reached after 20 casts of 8192, so the last casts of the 25 add nothing.
// The malus runs on to -204800, which shows the cap works on one side only. The frames of both
// stop at 4000, far below 25 * 1800.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusRecast,
    ::testing::Values(RepeatCase{"ASpeedBonusStopsGrowingAt40", 67, 67, 24, 0x28000, 4000},
                      RepeatCase{"ASpeedMalusHasNoFloor", 66, 66, 24, -8192 * 25, 4000},
                      RepeatCase{"AStatBonusHasNoCap", 69, 69, 24, 12288 * 25, 4000},
                      RepeatCase{"ABonusCancelsTheMalusOfItsStat", 68, 69, 1, 0, 3600},
                      RepeatCase{"AHoldKeepsItsValueAndAdds800Frames", 76, 76, 1, 0, 1600},
                      RepeatCase{"AHoldLastsAtMost2000Frames", 76, 76, 2, 0, 2000},
                      RepeatCase{"ADrainCastAgainKeepsItsAmount", 78, 78, 1, -32, 1600}),
    [](const auto& p) { return std::string(p.param.name); });

// Only the first cast takes a new slot; the later two extend a hold already there and must still
// stop the caster. It moves by 10 each time, so an order point kept from an earlier cast would be
// noticed.
TEST_F(SpellTest, EachHoldMakesItsCasterStandStill) {
    for (int cast = 0; cast < 3; ++cast) {
        Caster().tmode = TMODE_UNIT;
        Caster().x = kCasterX + 10 * cast;
        Cast(76);
        EXPECT_EQ(Caster().tmode, TMODE_IDLE) << cast;
        EXPECT_EQ(Caster().x1, kCasterX + 10 * cast) << cast;
    }
}

// The frames add up, 100 + 800 = 900, but the amount is overwritten: a sum would give -132.
// SetSlot raises no sign, so the count of 0 shows that only a newly taken slot gets one.
TEST_F(SpellTest, AStateReplacesTheAmountItsSlotHeld) {
    SetSlot(Target(), 0, EFCT_HP, -100, 100);
    Cast(78);
    EXPECT_EQ(Target().efct_val[0], -32);
    EXPECT_EQ(Target().efct_time[0], 900);
    EXPECT_EQ(Tasks(TASK_ENC_SIGN).size(), 0u) << "the slot was not new";
}

// A unit that rose keeps the values and frames of its cleared slots; a new
// effect in such a slot starts from nothing.
TEST_F(SpellTest, AFreedSlotStartsEmpty) {
    // Kind 0 marks the slot free while its old value and frames remain. Added to instead of reset,
    // they would give 0 and 3300.
    SetSlot(Target(), 0, 0, -8192, 1500);
    Cast(67);
    EXPECT_EQ(Target().efct_kind[0], EFCT_SPEED);
    EXPECT_EQ(Target().efct_val[0], 8192);
    EXPECT_EQ(Target().efct_time[0], 1800);
}

// --- No room, no target --------------------------------------------------

TEST_F(SpellTest, ATargetWithEverySlotUsedGetsNothingButTheCasterStillPays) {
    for (int32_t skill = 66; skill <= 79; ++skill) {
        // EFCT_HALF is none of the kinds in kStatus, so those spells find no slot of their own to
        // extend. Each slot gets its own value and timer, so a write to the wrong slot shows up
        // too.
        for (int i = 0; i < kChrEfctSlots; ++i) SetSlot(Target(), i, EFCT_HALF, i, 1000 + i);
        const Chr before = Target();
        Cast(skill);
        // MP is held in 4096ths and a skill's cost in whole points, hence the factor.
        EXPECT_EQ(Caster().mp, Caster().max_mp - SklGet(skill).cost * kOne) << skill;
        EXPECT_EQ(Caster().cool, SklGet(skill).cool) << skill;
        for (int i = 0; i < kChrEfctSlots; ++i) {
            EXPECT_EQ(Target().efct_kind[i], before.efct_kind[i]) << skill;
            EXPECT_EQ(Target().efct_val[i], before.efct_val[i]) << skill;
            EXPECT_EQ(Target().efct_time[i], before.efct_time[i]) << skill;
        }
        EXPECT_EQ(Tasks(TASK_ENC_SIGN).size(), 0u) << skill;
        EXPECT_EQ(Tasks(TASK_EFCT_BARRIOR).size(), 0u) << skill;
        const std::vector<Vec3> blasts =
            skill == 79 ? std::vector<Vec3>{} : std::vector<Vec3>{{kTargetX, -32, kTargetZ}};
        EXPECT_EQ(Blasts(), blasts) << "the slowing spells' explosion still shows: " << skill;
        // Cleared so that the next skill's Blasts() holds only its own explosion.
        for (Gtsk* t : Tasks(TASK_EFCT_EXPLOSION)) TaskKill(t);
    }
}

// Unlike a target with full slots, a freed record gets no explosion either. The loop takes a
// malus, a hold and skill 79, the one that shows no explosion even on a live target.
TEST_F(SpellTest, ATargetWhoseRecordWasFreedIsLeftAlone) {
    Target().f = 0;
    for (int32_t skill : {66, 76, 79}) {
        Cast(skill);
        EXPECT_EQ(Target().efct_kind[0], 0) << skill;
        EXPECT_EQ(Tasks(TASK_ENC_SIGN).size() + Tasks(TASK_EFCT_BARRIOR).size(), 0u) << skill;
        EXPECT_EQ(Blasts(), std::vector<Vec3>{}) << skill;
    }
}

} // namespace
