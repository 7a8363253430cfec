// Advertisement (kind 43): stands 2600 frames, blinks for 240 more, then ends.
#include "world/advertisement.h"

#include <cstdint>

#include "engine/task.h"

namespace {

constexpr int32_t kStandFrames = 2600;
constexpr int32_t kBlinkFrames = 240;

enum AdvertisementPhase : int32_t { AD_STANDING = 0, AD_BLINKING = 1 };

struct AdvertisementWork {
    int32_t variant; // kept; every board shows the same picture
    int32_t phase;
    int32_t counter;
    int32_t x, z;
};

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

void AdvertisementMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    AdvertisementStep(task, *TaskWork<AdvertisementWork>(task));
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
