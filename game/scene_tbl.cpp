// The scene tasks that are opened by kind: the title at start-up and again
// from the town, the town controller at the end of the title's hand-over, the
// load window on "Continue", the battle from the town, the town's windows
// that the status window opens (the save window among them), the map window
// of the debug field jump, and (through the debug layer's own rows) the debug
// windows. A scene that this build does not hold has no row, and its opener
// goes on without it.
#include <array>

#include "battle/battle_ctrl.h"
#include "battle/mwin_map.h"
#include "engine/scene.h"
#include "game/mwin_class_cng.h"
#include "game/mwin_lay_off.h"
#include "game/mwin_load.h"
#include "game/mwin_name_entry.h"
#include "game/mwin_save.h"
#include "game/title_ctrl.h"
#include "game/town_ctrl.h"

namespace {

struct SceneRow {
    uint16_t kind;
    TaskFn init;
};

constexpr std::array scene_tbl = {
    SceneRow{TASK_TITLE_CTRL, TitleCtrlInit},
    SceneRow{TASK_TOWN_CTRL, TownCtrlInit},
    SceneRow{TASK_MWIN_CLASS_CNG, MWinClassCngInit},
    SceneRow{TASK_MWIN_NAME_ENTRY, MWinNameEntryInit},
    SceneRow{TASK_MWIN_LAY_OFF, MWinLayOffInit},
    SceneRow{TASK_BATTLE_CTRL, BattleCtrlInit},
    SceneRow{TASK_MWIN_MAP, MWinMapInit},
    SceneRow{TASK_MWIN_SAVE, MWinSaveInit},
    SceneRow{TASK_MWIN_LOAD, MWinLoadInit},
};

} // namespace

TaskFn SceneInit(uint16_t kind) {
    for (const SceneRow& row : scene_tbl)
        if (row.kind == kind) return row.init;
    return DebugSceneInit(kind);
}
