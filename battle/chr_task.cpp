/*
 * Ties a task to its character by keeping a checked unit id in the work block, so ChrTaskChr may
 * be called only after ChrTaskStart has given a record.
 */
#include "battle/chr_task.h"

#include "engine/task.h"
#include "world/chr.h"

Chr* ChrTaskStart(Gtsk* task) {
    const int32_t id = task->param[2];
    if (!ChrIsUnitId(id)) {
        task->fn = TaskDie;
        return nullptr;
    }
    auto* w = TaskAllocWork<ChrTaskWork>(task);
    if (w == nullptr) return nullptr;
    *w = ChrTaskWork{};
    w->id = id;
    return &chr_game[id];
}

Chr& ChrTaskChr(Gtsk* task) { return chr_game[TaskWork<ChrTaskWork>(task)->id]; }

void ChrTaskEndIfAsked(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}
