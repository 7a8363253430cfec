// Skill use over the whole skill table: for every row, the tasks a use
// creates with their parameter words (drawn ones included, for a fixed seed),
// the instant uses, the experience, the MP and the cool-down; then the uses
// that fail, the damaged ids and a full task pool.
#include "battle/chr_use_skill.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <ostream>
#include <string>

#include "battle/skl_plan.h"
#include "engine/task.h"
#include "tests/battle/skill_fixture.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/skl_tbl.h"

namespace {

// The tasks and effects are compared as whole strings, so a task, word or change that is added,
// lost or reordered fails the row.
struct RowCase {
    int32_t id;
    const char* name;
    // The plan's tasks, "Kind@owner word=value ..." joined by "; ". A, T and S
    // stand for the actor, its target and the skill id.
    const char* tasks;
    // What the use changes itself: the actor's experience gained, mode and
    // order; the target's hit points and effect slots; "column" for the spark
    // column raised on the target.
    const char* effects;
    // Ten points everywhere except skill 83, which works only on a fallen target and so starts
    // from 0.
    int32_t target_hp;
};

// Actor level 10, target level 7, seed kSkillSeed.
const RowCase kRows[] = {
    {1, "Wait", "", "", 10 * kOne},
    {2, "NoEffect", "", "", 10 * kOne},
    {5, "Sword", "Sword@anchor 1=0 2=A 3=T 4=S 11=120 16=8 17=0 18=3", "", 10 * kOne},
    {6, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=130 16=6 17=0 18=2", "", 10 * kOne},
    {7, "SwordDrawnDirection", "Sword@anchor 1=1 2=A 3=T 4=S 11=180 16=3 17=0 18=4", "", 10 * kOne},
    {8, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=140 16=5 17=1 18=5", "", 10 * kOne},
    {9, "TwoSwords",
     "Sword@anchor 1=0 2=A 3=T 4=S 11=130 16=3 17=0 18=6; Sword@first 1=1 2=A 3=T 4=S 11=130 16=3 "
     "17=0 18=6",
     "", 10 * kOne},
    {10, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=160 16=2 17=3 18=1", "", 10 * kOne},
    {11, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=110 16=12 17=0 18=3", "", 10 * kOne},
    {14, "Sword", "Sword@anchor 1=0 2=A 3=T 4=S 11=110 16=2 17=2 18=0", "", 10 * kOne},
    {15, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=120 16=2 17=0 18=2", "", 10 * kOne},
    {16, "Sword", "Sword@anchor 1=0 2=A 3=T 4=S 11=130 16=2 17=1 18=7", "", 10 * kOne},
    {17, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=160 16=2 17=1 18=6", "", 10 * kOne},
    {18, "Sword", "Sword@anchor 1=0 2=A 3=T 4=S 11=140 16=2 17=2 18=0", "", 10 * kOne},
    {19, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=110 16=2 17=0 18=3", "", 10 * kOne},
    {20, "Sword", "Sword@anchor 1=1 2=A 3=T 4=S 11=170 16=2 17=3 18=5", "", 10 * kOne},
    {21, "Sword", "Sword@anchor 1=0 2=A 3=T 4=S 11=140 16=2 17=0 18=4", "", 10 * kOne},
    {22, "TwoSwords",
     "Sword@anchor 1=0 2=A 3=T 4=S 11=150 16=2 17=0 18=5; Sword@first 1=1 2=A 3=T 4=S 11=150 16=2 "
     "17=0 18=5",
     "", 10 * kOne},
    {23, "Sword", "Sword@anchor 1=0 2=A 3=T 4=S 11=120 16=2 17=0 18=0", "", 10 * kOne},
    {24, "Sword", "Sword@anchor 1=0 2=A 3=T 4=S 11=120 16=2 17=4 18=1", "", 10 * kOne},
    {25, "SwordDrawnDirection", "Sword@anchor 1=1 2=A 3=T 4=S 11=120 16=2 17=5 18=3", "",
     10 * kOne},
    {28, "FireBall", "FireBall@anchor 2=A 3=T 4=S 11=12 16=256", "", 10 * kOne},
    {29, "LightBall", "LightBall@anchor 2=A 3=T 4=S 11=10 16=160", "", 10 * kOne},
    {30, "ThunderBall", "ThunderBall@anchor 2=A 3=T 4=S 11=16 16=90", "", 10 * kOne},
    {31, "Arrow", "Arrow@anchor 1=0 2=A 3=T 4=S 11=10", "", 10 * kOne},
    {32, "Arrow", "Arrow@anchor 1=1 2=A 3=T 4=S 11=10", "", 10 * kOne},
    {33, "Croud", "Croud@anchor 2=A 3=T 4=S 13=1280 16=850 18=0", "", 10 * kOne},
    {34, "FireBall", "FireBall@anchor 2=A 3=T 4=S 11=10 16=192", "", 10 * kOne},
    {35, "Shot", "Shot@anchor 2=A 3=T 4=S 11=8 16=128", "", 10 * kOne},
    {36, "FireBall", "FireBall@anchor 2=A 3=T 4=S 11=14 16=256", "", 10 * kOne},
    {37, "Arrow", "Arrow@anchor 1=0 2=A 3=T 4=S 11=13", "", 10 * kOne},
    {38, "Arrow", "Arrow@anchor 1=0 2=A 3=T 4=S 11=20", "", 10 * kOne},
    {39, "FireBall", "FireBall@anchor 2=A 3=T 4=S 11=12 16=256", "", 10 * kOne},
    {40, "WaveShotDrawsColourThenShade", "WaveShot@anchor 2=A 3=T 4=S 11=8 18=2 19=1", "",
     10 * kOne},
    {41, "RingBlast", "RingBlast@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {42, "RingBlast", "RingBlast@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {43, "Arrow", "Arrow@anchor 1=2 2=A 3=T 4=S 11=13", "", 10 * kOne},
    {44, "Arrow", "Arrow@anchor 1=3 2=A 3=T 4=S 11=13", "", 10 * kOne},
    {45, "TwoCurveShotsDrawInTurn",
     "CurveShot@anchor 2=A 3=T 4=S 18=1 19=2584; CurveShot@first 2=A 3=T 4=S 18=2 19=1276", "",
     10 * kOne},
    {46, "Croud", "Croud@anchor 2=A 3=T 4=S 13=768 16=200 18=0", "", 10 * kOne},
    {47, "FireBall", "FireBall@anchor 2=A 3=T 4=S 11=10 16=256", "", 10 * kOne},
    {48, "Summon", "SpellSummon@anchor 1=0 2=A 3=T 4=S", "exp+2 tmode=2", 10 * kOne},
    {49, "Summon", "SpellSummon@anchor 1=1 2=A 3=T 4=S", "exp+2 tmode=2", 10 * kOne},
    {50, "SummonDrawnElement", "SpellSummon@anchor 1=4 2=A 3=T 4=S", "exp+2 tmode=2", 10 * kOne},
    {51, "Summon", "SpellSummon@anchor 1=2 2=A 3=T 4=S", "exp+2 tmode=2", 10 * kOne},
    {52, "Summon", "SpellSummon@anchor 1=3 2=A 3=T 4=S", "exp+2 tmode=2", 10 * kOne},
    {53, "Summon", "SpellSummon@anchor 1=4 2=A 3=T 4=S", "exp+2 tmode=2", 10 * kOne},
    {54, "Summon", "SpellSummon@anchor 1=5 2=A 3=T 4=S", "exp+2 tmode=2", 10 * kOne},
    {59, "Water", "Water@anchor 2=A 3=T 4=S", "exp+5 tmode=2", 10 * kOne},
    {61, "Dash", "", "exp+5 mode=16 tmode=2", 10 * kOne},
    {62, "SwordAndFireBall",
     "Sword@anchor 1=0 2=A 3=T 4=S 11=120 16=8 17=0 18=3; FireBall@first 2=A 3=T 4=S 11=12 16=256",
     "", 10 * kOne},
    {63, "SwordAndThunderBall",
     "Sword@anchor 1=0 2=A 3=T 4=S 11=180 16=2 17=0 18=5; ThunderBall@first 2=A 3=T 4=S 11=16 "
     "16=90",
     "", 10 * kOne},
    {66, "SpellSlow", "SpellSlow@anchor 0=1 2=A 3=T 4=S 11=-8192", "exp+5", 10 * kOne},
    {67, "SpellSlow", "SpellSlow@anchor 0=1 2=A 3=T 4=S 11=8192", "exp+5", 10 * kOne},
    {68, "SpellSlow", "SpellSlow@anchor 0=2 2=A 3=T 4=S 11=-12288", "exp+5", 10 * kOne},
    {69, "SpellSlow", "SpellSlow@anchor 0=2 2=A 3=T 4=S 11=12288", "exp+5", 10 * kOne},
    {70, "SpellSlow", "SpellSlow@anchor 0=3 2=A 3=T 4=S 11=-12288", "exp+5", 10 * kOne},
    {71, "SpellSlow", "SpellSlow@anchor 0=3 2=A 3=T 4=S 11=12288", "exp+5", 10 * kOne},
    {72, "SpellSlow", "SpellSlow@anchor 0=4 2=A 3=T 4=S 11=-12288", "exp+5", 10 * kOne},
    {73, "SpellSlow", "SpellSlow@anchor 0=4 2=A 3=T 4=S 11=12288", "exp+5", 10 * kOne},
    {74, "SpellSlow", "SpellSlow@anchor 0=5 2=A 3=T 4=S 11=-12288", "exp+5", 10 * kOne},
    {75, "SpellSlow", "SpellSlow@anchor 0=5 2=A 3=T 4=S 11=12288", "exp+5", 10 * kOne},
    {76, "SpellSlow", "SpellSlow@anchor 0=6 2=A 3=T 4=S 11=0", "exp+5", 10 * kOne},
    {77, "SpellSlow", "SpellSlow@anchor 0=7 2=A 3=T 4=S 11=0", "exp+5", 10 * kOne},
    {78, "SpellSlow", "SpellSlow@anchor 0=8 2=A 3=T 4=S 11=-32", "exp+5", 10 * kOne},
    {79, "SpellBarrior", "SpellBarrior@anchor 1=0 2=A 3=T 4=S", "exp+5", 10 * kOne},
    {80, "Shield", "Shield@anchor 2=A 3=T 4=S 18=2", "exp+2", 10 * kOne},
    {81, "Heal", "EfctHealing@anchor 2=A 3=T 4=S 18=1", "exp+3 hp=94208", 10 * kOne},
    {82, "HealCutToMaxHp", "EfctHealing@anchor 2=A 3=T 4=S 18=3", "exp+3 hp=122880", 10 * kOne},
    {83, "Resrection", "Resrection@anchor 2=A 3=T", "exp+8", 0},
    {84, "Cure", "", "exp+8 slot2=0 column", 10 * kOne},
    {90, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {91, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {92, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {93, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {94, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {95, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {96, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {97, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {98, "Attack", "Attack@anchor 2=A 3=T 4=S", "", 10 * kOne},
    {109, "HealSpring", "HealSpring@anchor 2=A 3=T 4=S 5=1000 7=-2000", "", 10 * kOne},
    {115, "Mine", "Mine@anchor 2=A 3=T 4=S 11=12", "", 10 * kOne},
};

// Draws from the random sequence per use, for the rows that draw.
const std::map<int32_t, int> kDraws = {{7, 1}, {25, 1}, {40, 2}, {45, 4}, {50, 1}};

// An id with no row in kRows becomes a row named "Empty" that expects no tasks and no effects. The
// same lookup supplies the test names.
RowCase Expected(int32_t id) {
    for (const RowCase& c : kRows)
        if (c.id == id) return c;
    return {id, "Empty", "", "", 10 * kOne};
}

// Counts the draws off from the fixed seed and puts the caller's seed back, so asking leaves the
// running sequence alone. It relies on the seed advancing alike whatever bound Rand is given.
uint32_t SeedAfter(int draws) {
    const uint32_t saved = g_rand_seed;
    g_rand_seed = kSkillSeed;
    for (int i = 0; i < draws; ++i) Rand(1);
    const uint32_t after = g_rand_seed;
    g_rand_seed = saved;
    return after;
}

// The space goes only between words, so a use that changes nothing gives an empty string and
// matches an empty expectation.
void Append(std::string& s, const std::string& word) {
    if (!s.empty()) s += " ";
    s += word;
}

// Compares the live records with copies taken before the use. The order is fixed as experience,
// mode, order, hit points, slots, column, and the effects strings in kRows must keep to it.
std::string EffectText(const Chr& a0, const Chr& t0) {
    const Chr& a = chr_game[kActor];
    const Chr& t = chr_game[kTarget];
    std::string s;
    // At level 10 a heal shows exp+3 (10 / 3), a status spell exp+5 (10 / 2) and a summon exp+2
    // (10 / 4).
    if (a.exp != a0.exp) Append(s, "exp+" + std::to_string(a.exp - a0.exp));
    if (a.mode != a0.mode) Append(s, "mode=" + std::to_string(a.mode));
    if (a.tmode != a0.tmode) Append(s, "tmode=" + std::to_string(a.tmode));
    // The value is the raw fixed-point total after the use, not the gain: 94208 is 23 points, up
    // from 10.
    if (t.hp != t0.hp) Append(s, "hp=" + std::to_string(t.hp));
    for (int i = 0; i < kChrEfctSlots; ++i) {
        // A slot counts as unchanged only if its kind, value and time all match the copy, so a
        // timer that was merely restarted is reported too.
        if (t.efct_kind[i] == t0.efct_kind[i] && t.efct_val[i] == t0.efct_val[i] &&
            t.efct_time[i] == t0.efct_time[i])
            continue;
        // Only a slot with all three fields at zero reads "=0". A half-cleared one reads "
        // changed", which no row expects, so it fails.
        const bool cleared = t.efct_kind[i] == 0 && t.efct_val[i] == 0 && t.efct_time[i] == 0;
        Append(s, "slot" + std::to_string(i) + (cleared ? "=0" : " changed"));
    }
    // Walks every spark column task, so a second column or one raised on another unit adds a word
    // of its own and breaks the match.
    for (Gtsk* c = TaskFind(TASK_EFCT01); c != nullptr; c = TaskFindNext(c, TASK_EFCT01))
        Append(s, c->param[2] == kTarget ? "column" : "column elsewhere");
    return s;
}

class SkillRows : public SkillField, public ::testing::WithParamInterface<int32_t> {};

// The plan is made first and checked against the row. Then the seed is rewound and the real use
// must make the same tasks from the same draws, change only what the row says, and pay.
TEST_P(SkillRows, CreateTheirTasksApplyTheirUseAndArePaid) {
    const int32_t id = GetParam();
    const RowCase c = Expected(id);
    if (c.name == std::string("Empty")) {
        // A table row that holds a real skill but has no entry in kRows fails here, so a new skill
        // cannot go untested.
        EXPECT_EQ(skl_tbl[static_cast<size_t>(id)].cat, SKL_CAT_NONE);
    }
    Give(id);
    // Set before the copies are taken, so EffectText does not report it as something the use did.
    Target().hp = c.target_hp;
    const Chr a0 = Actor();
    const Chr t0 = Target();

    const SklUsePlan plan = SklPlanTasks(Actor(), kActor, id);
    EXPECT_EQ(SkillPlanText(plan, id, false), c.tasks);
    // Skills missing from kDraws are expected to draw nothing, so their seed must still be
    // kSkillSeed after the plan.
    const auto draws = kDraws.find(id);
    const uint32_t after = SeedAfter(draws != kDraws.end() ? draws->second : 0);
    EXPECT_EQ(g_rand_seed, after);

    // Planning has moved the seed on. Without the rewind the use would draw other words than the
    // plan it is compared with.
    g_rand_seed = kSkillSeed;
    ChrUseSkill(kActor);
    EXPECT_EQ(g_rand_seed, after) << "the use draws what its plan draws";
    EXPECT_EQ(MadeText(id), SkillPlanText(plan, id, true)) << "every task this build has is made";
    EXPECT_EQ(EffectText(a0, t0), c.effects);
    // The table holds the cost in whole points while mp is fixed point, hence the factor. The
    // cool-down is stored as it stands.
    EXPECT_EQ(Actor().mp, a0.mp - SklGet(id).cost * kOne);
    EXPECT_EQ(Actor().cool, SklGet(id).cool);
}

// The range ends before kSklCount, so it covers the whole table. The id in the name keeps it
// unique, since names such as "Sword" repeat and duplicates are not allowed.
INSTANTIATE_TEST_SUITE_P(AllRows, SkillRows, ::testing::Range(0, kSklCount), [](const auto& p) {
    return "Skill" + std::to_string(p.param) + Expected(p.param).name;
});

// --- Uses that fail change nothing --------------------------------------

struct FailCase {
    const char* name;
    int32_t skill;
    // A lambda without captures converts to this pointer. It runs after Give, so it can spoil a
    // use that was otherwise ready.
    void (*set_up)();
};

// The test library finds this by overload. Without it a failing case would be printed as raw
// bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class SkillFails : public SkillField, public ::testing::WithParamInterface<FailCase> {};

// Every record is compared byte for byte, not just the actor and the target, so a failed use may
// not write to an unrelated unit either.
TEST_P(SkillFails, PayNothingAndChangeNothing) {
    const FailCase& c = GetParam();
    Give(c.skill);
    c.set_up();
    std::array<Chr, kChrGameCount> before;
    // A byte copy carries the padding along as well, which the memcmp below needs in order to
    // compare equal.
    std::memcpy(before.data(), chr_game, sizeof(chr_game));
    const int used = Used();
    ChrUseSkill(kActor);
    EXPECT_EQ(std::memcmp(before.data(), chr_game, sizeof(chr_game)), 0);
    EXPECT_EQ(Used(), used) << "no task";
    // Skill 45 draws four times when it works, so an untouched seed shows that the MP check stops
    // it before any draw.
    EXPECT_EQ(g_rand_seed, kSkillSeed) << "no draw";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkillFails,
    ::testing::Values(FailCase{"TooLittleMp", 83,
                               [] {
                                   // Resurrection needs a fallen target, so this leaves the MP as
                                   // the only reason to fail: one unit short of the 32 points it
                                   // costs.
                                   Target().hp = 0;
                                   Actor().mp = 32 * kOne - 1;
                               }},
                      FailCase{"TooLittleMpForADrawingSkill", 45,
                               [] { Actor().mp = 5 * kOne - 1; }},
                      FailCase{"HealOnFullHp", 81, [] { Target().hp = Target().max_hp; }},
                      FailCase{"HealOnAnEnemy", 82, [] { Target().team = TEAM_ENEMY; }},
                      FailCase{"HealOnAFallenAlly", 81, [] { Target().hp = kOne - 1; }},
                      FailCase{"HealOnAFreeRecord", 81, [] { Target().f = 0; }},
                      FailCase{"HealWithNoTarget", 81, [] { Actor().id1 = kChrNone; }},
                      FailCase{"HealOnANegativeId", 81, [] { Actor().id1 = -1; }},
                      FailCase{"ResurrectionOnALivingAlly", 83, [] { Target().hp = 1; }},
                      FailCase{"ResurrectionOnAFreeRecord", 83,
                               [] {
                                   // The target has fallen as the skill requires, so only the
                                   // freed record can make the use fail.
                                   Target().hp = 0;
                                   Target().f = 0;
                               }},
                      FailCase{"ResurrectionPastTheField", 83, [] { Actor().id1 = kChrGameCount; }},
                      FailCase{"CureWithNothingToClear", 84, [] { ChrClearEffects(&Target()); }},
                      FailCase{"CurePastTheField", 84, [] { Actor().id1 = kChrNone; }},
                      FailCase{"SecondShield", 80, [] { Actor().efct_kind[7] = EFCT_HALF; }},
                      FailCase{"ActorRecordFree", 28, [] { Actor().f = 0; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SkillField, AnActorIdOutsideTheFieldDoesNothing) {
    Give(28);
    std::array<Chr, kChrGameCount> before;
    std::memcpy(before.data(), chr_game, sizeof(chr_game));
    // These ids lie on both sides of the array, so the range must be checked before chr_game is
    // indexed. The negative one needs a lower bound as well.
    for (int32_t id : {-1, kChrGameCount, kChrNone, 0x7fffffff}) ChrUseSkill(id);
    EXPECT_EQ(std::memcmp(before.data(), chr_game, sizeof(chr_game)), 0);
    EXPECT_EQ(g_rand_seed, kSkillSeed);
}

// The MP check refuses only less than the cost: 32 * kOne pays for skill 83 and leaves 0, where
// one unit less failed above.
TEST_F(SkillField, ExactlyTheCostInMpIsEnoughAndLeavesNone) {
    for (const auto& [skill, cost] : {std::pair{28, 1}, std::pair{83, 32}}) {
        Give(skill);
        // Skill 83 needs a fallen target. Skill 28 is used on the same fallen target and still
        // pays.
        Target().hp = 0;
        Actor().mp = cost * kOne;
        Actor().cool = 0;
        ChrUseSkill(kActor);
        EXPECT_EQ(Actor().mp, 0) << skill;
        EXPECT_EQ(Actor().cool, SklGet(skill).cool) << skill;
    }
}

// The first two pairs have a bad slot, the last two a bad skill id. All of them act as a free
// skill, not as a failed use, because the cool-down is still written.
TEST_F(SkillField, ADamagedSlotOrSkillIdUsesTheEmptyRow) {
    for (const auto& [slot, skill] :
         {std::pair{8, 28}, std::pair{-1, 28}, std::pair{3, 200}, std::pair{3, -7}}) {
        Actor().cr_skl = slot;
        Give(skill);
        Actor().cool = 9; // the empty row's cool-down of 0 replaces whatever stood
        ChrUseSkill(kActor);
        EXPECT_EQ(Actor().cool, 0);
        // The empty row costs no MP and gives no experience, so both stay at the values the record
        // began with.
        EXPECT_EQ(Actor().mp, 40 * kOne);
        EXPECT_EQ(Actor().exp, 100);
    }
    EXPECT_EQ(g_rand_seed, kSkillSeed);
}

// Skill 1 leaves an order alone unless the actor is on the enemy team, so the same record is used
// twice with only its team changed.
TEST_F(SkillField, WaitSendsOnlyAnEnemyIdle) {
    Give(1);
    ChrUseSkill(kActor);
    EXPECT_EQ(Actor().tmode, TMODE_UNIT) << "a unit keeps its order";
    Actor().team = TEAM_ENEMY;
    // The first use left a cool-down standing and this one still takes effect: ChrUseSkill does
    // not itself wait for the cool-down to run out.
    ChrUseSkill(kActor);
    EXPECT_EQ(Actor().tmode, TMODE_IDLE);
    EXPECT_EQ(Actor().cool, 8);
}

TEST_F(SkillField, ExperienceFollowsTheActorsLevelWithinItsBounds) {
    // The division drops the remainder before the bounds apply: level 3 with the shield gives 3 /
    // 4 = 0, raised to 1, and level 300 with a status spell gives 150, cut to 99.
    struct Case {
        int32_t skill, lv, exp;
    };
    // Heals give lv/3 within 1..15, status spells lv/2 within 1..99, the
    // shield and the summons lv/4 within 1..99, dash and water lv/2 within 1..63.
    for (const Case& c :
         {Case{81, 1, 1}, Case{81, 60, 15}, Case{66, 1, 1}, Case{66, 300, 99}, Case{80, 3, 1},
          Case{80, 100, 25}, Case{48, 500, 99}, Case{61, 140, 63}, Case{59, 9, 4}}) {
        Give(c.skill);
        Actor().lv = c.lv;
        Actor().exp = 0;
        Actor().mp = 40 * kOne;
        Actor().cool = 0;
        // The heal cases come one after the other, and a heal on a full target is refused and pays
        // nothing, so the target is hurt again for each case.
        Target().hp = 10 * kOne;
        ChrUseSkill(kActor);
        EXPECT_EQ(Actor().exp, c.exp) << "skill " << c.skill << " lv " << c.lv;
    }
}

TEST_F(SkillField, AFullPoolStillPaysMpCoolDownAndExperience) {
    // TaskCreate returns null once the pool is full, which ends the loop. From here on no use can
    // get a task.
    while (TaskCreate(root, root, SkillIdle, TASK_TREE) != nullptr) {}
    struct Case {
        int32_t skill, exp;
    };
    for (const Case& c :
         {Case{9, 0}, Case{45, 0}, Case{50, 2}, Case{62, 0}, Case{81, 3}, Case{84, 8}}) {
        Give(c.skill);
        Actor().mp = 40 * kOne;
        Actor().cool = 0;
        Actor().exp = 100;
        // A cure with nothing to clear fails and pays nothing, so skill 84 needs a filled slot
        // here.
        Target().efct_kind[0] = EFCT_STR;
        Target().hp = 10 * kOne;
        g_rand_seed = kSkillSeed;
        // The returned plan is dropped. It is made only to learn where the seed ends, then the
        // seed is rewound for the use.
        SklPlanTasks(Actor(), kActor, c.skill);
        const uint32_t after = g_rand_seed;
        g_rand_seed = kSkillSeed;
        ChrUseSkill(kActor);
        // The count stays at the pool size, so the use neither gained a task nor freed one to make
        // room.
        EXPECT_EQ(Used(), kTaskPoolSize);
        EXPECT_EQ(Actor().mp, (40 - SklGet(c.skill).cost) * kOne) << c.skill;
        EXPECT_EQ(Actor().cool, SklGet(c.skill).cool) << c.skill;
        EXPECT_EQ(Actor().exp, 100 + c.exp) << c.skill;
        EXPECT_EQ(g_rand_seed, after) << "the words are still drawn";
        // The heal is applied by the use itself, not by its task, so the target goes from 10
        // points to 23 with no task made.
        if (c.skill == 81) { EXPECT_EQ(Target().hp, 94208) << "the heal took place"; }
        if (c.skill == 84) { EXPECT_EQ(Target().efct_kind[0], 0) << "the cure took place"; }
    }
}

} // namespace
