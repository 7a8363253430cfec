// The battle layer's tasks that are created by kind: every effect the effect
// spawner makes, the dropped items, and later the skill tasks. A creator asks
// for the init of a kind and, when this build has no row for it, creates
// nothing and changes nothing.
#pragma once
#include <cstdint>

#include "engine/task.h"

// The init of a task of this kind, or none when the build has no such task.
TaskFn BattleTaskInit(uint16_t kind);

// A task of the kind right behind `owner` and owned by it; none when the kind
// has no row, there is no owner, or the pool is full.
Gtsk* BattleTaskCreate(Gtsk* owner, uint16_t kind);
// The same behind the first field-object anchor, which owns the field's
// passing tasks so that a scene change ends them all.
Gtsk* BattleTaskCreateOnAnchor(uint16_t kind);
