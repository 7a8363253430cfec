// Spells in the real frame: the pointer fixture's field and stand-in anchor,
// a caster and a target on the player's side, casts through skill use, and
// what the spells made.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_task_tbl.h"
#include "battle/chr_use_skill.h"
#include "engine/task.h"
#include "engine/vec.h"
#include "tests/battle/pointer_fixture.h"
#include "tests/support/vec3_compare.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/skl_tbl.h"

namespace spell_fixture {

using pointer_fixture::kCamX;
using pointer_fixture::kCamZ;
using pointer_fixture::kPx;
using pointer_fixture::kPz;

inline constexpr int32_t kOne = 4096;
inline constexpr int32_t kCaster = 5;
inline constexpr int32_t kTarget = 9;
inline constexpr int32_t kCasterX = kPx - 600, kCasterZ = kPz - 200;
inline constexpr int32_t kTargetX = kPx, kTargetZ = kPz;
inline constexpr int32_t kSpellSlot = 1; // the caster's current skill slot

inline Chr& Caster() { return chr_game[kCaster]; }
inline Chr& Target() { return chr_game[kTarget]; }

// The tasks of a kind in run-list order.
inline std::vector<Gtsk*> Tasks(uint16_t kind) {
    std::vector<Gtsk*> found;
    for (Gtsk* t = TaskFind(kind); t != nullptr; t = TaskFindNext(t, kind)) found.push_back(t);
    return found;
}

// The points of the explosions asked for, oldest first.
inline std::vector<Vec3> Blasts() {
    std::vector<Vec3> at;
    for (Gtsk* t : Tasks(TASK_EFCT_EXPLOSION))
        at.insert(at.begin(), Vec3{t->param[5], t->param[6], t->param[7]});
    return at;
}

class SpellTest : public pointer_fixture::PointerTest {
  protected:
    void SetUp() override {
        PointerTest::SetUp();
        ASSERT_NE(AddField(), nullptr);
        Chr& c = Place(kCaster, TEAM_PLAYER, kCasterX, kCasterZ);
        c.lv = 10;
        c.max_mp = 60 * kOne;
        c.cr_skl = kSpellSlot;
        c.tmode = TMODE_UNIT;
        c.id1 = kTarget;
        c.x1 = c.z1 = 77;
        Place(kTarget, TEAM_PLAYER, kTargetX, kTargetZ);
    }

    // One use of the skill by the caster, paid from full MP and a spent
    // cool-down; the spell's init and its one frame then run.
    void Cast(int32_t skill) {
        Chr& c = Caster();
        c.skill[kSpellSlot] = skill;
        c.mp = c.max_mp;
        c.cool = 0;
        ChrUseSkill(kCaster);
        H().Frame(2);
    }

    // A task made as the spells make it, its init run at once.
    static Gtsk* Make(uint16_t kind, int32_t unit, int32_t slot, int32_t variant = 0) {
        Gtsk* t = BattleTaskCreateOnAnchor(kind);
        EXPECT_NE(t, nullptr);
        if (t == nullptr) return nullptr;
        t->param[2] = unit;
        t->param[19] = slot;
        t->param[18] = variant;
        TaskCall(t);
        return t;
    }

    static void SetSlot(Chr& c, int slot, int32_t kind, int32_t value, int32_t timer) {
        c.efct_kind[slot] = kind;
        c.efct_val[slot] = value;
        c.efct_time[slot] = timer;
    }
};

} // namespace spell_fixture
