#include "battle/skl_plan.h"

#include <cstddef>

#include "battle/battle_task_tbl.h"
#include "engine/rand.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/skl_tbl.h"

namespace {

struct Word {
    int8_t index;
    int32_t value;
};

// A task kind with up to three fixed words beyond the usual ones.
struct TaskRow {
    uint16_t kind;
    int8_t count;
    std::array<Word, 3> words;
};

// --- Weapon swings -------------------------------------------------------

constexpr int32_t kDrawnDirection = -1; // the sweep direction is Rand(2)

struct SwordWords {
    int32_t wind_up; // param[16], frames
    int32_t speed;   // param[11], angle units per frame
    int32_t trail;   // param[18], trail colour index
    int32_t blade;   // param[17], blade picture
    int32_t dir;     // param[1], or kDrawnDirection
};

enum SwordShape : uint8_t { SWORD_NONE, SWORD_ONE, SWORD_PAIR };

struct SwordRow {
    SwordShape shape;
    SwordWords words;
};

// By sub-kind; sub-kinds 7 and 8 belong to rows without a category.
constexpr std::array<SwordRow, 21> sword_tbl = {{
    {SWORD_ONE, {8, 120, 3, 0, 0}},               // skill 5
    {SWORD_ONE, {6, 130, 2, 0, 1}},               // 6
    {SWORD_ONE, {3, 180, 4, 0, kDrawnDirection}}, // 7
    {SWORD_ONE, {5, 140, 5, 1, 1}},               // 8
    {SWORD_PAIR, {3, 130, 6, 0, 0}},              // 9
    {SWORD_ONE, {2, 160, 1, 3, 1}},               // 10
    {SWORD_ONE, {12, 110, 3, 0, 1}},              // 11
    {SWORD_NONE, {}},                             //
    {SWORD_NONE, {}},                             //
    {SWORD_ONE, {2, 110, 0, 2, 0}},               // 14
    {SWORD_ONE, {2, 120, 2, 0, 1}},               // 15
    {SWORD_ONE, {2, 130, 7, 1, 0}},               // 16
    {SWORD_ONE, {2, 160, 6, 1, 1}},               // 17
    {SWORD_ONE, {2, 140, 0, 2, 0}},               // 18
    {SWORD_ONE, {2, 110, 3, 0, 1}},               // 19
    {SWORD_ONE, {2, 170, 5, 3, 1}},               // 20
    {SWORD_ONE, {2, 140, 4, 0, 0}},               // 21
    {SWORD_PAIR, {2, 150, 5, 0, 0}},              // 22
    {SWORD_ONE, {2, 120, 0, 0, 0}},               // 23
    {SWORD_ONE, {2, 120, 1, 4, 0}},               // 24
    {SWORD_ONE, {2, 120, 3, 5, kDrawnDirection}}, // 25
}};

// --- Missiles ------------------------------------------------------------

enum MissileShape : uint8_t {
    MISSILE_PLAIN,      // the row's fixed words only
    MISSILE_WAVE,       // colour and shade are drawn
    MISSILE_CURVE_PAIR, // two shots, each with a drawn colour and bend
};

struct MissileRow {
    MissileShape shape;
    TaskRow task;
};

// By sub-kind. param[11] is the flight speed (the wave's step), param[16] the
// flight time; an arrow's param[1] picks its picture, a cloud's param[13] is
// its spread and param[18] its colour.
constexpr std::array<MissileRow, 20> missile_tbl = {{
    {MISSILE_PLAIN, {TASK_FIRE_BALL, 2, {{{11, 12}, {16, 256}}}}},        // 28
    {MISSILE_PLAIN, {TASK_LIGHT_BALL, 2, {{{11, 10}, {16, 160}}}}},       // 29
    {MISSILE_PLAIN, {TASK_THUNDER_BALL, 2, {{{11, 16}, {16, 90}}}}},      // 30
    {MISSILE_PLAIN, {TASK_ARROW, 2, {{{11, 10}, {1, 0}}}}},               // 31
    {MISSILE_PLAIN, {TASK_ARROW, 2, {{{11, 10}, {1, 1}}}}},               // 32
    {MISSILE_PLAIN, {TASK_CROUD, 3, {{{16, 850}, {18, 0}, {13, 1280}}}}}, // 33
    {MISSILE_PLAIN, {TASK_FIRE_BALL, 2, {{{11, 10}, {16, 192}}}}},        // 34
    {MISSILE_PLAIN, {TASK_SHOT, 2, {{{11, 8}, {16, 128}}}}},              // 35
    {MISSILE_PLAIN, {TASK_FIRE_BALL, 2, {{{11, 14}, {16, 256}}}}},        // 36
    {MISSILE_PLAIN, {TASK_ARROW, 2, {{{11, 13}, {1, 0}}}}},               // 37
    {MISSILE_PLAIN, {TASK_ARROW, 2, {{{11, 20}, {1, 0}}}}},               // 38
    {MISSILE_PLAIN, {TASK_FIRE_BALL, 2, {{{11, 12}, {16, 256}}}}},        // 39
    {MISSILE_WAVE, {TASK_WAVE_SHOT, 1, {{{11, 8}}}}},                     // 40
    {MISSILE_PLAIN, {TASK_RING_BLAST, 0, {}}},                            // 41
    {MISSILE_PLAIN, {TASK_RING_BLAST, 0, {}}},                            // 42
    {MISSILE_PLAIN, {TASK_ARROW, 2, {{{11, 13}, {1, 2}}}}},               // 43
    {MISSILE_PLAIN, {TASK_ARROW, 2, {{{11, 13}, {1, 3}}}}},               // 44
    {MISSILE_CURVE_PAIR, {TASK_CURVE_SHOT, 0, {}}},                       // 45
    {MISSILE_PLAIN, {TASK_CROUD, 3, {{{16, 200}, {18, 0}, {13, 768}}}}},  // 46
    {MISSILE_PLAIN, {TASK_FIRE_BALL, 2, {{{11, 10}, {16, 256}}}}},        // 47
}};

// --- Status spells, the barrier and the shield ---------------------------

// SpellSlow: param[0] the effect kind, param[11] the amount (fixed point).
constexpr TaskRow Slow(int32_t kind, int32_t amount) {
    return {TASK_SPELL_SLOW, 2, {{{0, kind}, {11, amount}}}};
}

// By sub-kind: a lowering spell and its raising twin for each stat.
constexpr std::array<TaskRow, 15> status_tbl = {{
    Slow(EFCT_SPEED, -8192),             // 66
    Slow(EFCT_SPEED, 8192),              // 67
    Slow(EFCT_STR, -12288),              // 68
    Slow(EFCT_STR, 12288),               // 69
    Slow(EFCT_IQ, -12288),               // 70
    Slow(EFCT_IQ, 12288),                // 71
    Slow(EFCT_VIT, -12288),              // 72
    Slow(EFCT_VIT, 12288),               // 73
    Slow(EFCT_DEX, -12288),              // 74
    Slow(EFCT_DEX, 12288),               // 75
    Slow(EFCT_HOLD, 0),                  // 76
    Slow(EFCT_WEAKEN, 0),                // 77
    Slow(EFCT_HP, -32),                  // 78: 32/4096 hit points a frame
    {TASK_SPELL_BARRIOR, 1, {{{1, 0}}}}, // 79
    {TASK_SHIELD, 1, {{{18, 2}}}},       // 80
}};

// --- Summons -------------------------------------------------------------

constexpr int32_t kDrawnElement = -1; // one of the four elementals, by Rand(4)
constexpr int32_t kFirstElement = 2;  // the summon index of the first elemental

// By sub-kind: the summon index (class 32 + index).
constexpr std::array<int32_t, 7> summon_tbl = {0, 1, kDrawnElement, 2, 3, 4, 5};

// --- Swings with a missile -----------------------------------------------

struct SwordMissileRow {
    SwordWords sword;
    TaskRow missile;
};

constexpr std::array<SwordMissileRow, 2> sword_missile_tbl = {{
    {{8, 120, 3, 0, 0}, {TASK_FIRE_BALL, 2, {{{11, 12}, {16, 256}}}}},   // 62
    {{2, 180, 5, 0, 0}, {TASK_THUNDER_BALL, 2, {{{11, 16}, {16, 90}}}}}, // 63
}};

// The heal's picture: its colour index by sub-kind.
constexpr std::array<int32_t, 2> heal_colour_tbl = {1, 3};

constexpr int32_t kMineStep = 12; // param[11]: the thrown mine's first slide step

// --- Building a plan -----------------------------------------------------

struct Use {
    const Chr& actor;
    int32_t actor_id;
    int32_t skill_id;
    SklUsePlan plan;
};

void Set(SklTaskPlan& t, int index, int32_t value) {
    t.param[static_cast<size_t>(index)] = value;
    t.written |= 1u << index;
}

// A task with no words yet.
SklTaskPlan& AddBare(Use& u, uint16_t kind, int8_t owner) {
    SklTaskPlan& t = u.plan.task[static_cast<size_t>(u.plan.count++)];
    t = SklTaskPlan{kind, owner, 0, {}};
    return t;
}

// A task with the usual words: the actor, its target and the skill.
SklTaskPlan& Add(Use& u, uint16_t kind, int8_t owner) {
    SklTaskPlan& t = AddBare(u, kind, owner);
    Set(t, 2, u.actor_id);
    Set(t, 3, u.actor.id1);
    Set(t, 4, u.skill_id);
    return t;
}

SklTaskPlan& AddRow(Use& u, const TaskRow& row, int8_t owner) {
    SklTaskPlan& t = Add(u, row.kind, owner);
    for (int i = 0; i < row.count; ++i) {
        const Word& w = row.words[static_cast<size_t>(i)];
        Set(t, w.index, w.value);
    }
    return t;
}

void AddSword(Use& u, const SwordWords& w) {
    SklTaskPlan& t = Add(u, TASK_SWORD, kSklOwnerAnchor);
    Set(t, 16, w.wind_up);
    Set(t, 11, w.speed);
    Set(t, 18, w.trail);
    Set(t, 17, w.blade);
    if (w.dir == kDrawnDirection) {
        const auto dir = static_cast<int32_t>(Rand(2));
        Set(t, 1, dir);
    } else {
        Set(t, 1, w.dir);
    }
}

void PlanSword(Use& u, int32_t sub) {
    if (sub < 0 || sub >= static_cast<int32_t>(sword_tbl.size())) return;
    const SwordRow& row = sword_tbl[static_cast<size_t>(sub)];
    if (row.shape == SWORD_NONE) return;
    AddSword(u, row.words);
    if (row.shape == SWORD_PAIR) {
        // The second blade sweeps the other way, behind the first and owned by it.
        SklTaskPlan& second = u.plan.task[1];
        second = u.plan.task[0];
        second.owner = 0;
        Set(second, 1, 1);
        u.plan.count = 2;
    }
}

void PlanCurvePair(Use& u) {
    SklTaskPlan& first = Add(u, TASK_CURVE_SHOT, kSklOwnerAnchor);
    const auto colour = static_cast<int32_t>(Rand(3));
    Set(first, 18, colour);
    const auto bend = static_cast<int32_t>(Rand(512));
    Set(first, 19, 2304 + bend);
    SklTaskPlan& second = Add(u, TASK_CURVE_SHOT, 0);
    const auto colour2 = static_cast<int32_t>(Rand(3));
    Set(second, 18, colour2);
    const auto bend2 = static_cast<int32_t>(Rand(768));
    Set(second, 19, 1792 - bend2);
}

void PlanMissile(Use& u, int32_t sub) {
    if (sub < 0 || sub >= static_cast<int32_t>(missile_tbl.size())) return;
    const MissileRow& row = missile_tbl[static_cast<size_t>(sub)];
    if (row.shape == MISSILE_CURVE_PAIR) {
        PlanCurvePair(u);
        return;
    }
    SklTaskPlan& t = AddRow(u, row.task, kSklOwnerAnchor);
    if (row.shape == MISSILE_WAVE) {
        const auto colour = static_cast<int32_t>(Rand(4));
        Set(t, 18, colour);
        const auto shade = static_cast<int32_t>(Rand(2));
        Set(t, 19, shade);
    }
}

void PlanStatus(Use& u, int32_t sub) {
    if (sub < 0 || sub >= static_cast<int32_t>(status_tbl.size())) return;
    AddRow(u, status_tbl[static_cast<size_t>(sub)], kSklOwnerAnchor);
}

void PlanSummon(Use& u, int32_t sub) {
    if (sub < 0 || sub >= static_cast<int32_t>(summon_tbl.size())) return;
    int32_t index = summon_tbl[static_cast<size_t>(sub)];
    if (index == kDrawnElement) index = kFirstElement + static_cast<int32_t>(Rand(4));
    Set(Add(u, TASK_SPELL_SUMMON, kSklOwnerAnchor), 1, index);
}

void PlanSwordMissile(Use& u, int32_t sub) {
    if (sub < 0 || sub >= static_cast<int32_t>(sword_missile_tbl.size())) return;
    const SwordMissileRow& row = sword_missile_tbl[static_cast<size_t>(sub)];
    AddSword(u, row.sword);
    AddRow(u, row.missile, 0); // behind the swing and owned by it
}

void PlanHeal(Use& u, int32_t sub) {
    if (sub < 0 || sub >= static_cast<int32_t>(heal_colour_tbl.size())) return;
    Set(Add(u, TASK_EFCT_HEALING, kSklOwnerAnchor), 18, heal_colour_tbl[static_cast<size_t>(sub)]);
}

void PlanResurrection(Use& u) {
    // The raising spell follows the actor and its target only.
    SklTaskPlan& t = AddBare(u, TASK_RESRECTION, kSklOwnerAnchor);
    Set(t, 2, u.actor_id);
    Set(t, 3, u.actor.id1);
}

void PlanHealSpring(Use& u) {
    SklTaskPlan& t = Add(u, TASK_HEAL_SPRING, kSklOwnerAnchor);
    Set(t, 5, u.actor.x);
    Set(t, 7, u.actor.z);
}

} // namespace

