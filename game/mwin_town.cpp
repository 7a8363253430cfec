/*
 * Runs the town's command window, from which the other town windows are opened. Each frame it
 * draws the menu, sets the shared guide message for the item under the pointer and, on a click,
 * creates the matching window as a task owned by this one. The new window learns its position
 * through its task parameters, and a search by task kind keeps a second one of the same kind from
 * opening.
 */
#include "game/mwin_town.h"

#include <array>
#include <cstddef>

#include "battle/mwin_chr_status.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/mwin_advertise.h"
#include "game/mwin_assult.h"
#include "game/mwin_return.h"
#include "game/town_win.h"

namespace {

constexpr int16_t kX = 16, kY = 16;
constexpr MWinLayout kLayout = {140, 140, 112, MWIN_ATTR_NO_CLOSE};
constexpr int32_t kGuideItem = 64; // + the item under the pointer
constexpr int32_t kGuideX = 320, kGuideY = 16;

constexpr std::array<const char*, kMWinTownItems> town_menu = {
    "Battle", "Status", "Guide", "Advertisement", "Save", "Return Title"};

// The menu, the labels and the switch in MWinTownChoose share this index order. Tops run from 14
// to 114, so the last item ends at 134.
constexpr std::array<MWinRect, kMWinTownItems> ItemRects() {
    std::array<MWinRect, kMWinTownItems> rects{};
    for (int i = 0; i < kMWinTownItems; ++i)
        rects[static_cast<size_t>(i)] = {4, static_cast<int16_t>(14 + 20 * i), 122, 20};
    return rects;
}
constexpr std::array<MWinRect, kMWinTownItems> item_rect = ItemRects();

// Opens a window of the kind behind this one, owned by it, unless one is open.
void OpenOnce(Gtsk* task, uint16_t kind, TaskFn init, int32_t x, int32_t y) {
    // The init can be null when it comes from SceneInit, which may know no scene of that kind. The
    // click then does nothing, as it does while such a window is open.
    if (init == nullptr || TaskFind(kind) != nullptr) return;
    Gtsk* t = TaskCreate(task, task, init, kind);
    if (t == nullptr) return;
    // TaskCreate does not run the init itself, so the position can still be set here before the
    // init reads it.
    t->param[5] = x;
    t->param[6] = y;
}

// Each window opens at the clicked item's corner, the guide at its own place.
void MWinTownChoose(Gtsk* task, const MWin& win, int32_t item) {
    const MWinRect& r = item_rect[static_cast<size_t>(item)];
    // With the window at its opening place, "Save" (item 4) gives x = 16 + 4 = 20 and y = 16 + 94
    // = 110.
    const int32_t x = win.x0 + r.x, y = win.y0 + r.y;
    switch (item) {
    case MWIN_TOWN_BATTLE: OpenOnce(task, TASK_MWIN_ASSULT, MWinAssultInit, x, y); break;
    case MWIN_TOWN_STATUS: OpenOnce(task, TASK_MWIN_CHR_STATUS, MWinChrStatusInit, x, y); break;
    case MWIN_TOWN_GUIDE: OpenOnce(task, TASK_MWIN_GUIDE, MWinGuideInit, kGuideX, kGuideY); break;
    case MWIN_TOWN_ADVERTISEMENT:
        OpenOnce(task, TASK_MWIN_ADVERTISE, MWinAdvertiseInit, x, y);
        break;
    case MWIN_TOWN_SAVE: OpenOnce(task, TASK_MWIN_SAVE, SceneInit(TASK_MWIN_SAVE), x, y); break;
    case MWIN_TOWN_RETURN_TITLE: OpenOnce(task, TASK_MWIN_RETURN, MWinReturnInit, x, y); break;
    default: break;
    }
}

void MWinTownMain(Gtsk* task) {
    auto& w = *TaskWork<MWinTownWork>(task);
    MWinDrawFrame(&w.win, "command");
    const int32_t item = MWinDrawMenu(&w.win, town_menu.data(), kMWinTownItems);
    if (item != kMWinNone) {
        // Pointing is enough to change the message: "Save" sets 64 + 4 = 68. This can replace the
        // save window's own message, which is why that window checks the number before clearing
        // it. With no item under the pointer the last message stays.
        g_guide_mes = kGuideItem + item;
        if (g_sys->mtrg_l != 0) MWinTownChoose(task, w.win, item);
    }
    // It never closes itself: the town's leave ends it.
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinTownInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinTownWork>(task);
    if (w == nullptr) return;
    *w = MWinTownWork{};
    MWinOpen(&w->win, w->blk, kX, kY, kLayout);
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinTownItems);
    task->fn = MWinTownMain;
}
