// The battle layer's tasks that are created by kind: every effect the effect
// spawner makes, the dropped items, and later the skill tasks. A creator asks
// for the init of a kind and, when this build has no row for it, creates
// nothing and changes nothing.
#pragma once
#include <cstdint>

#include "engine/task.h"

// The init of a task of this kind, or none when the build has no such task.
TaskFn BattleTaskInit(uint16_t kind);
