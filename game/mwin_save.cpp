#include "game/mwin_save.h"

#include <array>

#include "engine/math.h"
#include "engine/mwin_guide.h"
#include "engine/task.h"
#include "game/save.h"
#include "replay/rpl_write.h"
#include "world/chr.h"

namespace {

constexpr std::array<const char*, kMWinSlotItems> save_menu = {
    "save-0", "save-1", "save-2", "save-3", "save-4", "Save", "Cancel"};

// The window stays wholly on the screen where it opens.
constexpr int32_t kMaxX = 560, kMaxY = 450;

void MWinSaveSlot(MWinSaveWork* m) {
    MWinSlotWork& list = m->list;
    // The town's commands changed the field copies since the window opened:
    // the gold and the roster of a slot belong to the same moment.
    ChrReturnToSou();
    const int saved = SaveWrite(list.slot, &list.image);
    SaveReadHeader(list.slot, &list.head[list.slot]);
    if (saved != 0) {
        g_guide_mes = kMesGameSaved;
        m->mes_timer = kMWinSaveMesFrames;
    } else if (g_guide_mes == kMesGameSaved) {
        // No earlier save's message may stand for one that failed.
        g_guide_mes = 0;
        m->mes_timer = 0;
    }
    RplWriteBase();
}

void MWinSaveMain(Gtsk* task) {
    auto* m = TaskWork<MWinSaveWork>(task);
    const int32_t item = MWinSlotInput(&m->list, "save", save_menu.data());
    if (item == MWIN_SLOT_ACTION) MWinSaveSlot(m);
    if (item == MWIN_SLOT_CANCEL) task->flag |= kTaskEndRequest;
    if (m->mes_timer > 0 && --m->mes_timer == 0 && g_guide_mes == kMesGameSaved) g_guide_mes = 0;
    MWinSlotDraw(&m->list);
    MWinEndOnRequest(task, m->list.win);
}

} // namespace

void MWinSaveInit(Gtsk* task) {
    auto* m = TaskAllocWork<MWinSaveWork>(task);
    if (m == nullptr) return;
    *m = MWinSaveWork{};
    ChrReturnToSou();
    MWinSlotOpen(&m->list, static_cast<int16_t>(MathClamp(task->param[5], 0, kMaxX)),
                 static_cast<int16_t>(MathClamp(task->param[6], 0, kMaxY)));
    task->fn = MWinSaveMain;
}
