// Creating a use's tasks: each right behind its owner, only the planned words
// written, and a kind without a task, a missing owner or a full pool creating
// nothing for that task.
#include "battle/skl_plan.h"

#include <gtest/gtest.h>

#include "battle/battle_task_tbl.h"
#include "engine/task.h"
#include "tests/battle/skill_fixture.h"

namespace {

constexpr uint16_t kNoSuchKind = 0xffff; // no battle task has this kind

SklTaskPlan Planned(uint16_t kind, int8_t owner, int index, int32_t value) {
    SklTaskPlan t{kind, owner, 1u << index, {}};
    t.param[static_cast<size_t>(index)] = value;
    return t;
}

// Two tasks of kinds this build has: a burst on the anchor and an item owned by it.
SklUsePlan TwoTasks(uint16_t first_kind) {
    return {2, {Planned(first_kind, kSklOwnerAnchor, 2, 41), Planned(TASK_ITEM, 0, 19, -7)}};
}

TEST_F(SkillField, TasksGoBehindTheirOwnersWithOnlyThePlannedWords) {
    EXPECT_EQ(SklCreateTasks(TwoTasks(TASK_EFCT00)), 2);
    Gtsk* first = anchor->next;
    ASSERT_EQ(first->kind, TASK_EFCT00);
    EXPECT_EQ(first->parent, anchor);
    EXPECT_EQ(first->fn, BattleTaskInit(TASK_EFCT00)) << "its init runs in the run list";
    Gtsk* second = first->next;
    ASSERT_EQ(second->kind, TASK_ITEM);
    EXPECT_EQ(second->parent, first);
    EXPECT_EQ(second->next, end);
    EXPECT_EQ(MadeText(0), "Efct00@anchor 2=41; Item@first 19=-7");
}

TEST_F(SkillField, ATaskWhoseOwnerIsMissingIsNotCreated) {
    const int used = Used();
    EXPECT_EQ(SklCreateTasks(TwoTasks(kNoSuchKind)), 0);
    EXPECT_EQ(Used(), used);
    TaskKill(anchor);
    EXPECT_EQ(SklCreateTasks(TwoTasks(TASK_EFCT00)), 0) << "no anchor";
    EXPECT_EQ(Used(), used - 1);
}

TEST_F(SkillField, AFullPoolCreatesNothing) {
    while (TaskCreate(root, root, SkillIdle, TASK_TREE) != nullptr) {}
    EXPECT_EQ(SklCreateTasks(TwoTasks(TASK_EFCT00)), 0);
    EXPECT_EQ(anchor->next, end);
}

TEST_F(SkillField, AnEmptyPlanCreatesNothing) {
    const int used = Used();
    EXPECT_EQ(SklCreateTasks(SklPlanTasks(Actor(), kActor, 0)), 0);
    EXPECT_EQ(Used(), used);
}

} // namespace
