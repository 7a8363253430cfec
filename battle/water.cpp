#include "battle/water.h"

#include "battle/spell_blast.h"
#include "engine/task.h"
#include "world/chr.h"

void WaterInit(Gtsk* task) {
    auto* w = TaskAllocWork<WaterWork>(task);
    if (w == nullptr) return;
    *w = WaterWork{task->param[2], task->param[3]};
    task->fn = WaterMain;
}

void WaterMain(Gtsk* task) {
    const WaterWork& w = *TaskWork<WaterWork>(task);
    task->fn = TaskDie;
    const Chr* c = ChrGetUsed(w.caster);
    if (c == nullptr) return;
    const int32_t x = ChrWrap(int64_t{c->x} + kWaterSpotX), z = c->z;
    SpellBlast(x, z);
    SpellBlastCross(x, z);
    Chr* t = ChrGetUsed(w.target);
    if (t == nullptr) return;
    // Its order's point moves along, so a walk ends here; an act on a unit goes on.
    t->x = t->x1 = x;
    t->z = t->z1 = z;
}
