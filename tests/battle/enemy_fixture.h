// Enemies on a generated battle field: the unit fixture's field, anchor and
// records, with enemy records the test places and their Enemy tasks linked
// right behind the field task in record order, as the battle controller
// links them.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "battle/enemy.h"
#include "tests/battle/unit_fixture.h"
#include "world/battle_stage.h"

inline constexpr int32_t kSklHeal = 81; // aimed at the caster's own side, range 768

class EnemyField : public UnitField {
  protected:
    void SetUp() override {
        UnitField::SetUp();
        g_enemy_down = 0;
    }

    // An enemy as the formation places it: an orc (24 by 32 texels, speed 5)
    // at level 5 standing in mode 0 with behaviour `alg`, the wait skill in
    // slot 0 and `skill` current in slot 1, full MP.
    static Chr& PlaceEnemy(int32_t id, int32_t x, int32_t z, int32_t alg,
                           int32_t skill = kSklNoEffect) {
        Chr& c = Place(id, TEAM_ENEMY, x, z, skill);
        c.cls = CLS_ORC;
        c.speed = 5;
        c.alg = alg;
        c.mode = CHR_MODE_NONE;
        c.exp = 0;
        return c;
    }

    // The Enemy task of record id behind the field's last one (the test's
    // root stands in for the battle controller), its init run.
    Gtsk* StartEnemy(int32_t id) {
        Gtsk* after = TaskFind(TASK_FIELD);
        while (after->next != nullptr && after->next->kind == TASK_ENEMY) after = after->next;
        Gtsk* t = TaskCreate(after, root, BattleTaskInit(TASK_ENEMY), TASK_ENEMY);
        EXPECT_NE(t, nullptr);
        t->param[2] = id;
        TaskCall(t);
        return t;
    }

    // The tasks of a kind, newest first as they sit behind the anchor.
    static std::vector<Gtsk*> Tasks(uint16_t kind) {
        std::vector<Gtsk*> found;
        for (Gtsk* t = TaskFind(kind); t != nullptr; t = TaskFindNext(t, kind)) found.push_back(t);
        return found;
    }

    static EnemyWork& EW(Gtsk* t) { return *TaskWork<EnemyWork>(t); }
};
