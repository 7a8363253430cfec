// The pointer's orders: what each click writes into the selected unit's
// record, the marker it leaves and the sound it plays; the units that refuse
// mouse orders; and Right Shift's skill cycling.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/battle/pointer_fixture.h"
#include "world/chr_effect.h"

namespace {

using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::PointerTest;

// Button numbers as Click takes them.
constexpr int kLeft = 0, kRight = 1;
// Ids index chr_game. The player's two units take low ids and the enemy id 8.
constexpr int kSelected = 0, kAlly = 1, kEnemy = 8;
// One value serves as no order, no marker and silence, so a refused click is a row with three
// kNone in it.
constexpr int kNone = -1;

// Where the click lands: open ground, or a character standing under the pointer.
enum class Aim { Ground, Self, Ally, Enemy };

// One click and all it may change. A row names the order, the marker and the sound separately,
// because a selecting click plays a sound without giving an order. selects defaults to the unit
// already selected, so just the rows that move the selection to another character spell it out.
struct OrderCase {
    const char* name;
    int button;
    Aim aim;
    int32_t skill; // the selected unit's current skill
    int32_t tmode; // kNone: no order
    int32_t mark;  // marker type, kNone: no marker
    int sound;     // kNone: silent
    int32_t selects = kSelected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// On ground the left button walks whatever the skill, while the right one depends on it: skill 48
// gives TMODE_POINT with sound 4, skill 5 falls back to the walk with sound 5. On another
// character the right button gives TMODE_UNIT for friend and foe alike. On the unit itself the
// skill decides again: 81, 66 and 48 act, whereas 5, 90, 28, 1 and the empty slot 0 leave the
// record, the markers and the sounds alone.
const std::vector<OrderCase> kOrderCases = {
    {"LeftOnGroundWalks", kLeft, Aim::Ground, 5, TMODE_WALK, CLICK_MARK_WALK, 5},
    {"LeftOnGroundWalksWhateverTheSkill", kLeft, Aim::Ground, 48, TMODE_WALK, CLICK_MARK_WALK, 5},
    {"RightOnGroundWithAPlainSkillWalks", kRight, Aim::Ground, 5, TMODE_WALK, CLICK_MARK_WALK, 5},
    {"RightOnGroundWithAGroundSkillActsThere", kRight, Aim::Ground, 48, TMODE_POINT, CLICK_MARK_ACT,
     4},
    {"RightOnGroundWithWaitActsThere", kRight, Aim::Ground, 1, TMODE_POINT, CLICK_MARK_ACT, 4},
    {"RightOnAnEnemyActsOnIt", kRight, Aim::Enemy, 5, TMODE_UNIT, CLICK_MARK_ACT, 4},
    {"RightOnAnAllyWithAHealActsOnIt", kRight, Aim::Ally, 81, TMODE_UNIT, CLICK_MARK_ACT, 4},
    {"RightOnAnAllyWithASwordActsOnItToo", kRight, Aim::Ally, 5, TMODE_UNIT, CLICK_MARK_ACT, 4},
    {"RightOnItselfWithAHeal", kRight, Aim::Self, 81, TMODE_UNIT, CLICK_MARK_ACT, 4},
    {"RightOnItselfWithAStatusSpell", kRight, Aim::Self, 66, TMODE_UNIT, CLICK_MARK_ACT, 4},
    {"RightOnItselfWithASummon", kRight, Aim::Self, 48, TMODE_UNIT, CLICK_MARK_ACT, 4},
    {"RightOnItselfWithASwordIsRefused", kRight, Aim::Self, 5, kNone, kNone, kNone},
    {"RightOnItselfWithABlowIsRefused", kRight, Aim::Self, 90, kNone, kNone, kNone},
    {"RightOnItselfWithAMissileIsRefused", kRight, Aim::Self, 28, kNone, kNone, kNone},
    {"RightOnItselfWithWaitIsRefused", kRight, Aim::Self, 1, kNone, kNone, kNone},
    {"RightOnItselfWithAnEmptySlotIsRefused", kRight, Aim::Self, 0, kNone, kNone, kNone},
    {"LeftOnAnEnemySelectsIt", kLeft, Aim::Enemy, 5, kNone, kNone, 5, kEnemy},
    {"LeftOnAnAllySelectsIt", kLeft, Aim::Ally, 5, kNone, kNone, 5, kAlly},
    {"LeftOnItselfSelectsItAgain", kLeft, Aim::Self, 5, kNone, kNone, 5},
};

class CursolOrder : public PointerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CursolOrder, WritesTheOrderLeavesItsMarkerAndPlaysItsSound) {
    const OrderCase& c = GetParam();
    // The selected unit stands away from the pointer unless it is the target.
    Chr& unit = c.aim == Aim::Self ? Place(kSelected, TEAM_PLAYER, kPx + 40, kPz - 100)
                                   : Place(kSelected, TEAM_PLAYER, kPx + 2048, kPz - 512);
    // Place leaves slot 1 as the current one, so this is the skill the right button uses.
    unit.skill[1] = c.skill;
    // Idle and -1 are values that no order in the table writes, so an untouched field can be told
    // from one that was written.
    unit.tmode = TMODE_IDLE;
    unit.x1 = unit.z1 = -1;
    // The pointer must fall inside the box of the character aimed at and outside the others. The
    // ally's offset puts the pointer at (24, 64) from it and the enemy's puts it at (-64, 200),
    // within 128 to either side and between 0 and 256 in z; otherwise both stand 4096 away.
    Place(kAlly, TEAM_PLAYER, c.aim == Aim::Ally ? kPx - 24 : kPx - 4096, kPz - 64);
    Place(kEnemy, TEAM_ENEMY, c.aim == Aim::Enemy ? kPx + 64 : kPx + 4096, kPz - 200);
    // For a ground click this names the enemy, which does no harm: target is read just where the
    // order is TMODE_UNIT.
    const int target = c.aim == Aim::Self ? kSelected : c.aim == Aim::Ally ? kAlly : kEnemy;
    g_sel_chr = kSelected;
    PointAt(kPx, kPz);
    Click(c.button);

