#include "game/scene_tbl.h"

#include <array>

#include "game/title_ctrl.h"

namespace {

struct SceneRow {
    uint16_t kind;
    TaskFn init;
};

constexpr std::array scene_tbl = {
    SceneRow{TASK_TITLE_CTRL, TitleCtrlInit},
};

} // namespace

TaskFn SceneInit(uint16_t kind) {
    for (const SceneRow& row : scene_tbl)
        if (row.kind == kind) return row.init;
    return nullptr;
}
