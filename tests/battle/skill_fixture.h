// A battle field for skill uses: the task pool with the field-object anchor,
// an actor and a target on the player's side, and a known seed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "battle/battle_task_tbl.h"
#include "battle/object00.h"
#include "battle/skl_plan.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "tests/support/task_pool.h"
#include "world/chr.h"
#include "world/chr_effect.h"

inline constexpr int32_t kOne = 4096;
inline constexpr int32_t kActor = 5;
inline constexpr int32_t kTarget = 9;
inline constexpr int32_t kSkillSlot = 3;
inline constexpr int32_t kParamUnset = 0x5a5a5a5a; // what a free record's words hold
inline constexpr uint32_t kSkillSeed = 14;         // draws of the skills that draw: all differ

inline void SkillIdle(Gtsk*) {}

inline Chr& Actor() { return chr_game[kActor]; }
inline Chr& Target() { return chr_game[kTarget]; }
// Puts the skill into the actor's current slot.
inline void Give(int32_t skill) { Actor().skill[kSkillSlot] = skill; }

// Test names of the kinds the skills create.
inline std::string SkillKindName(uint16_t kind) {
    static const std::map<uint16_t, std::string> names = {
        {TASK_SWORD, "Sword"},
        {TASK_ATTACK, "Attack"},
        {TASK_EFCT_HEALING, "EfctHealing"},
        {TASK_FIRE_BALL, "FireBall"},
        {TASK_LIGHT_BALL, "LightBall"},
        {TASK_THUNDER_BALL, "ThunderBall"},
        {TASK_ARROW, "Arrow"},
        {TASK_SHOT, "Shot"},
        {TASK_CROUD, "Croud"},
        {TASK_WAVE_SHOT, "WaveShot"},
        {TASK_RING_BLAST, "RingBlast"},
        {TASK_CURVE_SHOT, "CurveShot"},
        {TASK_SPELL_SLOW, "SpellSlow"},
        {TASK_SPELL_BARRIOR, "SpellBarrior"},
        {TASK_SHIELD, "Shield"},
        {TASK_MINE, "Mine"},
        {TASK_SPELL_SUMMON, "SpellSummon"},
        {TASK_WATER, "Water"},
        {TASK_HEAL_SPRING, "HealSpring"},
        {TASK_RESRECTION, "Resrection"},
        {TASK_EFCT00, "Efct00"},
        {TASK_ITEM, "Item"},
    };
    const auto it = names.find(kind);
    return it != names.end() ? it->second : "kind" + std::to_string(kind);
}

// One word as the expected strings write it: the actor, the target and the
// skill by letter, everything else by value.
inline std::string SkillWord(int index, int32_t value, int32_t skill) {
    std::string v = std::to_string(value);
    if (index == 2 && value == kActor) v = "A";
    if (index == 3 && value == kTarget) v = "T";
    if (index == 4 && value == skill) v = "S";
    return " " + std::to_string(index) + "=" + v;
}

// "Kind@owner w=v ...", the owner "anchor" or "first" (the use's first task).
inline std::string SkillTaskText(uint16_t kind, const char* owner, const int32_t* param,
                                 uint32_t written, int32_t skill) {
    std::string s = SkillKindName(kind) + "@" + owner;
    for (int i = 0; i < kTaskParamCount; ++i)
        if ((written >> i & 1u) != 0) s += SkillWord(i, param[i], skill);
    return s;
}

// A plan as text, tasks joined by "; ". With only_buildable, the tasks this
// build can create: a kind with a row, whose owner is created too.
inline std::string SkillPlanText(const SklUsePlan& plan, int32_t skill, bool only_buildable) {
    std::string s;
    bool kept[kSklPlanTasks] = {};
    for (int i = 0; i < plan.count; ++i) {
        const SklTaskPlan& t = plan.task[static_cast<size_t>(i)];
        const bool on_anchor = t.owner == kSklOwnerAnchor;
        kept[i] = !only_buildable || (BattleTaskInit(t.kind) != nullptr &&
                                      (on_anchor || kept[static_cast<size_t>(t.owner)]));
        if (!kept[i]) continue;
        if (!s.empty()) s += "; ";
        s +=
            SkillTaskText(t.kind, on_anchor ? "anchor" : "first", t.param.data(), t.written, skill);
    }
    return s;
}

class SkillField : public ::testing::Test {
  protected:
    void SetUp() override {
        root = TestStartTaskPool();
        Gtsk* field = TaskCreate(root, root, SkillIdle, TASK_FIELD);
        anchor = TaskCreate(field, root, Object00Init, TASK_OBJECT00);
        TaskCall(anchor);
        end = TaskCreate(anchor, root, SkillIdle, TASK_TIME); // marks the end of what is made
        // Creation does not clear the parameter words: mark every free record's.
        for (Gtsk& t : gtsk_pool)
            if (t.used == 0) std::fill(std::begin(t.param), std::end(t.param), kParamUnset);
        std::memset(chr_game, 0, sizeof(chr_game));
        MakeUnit(kActor, 10);
        MakeUnit(kTarget, 7);
        Chr& a = chr_game[kActor];
        a.mp = 40 * kOne;
        a.max_mp = 40 * kOne;
        a.exp = 100;
        a.x = 1000;
        a.z = -2000;
        a.id1 = kTarget;
        a.mode = CHR_MODE_ACTIVE;
        a.tmode = TMODE_UNIT;
        a.cr_skl = kSkillSlot;
        Chr& t = chr_game[kTarget];
        t.efct_kind[2] = EFCT_STR;
        t.efct_val[2] = kOne;
        t.efct_time[2] = 100;
        t.efct_kind[5] = EFCT_HP;
        t.efct_val[5] = -32;
        t.efct_time[5] = 50;
        g_rand_seed = kSkillSeed;
    }

    static Chr& MakeUnit(int32_t id, int32_t lv) {
        Chr& c = chr_game[id];
        c.f = 1;
        c.team = TEAM_PLAYER;
        c.lv = lv;
        c.hp = 10 * kOne;
        c.max_hp = 30 * kOne;
        return c;
    }

    static int Used() {
        int n = 0;
        for (const Gtsk& t : gtsk_pool) n += t.used;
        return n;
    }

    // The tasks made behind the anchor, in run order, as text; words a record
    // still holds from before count as unwritten. The cure's spark column is
    // not a skill task and is left out.
    std::string MadeText(int32_t skill) const {
        std::string s;
        const Gtsk* first = nullptr;
        for (const Gtsk* t = anchor->next; t != nullptr && t != end; t = t->next) {
            if (t->kind == TASK_EFCT01) continue;
            if (first == nullptr) first = t;
            uint32_t written = 0;
            for (int i = 0; i < kTaskParamCount; ++i)
                if (t->param[i] != kParamUnset) written |= 1u << i;
            const char* owner = t->parent == anchor ? "anchor" : t->parent == first ? "first" : "?";
            if (!s.empty()) s += "; ";
            s += SkillTaskText(t->kind, owner, t->param, written, skill);
        }
        return s;
    }

    Gtsk* root = nullptr;
    Gtsk* anchor = nullptr;
    Gtsk* end = nullptr;
};