    EXPECT_EQ(g_sel_chr, c.selects);
    // A click that merely selects must leave the old unit as untouched as a refused one does, so
    // both kinds of row share these checks.
    if (c.tmode == kNone) {
        EXPECT_EQ(unit.mode, CHR_MODE_STAND);
        EXPECT_EQ(unit.tmode, TMODE_IDLE);
        EXPECT_EQ(unit.x1, -1);
        EXPECT_EQ(unit.id1, kChrNone);
    } else {
        // Any order takes the unit out of CHR_MODE_STAND, be it a walk or an act.
        EXPECT_EQ(unit.mode, CHR_MODE_ACTIVE);
        EXPECT_EQ(unit.tmode, c.tmode);
        EXPECT_EQ(unit.x1, kPx) << "the clicked point, even on a unit";
        EXPECT_EQ(unit.z1, kPz);
        // Walks and acts on the ground must not carry a target, or the unit would be tied to a
        // character nobody clicked.
        EXPECT_EQ(unit.id1, c.tmode == TMODE_UNIT ? target : kChrNone);
    }

    const std::vector<ClickMarkWork*> marks = Marks();
    // This has to be an ASSERT: the block below reads marks[0], which does not exist if the order
    // left no marker.
    ASSERT_EQ(marks.size(), c.mark == kNone ? 0u : 1u);
    if (c.mark != kNone) {
        const ClickMarkWork& m = *marks[0];
        const bool on_unit = c.tmode == TMODE_UNIT;
        EXPECT_EQ(m.type, c.mark);
        // A marker on a unit follows it and starts at the unit's own point, not at the clicked
        // one. With the enemy as target that is (kPx + 64, kPz - 200), although the order itself
        // stores kPx and kPz.
        EXPECT_EQ(m.follow, on_unit ? 1 : 0);
        EXPECT_EQ(m.x, on_unit ? chr_game[target].x : kPx);
        EXPECT_EQ(m.z, on_unit ? chr_game[target].z : kPz);
        if (on_unit) { EXPECT_EQ(m.unit, target); }
        EXPECT_EQ(m.cnt, 0) << "its init ran in the frame of the click; it runs from the next";
        // Parent and predecessor are both the anchor, so the marker is linked in directly behind
        // it.
        EXPECT_EQ(TaskFind(TASK_CLICK_MARK)->parent, Anchor());
        EXPECT_EQ(TaskFind(TASK_CLICK_MARK)->prev, Anchor());
    }
    // The whole list is compared, so a second sound or a wrong one fails as well as a missing one.
    EXPECT_EQ(Sounds(), c.sound == kNone ? std::vector<int>{} : std::vector<int>{c.sound});
}

// The row's name becomes part of the test's name. GoogleTest wants such names unique and made of
// letters, digits and underscores, which a new row must respect.
INSTANTIATE_TEST_SUITE_P(Cases, CursolOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PointerTest, OrdersOutsideBattleAreNotGivenButSelectionWorks) {
    for (int32_t scene : {0, 1}) {
        g_mode = scene;
        Chr& unit = Place(kSelected, TEAM_PLAYER, kPx + 2048, kPz);
        g_sel_chr = kSelected;
        PointAt(kPx, kPz);
        Click(kLeft);
        Click(kRight);
        EXPECT_EQ(unit.mode, CHR_MODE_STAND) << scene;
        EXPECT_TRUE(Marks().empty()) << scene;
        EXPECT_TRUE(Sounds().empty()) << scene;

        // The recruit is placed so that the pointer falls in the middle of its box: 0 to the side
        // and 128 in z.
        Place(kAlly, TEAM_RECRUIT, kPx, kPz - 128);
        Click(kLeft);
        EXPECT_EQ(g_sel_chr, kAlly) << "a recruit is selected in any scene " << scene;
        EXPECT_EQ(Sounds(), std::vector<int>{5});
    }
}

// Markers hang behind the field-object anchor; while there is none an order
// still stands, only without its marker.
TEST_F(PointerTest, WithoutTheAnchorTheOrderStandsWithNoMarker) {
    // The flag is a request that the task list acts on while frames run, so the test runs frames
    // before it looks for the anchor again.
    Anchor()->flag |= kTaskEndRequest;
    H().Frame(2);
    // If the anchor were still there the rest would prove nothing, so the test stops here.
    ASSERT_EQ(TaskFind(TASK_OBJECT00), nullptr);
    Chr& unit = Place(kSelected, TEAM_PLAYER, kPx + 2048, kPz);
    g_sel_chr = kSelected;
    PointAt(kPx, kPz);
    Click(kLeft);
    // Order and sound must come through although the marker could not be made: neither may depend
    // on the marker's task.
    EXPECT_EQ(unit.tmode, TMODE_WALK);
    EXPECT_TRUE(Marks().empty());
    EXPECT_EQ(Sounds(), std::vector<int>{5});
}

// One reason for refusing orders. spoil is a plain function pointer, which the lambdas in the
// table convert to because they capture nothing; it alters a unit that would otherwise obey.
struct RefusalCase {
    const char* name;
    void (*spoil)(Chr&);
    bool cycles; // whether Right Shift still cycles its skill
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Two rules meet here. The mouse is refused in every row, but the skill still cycles as long as
// the unit is alive and on the player's team, hence true for the first five rows and false for the
// last three. The two effects sit in slots 3 and 15 of efct_kind, so a check that looked at the
// first slot alone would miss them.
const std::vector<RefusalCase> kRefusalCases = {
    {"Held", [](Chr& c) { c.efct_kind[3] = EFCT_HOLD; }, true},
    {"Weakened", [](Chr& c) { c.efct_kind[15] = EFCT_WEAKEN; }, true},
    {"Appearing", [](Chr& c) { c.mode = CHR_MODE_APPEAR; }, true},
    {"OnAForcedRun", [](Chr& c) { c.mode = CHR_MODE_RUN; }, true},
    {"WithoutAMode", [](Chr& c) { c.mode = CHR_MODE_NONE; }, true},
    {"Fallen", [](Chr& c) { c.mode = CHR_MODE_DEAD, c.hp = 0; }, false},
    {"AnEnemy", [](Chr& c) { c.team = TEAM_ENEMY; }, false},
    {"ARecruit", [](Chr& c) { c.team = TEAM_RECRUIT; }, false},
};

class CursolRefusal : public PointerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CursolRefusal, RefusesMouseOrders) {
    const RefusalCase& c = GetParam();
    Chr& unit = Place(kSelected, TEAM_PLAYER, kPx + 2048, kPz);
    unit.skill[1] = 48; // a summon: even a click on open ground would act
    // Slot 2 must be filled for Right Shift to have somewhere to go from slot 1; were it empty,
    // cycling would lead to slot 0.
    unit.skill[2] = 5;
    unit.tmode = TMODE_WALK;
    c.spoil(unit);
    // The copy is taken after spoil, so the comparison below sees what the clicks changed and not
    // what the case itself set up.
    const Chr before = unit;
    Place(kEnemy, TEAM_ENEMY, kPx + 400, kPz);
    g_sel_chr = kSelected;

