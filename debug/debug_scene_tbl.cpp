// The debug layer's rows of the scene table: the debug windows that a lower
// layer opens by kind (the battle system menu's "Debug" item opens the debug
// menu), and the windows no menu opens. Kind 12 is the task list (the empty
// window shares the kind but is opened only from the debug menu), kind 13 the
// globals window and kind 14 the growth simulator.
#include <array>

#include "debug/mwin_debug_chr.h"
#include "debug/mwin_debug_color.h"
#include "debug/mwin_debug_field.h"
#include "debug/mwin_debug_globl.h"
#include "debug/mwin_debug_growth.h"
#include "debug/mwin_debug_gtsk.h"
#include "debug/mwin_debug_mwin.h"
#include "debug/mwin_debug_texture.h"
#include "debug/win_debug_memory.h"
#include "engine/scene.h"

namespace {

struct DebugSceneRow {
    uint16_t kind;
    TaskFn init;
};

constexpr std::array debug_scene_tbl = {
    DebugSceneRow{TASK_WIN_DEBUG_MEMORY, WinDebugMemoryInit},
    DebugSceneRow{TASK_MWIN_DEBUG_MWIN, MWinDebugMWinInit},
    DebugSceneRow{TASK_MWIN_DEBUG_CHR, MWinDebugChrInit},
    DebugSceneRow{TASK_MWIN_DEBUG_GTSK, MWinDebugGtskInit},
    DebugSceneRow{TASK_MWIN_DEBUG_EMPTY, MWinDebugGloblInit},
    DebugSceneRow{TASK_MWIN_DEBUG_GLOBL, MWinDebugGrowthInit},
    DebugSceneRow{TASK_MWIN_DEBUG_FIELD, MWinDebugFieldInit},
    DebugSceneRow{TASK_MWIN_DEBUG_COLOR, MWinDebugColorInit},
    DebugSceneRow{TASK_MWIN_DEBUG_TEXTURE, MWinDebugTextureInit},
};

} // namespace

TaskFn DebugSceneInit(uint16_t kind) {
    for (const DebugSceneRow& row : debug_scene_tbl)
        if (row.kind == kind) return row.init;
    return nullptr;
}
