/*
 * Creates the two effect tasks in turn and gives both the same point.
 */
#include "battle/skl_burst.h"

#include <initializer_list>

#include "battle/battle_task_tbl.h"
#include "engine/task.h"

namespace {

constexpr int32_t kBurstHeight = -8;

} // namespace

void SklBurst(Gtsk* task, int32_t x, int32_t z) {
    for (const uint16_t kind : {TASK_EFCT_DEBRIS, TASK_EFCT_FLASH}) {
        Gtsk* t = BattleTaskCreate(task, kind);
        // One kind failing does not stop the other.
        if (t == nullptr) continue;
        t->param[5] = x;
        t->param[6] = kBurstHeight;
        t->param[7] = z;
    }
}
