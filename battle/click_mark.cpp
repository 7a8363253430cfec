#include "battle/click_mark.h"

#include "engine/task.h"
#include "world/chr.h"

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
}
