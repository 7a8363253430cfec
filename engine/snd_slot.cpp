// SndSlot: counts the voice slots' hold times down, one frame at a time.
// It runs third in the frame, before anything that plays a sound, so a slot
// taken in frame N is free again in frame N + 40 (short) or N + 75 (long).
#include "engine/snd.h"
#include "engine/task.h"

SndSlotWork* snd_slot = nullptr;

void SndSlotInit(Gtsk* task) {
    auto* w = TaskAllocWork<SndSlotWork>(task);
    if (w == nullptr) return;
    for (int32_t& t : w->timer) t = 0;
    snd_slot = w;
    task->fn = SndSlotMain;
}

void SndSlotMain(Gtsk* task) {
    for (int32_t& t : TaskWork<SndSlotWork>(task)->timer) {
        if (t != 0) --t;
    }
    if ((task->flag & kTaskEndRequest) != 0) {
        // The block goes with the task: effects fall silent rather than use it.
        snd_slot = nullptr;
        task->fn = TaskDie;
    }
}

void SndSlotClear() {
    if (snd_slot == nullptr) return;
    for (int32_t& t : snd_slot->timer) t = 0;
}
