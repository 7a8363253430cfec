#include "battle/object00.h"

#include "engine/task.h"

namespace {

// The anchor owns nothing of its own; it only holds its place in the run list.
void Object00Main(Gtsk*) {}

} // namespace

void Object00Init(Gtsk* task) {
    // The smallest block: like every task it stands only when the arena has room.
    if (TaskAllocWork(task, kTaskWorkAlign) == nullptr) return;
    task->fn = Object00Main;
}

void Object00EndAll() {
    if (Gtsk* anchor = TaskFind(TASK_OBJECT00)) TaskFlagDescendants(anchor, kTaskEndRequest);
}
