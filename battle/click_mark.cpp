#include "battle/click_mark.h"

#include "engine/task.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/scenery.h"

namespace {

constexpr uint32_t kTag = 27 << 8 | 1; // opaque, on the pointer's page

// A 16-cell animation, two frames a cell, in row 224 (walk) or 240 (act); the
// act marker hangs 160 units higher, over the head of the unit it marks.
void ClickMarkDraw(ClickMarkWork& w) {
    const SceneryPicture pic = {
        192, 192, static_cast<uint8_t>(16 * (w.cnt / 2)), static_cast<uint8_t>(224 + 16 * w.type),
        15,  15};
    SceneryBillboard(&w.prim, &w.bill, kTag, w.x, -16 - 160 * w.type, w.z, pic);
}

} // namespace

void ClickMarkInit(Gtsk* task) {
    auto* w = TaskAllocWork<ClickMarkWork>(task);
    if (w == nullptr) return;
    *w = ClickMarkWork{};
    w->type = task->param[0];
    w->follow = task->param[1];
    w->unit = task->param[3];
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = ClickMarkMain;
}

void ClickMarkMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    ClickMarkWork& w = *TaskWork<ClickMarkWork>(task);
    if (w.follow != 0 && w.unit >= 0 && w.unit < kChrGameCount) {
        w.x = chr_game[w.unit].x;
        w.z = chr_game[w.unit].z;
    }
    if (++w.cnt == kClickMarkFrames) task->flag |= kTaskEndRequest;
    ClickMarkDraw(w);
}
