#include "debug/mwin_debug_field.h"

#include <array>
#include <cstddef>
#include <cstdio>

#include "debug/debug_window.h"
#include "engine/scene.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "world/field.h"

namespace {

constexpr DebugWinShape kShape = {16, 368, 160, 380, 120};
constexpr int kValueTop = 216, kRowStep = 22;

// Buttons: the seven types and "MapWin" down the left, then a left and a
// right arrow for each debug value.
constexpr std::array<DebugRect, kDebugFieldButtons> kButtons = [] {
    std::array<DebugRect, kDebugFieldButtons> b{};
    for (int i = 0; i <= DEBUG_FIELD_MAP_WIN; ++i)
        b[static_cast<size_t>(i)] = {4, static_cast<int16_t>(20 + kRowStep * i), 74, 20};
    for (int k = 0; k < kDebugFieldValues; ++k) {
        const auto y = static_cast<int16_t>(kValueTop + kRowStep * k);
        b[static_cast<size_t>(DEBUG_FIELD_MAP_WIN + 1 + 2 * k)] = {4, y, 20, 20};
        b[static_cast<size_t>(DEBUG_FIELD_MAP_WIN + 2 + 2 * k)] = {28, y, 20, 20};
    }
    return b;
}();
constexpr std::array<const char*, kDebugFieldButtons> kLabels = [] {
    std::array<const char*, kDebugFieldButtons> l{};
    for (int i = 0; i < kDebugFieldTypes; ++i)
        l[static_cast<size_t>(i)] = field_type_name[static_cast<size_t>(i)];
    l[DEBUG_FIELD_MAP_WIN] = "MapWin";
    for (int k = 0; k < kDebugFieldValues; ++k) {
        l[static_cast<size_t>(DEBUG_FIELD_MAP_WIN + 1 + 2 * k)] = kDebugArrowLeft;
        l[static_cast<size_t>(DEBUG_FIELD_MAP_WIN + 2 + 2 * k)] = kDebugArrowRight;
    }
    return l;
}();

int32_t* DebugValue(int k) {
    int32_t* const values[kDebugFieldValues] = {&g_sys->p0, &g_sys->p1, &g_sys->p2, &g_sys->p3};
    return values[k];
}

// The map window takes its place right behind this one, asked to open off
// the screen's right; it keeps itself on the screen. A build without it
// goes on without.
void OpenMapWin(Gtsk* task) {
    TaskFn init = SceneInit(TASK_MWIN_MAP);
    if (init == nullptr) return;
    Gtsk* map = TaskCreate(task, task, init, TASK_MWIN_MAP);
    if (map == nullptr) return;
    map->param[5] = kDebugMapWinX;
    map->param[6] = kDebugMapWinY;
}

void FieldAct(Gtsk* task, int32_t button) {
    if (button == kMWinNone) return;
    if (button < kDebugFieldTypes) {
        // The trees belong to the old field; the generator plants the new one's.
        TaskFlagKind(TASK_TREE, kTaskEndRequest);
        FieldGenerate(button, 0);
    } else if (button == DEBUG_FIELD_MAP_WIN) {
        OpenMapWin(task);
    } else {
        const int k = (button - DEBUG_FIELD_MAP_WIN - 1) / 2;
        *DebugValue(k) += (button - DEBUG_FIELD_MAP_WIN - 1) % 2 == 0 ? -1 : 1;
    }
}

void MWinDebugFieldMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugFieldWork>(task);
    const DebugWinFrame f =
        DebugWinDraw(&m->win, "debug <field>", kLabels.data(), kDebugFieldButtons);
    FieldAct(task, f.act);
    for (int k = 0; k < kDebugFieldValues; ++k) {
        char s[kPrimTextBytes];
        std::snprintf(s, sizeof(s), "p%d %d", k, *DebugValue(k));
        DebugWinText(&m->win, &m->text[k], 58, kValueTop + kRowStep * k, s);
    }
    DebugWinClose(task, &m->win, f);
}

} // namespace

void MWinDebugFieldInit(Gtsk* task) {
    DebugWinStart<MWinDebugFieldWork>(task, kShape, kButtons, MWinDebugFieldMain);
}
