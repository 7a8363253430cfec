// Advertisement (kind 43): stands 2600 frames, blinks for 240 more, then ends.
#include "world/advertisement.h"

#include <cstddef>
#include <cstdint>

#include "engine/prim3d.h"
#include "engine/task.h"
#include "world/field.h"
#include "world/scenery.h"

namespace {

constexpr int32_t kStandFrames = 2600;
constexpr int32_t kBlinkFrames = 240;
constexpr uint32_t kBoardTag = 30 << 8 | 1; // page 30, opaque
constexpr SceneryPicture kBoardPicture = {256, 384, 0, 192, 48, 63};

enum AdvertisementPhase : int32_t { AD_STANDING = 0, AD_BLINKING = 1 };

struct AdvertisementWork {
    static constexpr uint32_t kWorkBlock = 256; // the arena block the task takes
    int32_t variant;                            // kept; every board shows the same picture
    int32_t phase;
    int32_t counter;
    int32_t x, z;
    Prim3d prim;
    PrimBill bill;
};
static_assert(offsetof(AdvertisementWork, prim) == 24);

// Advances the board's life by a frame: whether it shows in this frame.
bool AdvertisementStep(Gtsk* task, AdvertisementWork& w) {
    if (w.phase == AD_STANDING) {
        if (++w.counter == kStandFrames) {
            w.phase = AD_BLINKING;
            w.counter = 0;
        }
        return true;
    }
    const bool visible = (w.counter & 1) != 0;
    if (++w.counter == kBlinkFrames) {
        task->flag |= kTaskEndRequest;
        task->fn = TaskDie;
    }
    return visible;
}

// A billboard 256 wide and 384 high: every board shows the same picture.
void AdvertisementDraw(AdvertisementWork& w) {
    SceneryBillboard(&w.prim, &w.bill, kBoardTag, w.x, 0, w.z, kBoardPicture);
}

void AdvertisementMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    AdvertisementWork& w = *TaskWork<AdvertisementWork>(task);
    if (AdvertisementStep(task, w)) AdvertisementDraw(w);
}

} // namespace

void AdvertisementInit(Gtsk* task) {
    AdvertisementWork* w = TaskAllocWork<AdvertisementWork>(task);
    if (w == nullptr) return;
    w->variant = task->param[1];
    w->phase = AD_STANDING;
    w->counter = 0;
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = AdvertisementMain;
}