SklUsePlan SklPlanTasks(const Chr& actor, int32_t actor_id, int32_t skill_id) {
    Use u{actor, actor_id, skill_id, {}};
    const Skl& row = SklGet(skill_id);
    switch (row.cat) {
    case SKL_CAT_SWORD: PlanSword(u, row.sub); break;
    case SKL_CAT_ATTACK: Add(u, TASK_ATTACK, kSklOwnerAnchor); break;
    case SKL_CAT_HEAL: PlanHeal(u, row.sub); break;
    case SKL_CAT_MISSILE: PlanMissile(u, row.sub); break;
    case SKL_CAT_STATUS: PlanStatus(u, row.sub); break;
    case SKL_CAT_MINE: Set(Add(u, TASK_MINE, kSklOwnerAnchor), 11, kMineStep); break;
    case SKL_CAT_SUMMON: PlanSummon(u, row.sub); break;
    case SKL_CAT_WATER: Add(u, TASK_WATER, kSklOwnerAnchor); break;
    case SKL_CAT_SWORD_MISSILE: PlanSwordMissile(u, row.sub); break;
    case SKL_CAT_HEAL_SPRING: PlanHealSpring(u); break;
    case SKL_CAT_RESURRECTION: PlanResurrection(u); break;
    default: break; // wait, dash, cure, no effect and the empty row create no task
    }
    return u.plan;
}

int SklCreateTasks(const SklUsePlan& plan) {
    std::array<Gtsk*, kSklPlanTasks> made{};
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    int created = 0;
    for (int i = 0; i < plan.count; ++i) {
        const SklTaskPlan& p = plan.task[static_cast<size_t>(i)];
        Gtsk* owner = p.owner == kSklOwnerAnchor ? anchor : made[static_cast<size_t>(p.owner)];
        Gtsk* t = BattleTaskCreate(owner, p.kind);
        if (t == nullptr) continue;
        for (int w = 0; w < kTaskParamCount; ++w)
            if ((p.written >> w & 1u) != 0) t->param[w] = p.param[static_cast<size_t>(w)];
        made[static_cast<size_t>(i)] = t;
        ++created;
    }
    return created;
}
