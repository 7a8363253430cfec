// Tree (kind 33): scenery planted by the field generator, standing until the
// next planted field or the scene's end.
#include "world/tree.h"

#include <cstddef>

#include "engine/prim3d.h"
#include "engine/task.h"
#include "world/field.h"
#include "world/scenery.h"

namespace {

constexpr uint32_t kTreeTag = 30 << 8 | 1; // page 30, opaque

struct TreeWork {
    static constexpr uint32_t kWorkBlock = 256; // the arena block the task takes
    int32_t variant;
    int32_t unused[2];
    int32_t x, z;
    Prim3d prim;
    PrimBill bill;
};
static_assert(offsetof(TreeWork, prim) == 24);

// A billboard 512 wide and 768 high standing on the tree's place; the
// variant picks one of the 48 x 64 pictures, five to a row.
void TreeDraw(TreeWork& w) {
    const SceneryPicture pic = {512,
                                768,
                                static_cast<uint8_t>(w.variant % 5 * 48),
                                static_cast<uint8_t>(w.variant / 5 * 64),
                                48,
                                64};
    SceneryBillboard(&w.prim, &w.bill, kTreeTag, w.x, 0, w.z, pic);
}

void TreeMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    TreeDraw(*TaskWork<TreeWork>(task));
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
