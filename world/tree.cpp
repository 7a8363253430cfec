// Tree (kind 33): scenery planted by the field generator, standing until the
// next planted field or the scene's end.
#include "world/tree.h"

#include "engine/task.h"

namespace {

struct TreeWork {
    int32_t variant;
    int32_t unused[2];
    int32_t x, z;
};

void TreeMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
}

} // namespace

void TreeInit(Gtsk* task) {
    TreeWork* w = TaskAllocWork<TreeWork>(task);
    if (w == nullptr) return;
    w->variant = task->param[1];
    w->unused[0] = 0;
    w->unused[1] = 0;
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = TreeMain;
}