    PointAt(kPx, kPz);
    Click(kLeft);
    Click(kRight);
    // This point lies 128 in z from the enemy, in the middle of its box, so the right click tries
    // an order on a unit after the two on open ground.
    PointAt(kPx + 400, kPz + 128);
    Click(kRight);
    // The comparison has to come before the key press, since cycling is allowed to change the
    // record.
    EXPECT_EQ(std::memcmp(&unit, &before, sizeof(Chr)), 0) << "the record is untouched";
    EXPECT_TRUE(Marks().empty());
    EXPECT_TRUE(Sounds().empty());

    Key(0x36, true);
    H().Frame();
    EXPECT_EQ(unit.cr_skl, c.cycles ? 2 : 1);
    // Cycling leaves the unit idle, which is the 2 here; where the key is refused, the walk set
    // above remains, which is the 0.
    EXPECT_EQ(unit.tmode, c.cycles ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursolRefusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& p) { return std::string(p.param.name); });

// One press of Right Shift: the eight skill slots, the slot before and after it, and the cool-down
// it costs.
struct CycleCase {
    const char* name;
    std::array<int32_t, 8> skill;
    int32_t from;
    int32_t to;
    int32_t cool; // the old skill's cool-down and a second
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

// The step looks at one slot, from + 1, and takes it if it exists and is filled; otherwise it goes
// to slot 0 without searching on. In the second row slot 3 is empty, so slot 2 leads to 0 although
// slots 4 to 7 are filled. The cost belongs to the skill being left: skill 5 gives 100 + 60 = 160,
// and an empty or impossible slot just the 60.
const std::vector<CycleCase> kCycleCases = {
    {"ToTheNextSlot", {1, 5, 28, 0, 0, 0, 0, 0}, 1, 2, 100 + 60},
    {"AnEmptyNextSlotLeadsBackToSlotZero", {1, 5, 28, 0, 81, 82, 84, 90}, 2, 0, 40 + 60},
    {"AfterSlotSevenComesSlotZero", {1, 5, 28, 81, 82, 84, 90, 48}, 7, 0, 300 + 60},
    {"FromSlotZero", {1, 5, 0, 0, 0, 0, 0, 0}, 0, 1, 8 + 60},
    {"SlotZeroEvenWhenItIsEmpty", {0, 5, 0, 0, 0, 0, 0, 0}, 1, 0, 100 + 60},
    {"AnEmptyCurrentSlotCostsASecond", {1, 0, 5, 0, 0, 0, 0, 0}, 1, 2, 60},
    {"ADamagedSlotNumberLeadsToSlotZero", {1, 5, 0, 0, 0, 0, 0, 0}, 9, 0, 60},
};

class CursolCycle : public PointerTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CursolCycle, RightShiftMovesToTheNextFilledSlot) {
    const CycleCase& c = GetParam();
    Chr& unit = Place(kSelected, TEAM_PLAYER, kPx + 2048, kPz);
    std::copy(c.skill.begin(), c.skill.end(), unit.skill);
    unit.cr_skl = c.from;
    // The unit starts out acting on a target, so the idle order seen below must have been written
    // by the key, while the mode must survive it.
    unit.mode = CHR_MODE_ACTIVE;
    unit.tmode = TMODE_UNIT;
    g_sel_chr = kSelected;
    Key(0x36, true);
    H().Frame();
    EXPECT_EQ(unit.cr_skl, c.to);
    EXPECT_EQ(unit.cool, c.cool);
    EXPECT_EQ(unit.tmode, TMODE_IDLE) << "the unit waits idle";
    EXPECT_EQ(unit.mode, CHR_MODE_ACTIVE);
    // The key stays down for three more frames. If each frame cycled, the row FromSlotZero would
    // go from 1 to 0, 1 and 0 again and fail here.
    H().Frame(3);
    EXPECT_EQ(unit.cr_skl, c.to) << "a held key cycles once";
}

INSTANTIATE_TEST_SUITE_P(Cases, CursolCycle, ::testing::ValuesIn(kCycleCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PointerTest, RightShiftCyclesOnlyInBattle) {
    for (int32_t scene : {0, 1}) {
        g_mode = scene;
        Chr& unit = Place(kSelected, TEAM_PLAYER, kPx + 2048, kPz);
        g_sel_chr = kSelected;
        // Press and release each get a frame of their own, so the second scene sees a fresh press.
        // A key still held from the first would not cycle anyway and would hide a mistake.
        Key(0x36, true);
        H().Frame();
        Key(0x36, false);
        H().Frame();
        // Both the slot and the cool-down keep the values Place gave them: the key must not charge
        // the unit for a change it did not make.
        EXPECT_EQ(unit.cr_skl, 1) << scene;
        EXPECT_EQ(unit.cool, 0) << scene;
    }
}

} // namespace
