/*
 * Runs the load window on top of the shared slot window, which supplies the input, drawing and
 * work. The main function reacts to two of its items: the action reads the slot and, on success,
 * ends both the title and this window, while cancel creates the start menu and ends only this one.
 */
#include "game/mwin_load.h"

#include <array>

#include "engine/task.h"
#include "game/mwin_slot.h"
#include "game/mwin_title.h"
#include "game/save.h"

namespace {

// The labels stand in item order, the five slots first, then the action and cancel.
constexpr std::array<const char*, kMWinSlotItems> load_menu = {
    "save-0", "save-1", "save-2", "save-3", "save-4", "Load", "Cancel"};

constexpr int16_t kX = 300, kY = 300;

// 1 when the chosen slot was taken over; an empty slot, or one that does not
// hold a whole image, is not.
int MWinLoadSlot(MWinSlotWork* w) {
    // The used mark is tested first, so an empty slot is never read. The title is asked to end
    // only after a successful read.
    if (w->head[w->slot].used == 0 || SaveRead(w->slot, &w->image) == 0) return 0;
    if (Gtsk* title = TaskFind(TASK_TITLE_CTRL)) title->flag |= kTaskEndRequest;
    return 1;
}

void MWinLoadMain(Gtsk* task) {
    auto* w = TaskWork<MWinSlotWork>(task);
    const int32_t item = MWinSlotInput(w, "load", load_menu.data());
    // After a failed load the window stays open for another choice.
    if (item == MWIN_SLOT_ACTION && MWinLoadSlot(w) != 0) task->flag |= kTaskEndRequest;
    if (item == MWIN_SLOT_CANCEL) {
        TaskCreate(task, task, MWinTitleInit, TASK_MWIN_TITLE);
        task->flag |= kTaskEndRequest;
    }
    MWinSlotDraw(w);
    MWinEndOnRequest(task, w->win);
}

} // namespace

void MWinLoadInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinSlotWork>(task);
    if (w == nullptr) return;
    *w = MWinSlotWork{};
    MWinSlotOpen(w, kX, kY);
    task->fn = MWinLoadMain;
}
