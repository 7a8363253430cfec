#include "battle/click_mark.h"

#include "engine/task.h"
#include "game/game_globals.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/scenery.h"

namespace {

constexpr uint32_t kTag = 27 << 8 | 1; // opaque, on the pointer's page
constexpr int32_t kDepthBase = 251;

// A 16-cell animation, two frames a cell, in row 224 (walk) or 240 (act); the
// act marker hangs 160 units higher, over the head of the unit it marks.
void ClickMarkDraw(ClickMarkWork& w) {
    SceneryHang(&w.prim, kTag, w.x, -16 - 160 * w.type, w.z, &w.bill, 1);
    w.bill.color = {255, 255, 255, 255};
    w.bill.w = 192;
    w.bill.h = 192;
    w.bill.u = static_cast<uint8_t>(16 * (w.cnt / 2));
    w.bill.v = static_cast<uint8_t>(224 + 16 * w.type);
    w.bill.uw = 15;
    w.bill.vh = 15;
    w.bill.p = {0, 0, 0};
    SceneryQueue(&w.prim.head, PRIM_BILL_3D, kDepthBase, w.z);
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
