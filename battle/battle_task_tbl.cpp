// One row per battle task kind that is created by kind; a task kind that
// joins the game adds its row here.
#include "battle/battle_task_tbl.h"

#include <array>

#include "battle/efct_rings.h"
#include "battle/efct_spark.h"
#include "battle/item.h"

namespace {

struct BattleTaskRow {
    uint16_t kind;
    TaskFn init;
};

constexpr std::array battle_task_tbl = {
    BattleTaskRow{TASK_EFCT00, Efct00Init},      BattleTaskRow{TASK_EFCT01, Efct01Init},
    BattleTaskRow{TASK_EFCT_RING, EfctRingInit}, BattleTaskRow{TASK_EFCT_PORTAL, EfctPortalInit},
    BattleTaskRow{TASK_ITEM, ItemInit},
};

} // namespace

TaskFn BattleTaskInit(uint16_t kind) {
    for (const BattleTaskRow& row : battle_task_tbl)
        if (row.kind == kind) return row.init;
    return nullptr;
}

Gtsk* BattleTaskCreate(Gtsk* owner, uint16_t kind) {
    const TaskFn init = BattleTaskInit(kind);
    if (owner == nullptr || init == nullptr) return nullptr;
    return TaskCreate(owner, owner, init, kind);
}

Gtsk* BattleTaskCreateOnAnchor(uint16_t kind) {
    return BattleTaskCreate(TaskFind(TASK_OBJECT00), kind);
}
