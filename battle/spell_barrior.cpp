/*
 * Writes a barrier into one of the target's effect slots and, if the slot was newly taken, starts
 * two dome tasks that are told the unit and slot they belong to.
 */
#include "battle/spell_barrior.h"

#include "battle/battle_task_tbl.h"
#include "battle/spell_slot.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/chr_effect.h"

namespace {

// The two domes of a barrier: yellow, then blue.
constexpr int32_t kDomeVariants[] = {3, 2};

} // namespace

void SpellBarriorInit(Gtsk* task) {
    auto* w = TaskAllocWork<SpellBarriorWork>(task);
    if (w == nullptr) return;
    *w = SpellBarriorWork{task->param[2], task->param[3], task->param[4]};
    task->fn = SpellBarriorMain;
}

void SpellBarriorMain(Gtsk* task) {
    const SpellBarriorWork& w = *TaskWork<SpellBarriorWork>(task);
    // Set before the checks, so each return below still ends the task after this one frame.
    task->fn = TaskDie;
    Chr* t = ChrGetUsed(w.target);
    if (t == nullptr) return;
    bool fresh = false;
    const int slot = SpellTakeSlot(*t, EFCT_BARRIER, &fresh);
    if (slot < 0) return;
    t->efct_kind[slot] = EFCT_BARRIER;
    // A fresh slot comes back zeroed, so a first cast gives 0x10000 and a second 0x20000, while
    // the time is replaced, not added.
    t->efct_val[slot] = ChrWrap(int64_t{t->efct_val[slot]} + kBarriorAmount);
    t->efct_time[slot] = kBarriorFrames;
    if (!fresh) return; // a recast keeps its domes
    for (int32_t variant : kDomeVariants) {
        Gtsk* dome = BattleTaskCreateOnAnchor(TASK_EFCT_BARRIOR);
        if (dome == nullptr) return;
        dome->param[18] = variant;
        dome->param[2] = w.target;
        dome->param[19] = slot;
    }
}
