// What one use of a skill creates: the task kinds, the parameter words each
// is given and which task owns which. Deciding this is kept apart from
// creating the tasks, so the words of every row are known whether or not the
// build has the task kinds yet.
#pragma once
#include <array>
#include <cstdint>

#include "engine/task.h"

inline constexpr int kSklPlanTasks = 2; // a use creates at most two tasks
inline constexpr int8_t kSklOwnerAnchor = -1;

struct SklTaskPlan {
    uint16_t kind;
    // kSklOwnerAnchor: right behind the first field-object anchor and owned by
    // it; else the index of an earlier task of the same use, behind which the
    // task goes and which owns it.
    int8_t owner;
    uint32_t written; // bit i: param[i] is written; the others keep what the slot held
    std::array<int32_t, kTaskParamCount> param;
};

struct SklUsePlan {
    int count;
    std::array<SklTaskPlan, kSklPlanTasks> task;
};

struct Chr;

// The tasks a successful use of skill `skill_id` by `actor` (unit `actor_id`)
// creates, with their words. Draws from the random sequence as the use does,
// in the same order; the uses that create no task give an empty plan.
SklUsePlan SklPlanTasks(const Chr& actor, int32_t actor_id, int32_t skill_id);

// Creates the planned tasks in order. A kind this build has no task for, a
// missing anchor or a full pool creates nothing for that task, and a task
// whose owner was not created is not created either. The number created.
int SklCreateTasks(const SklUsePlan& plan);
