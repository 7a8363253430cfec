/*
 * Runs one debug window straight on live game globals: nothing is cached in its work, so each
 * frame reads the current values. A frame draws the window, applies the clicked arrow, then writes
 * the rows, so an edit shows at once. The row index ties everything together: table entry, arrow
 * pair and text pair all use the same number.
 */
#include "debug/mwin_debug_globl.h"

#include <array>
#include <cstddef>

#include "debug/debug_window.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "engine/str.h"
#include "engine/task.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/time.h"

namespace {

constexpr DebugWinShape kShape = {16, 368, 290, 360, 140};
constexpr int kRowTop = 20, kRowStep = 14;

struct GloblRow {
    const char* name;
    int32_t* value; // none for a name with no global behind it, shown as 0
    int32_t step;   // what the arrows subtract and add; 0 for arrows that do nothing
};

// Order is free, but the count must match kDebugGloblRows: a shorter list still compiles and
// leaves rows with a null name.
constexpr std::array<GloblRow, kDebugGloblRows> globl_rows = {{
    {"g_mode", &g_mode, 0},
    {"g_input_mode", &g_input_mode, 0},
    {"g_field_mode", &g_field_mode, 0},
    {"g_field_x", &g_field_x, 0},
    {"g_field_y", &g_field_y, 0},
    {"g_field_z", &g_field_z, 0},
    {"g_field_lim_x", &g_field_lim_x, 0},
    {"g_field_lim_z", &g_field_lim_z, 0},
    {"g_sel_chr", &g_sel_chr, 0},
    {"g_guide_mes", &g_guide_mes, 0},
    {"g_guide_on", nullptr, 0},
    {"g_start_x", &g_start_x, 16},
    {"g_start_z", &g_start_z, 16},
    {"g_sel_chr_s", &g_sel_chr_s, 0},
    {"g_retreat", &g_retreat, 0},
    {"g_year", &g_year, 1},
    {"g_month", &g_month, 1},
    {"g_day", &g_day, 0},
    {"g_time", &g_time, 0},
    {"g_minute", &g_minute, 0},
    {"g_second", &g_second, 0},
    {"g_gold", &g_gold, 100},
    {"g_townin_mode", &g_townin_mode, 0},
}};

constexpr auto kButtons = DebugArrowButtons<kDebugGloblRows>({4, 18, kRowTop, kRowStep, 14, 14});
constexpr auto kLabels = DebugArrowLabels<kDebugGloblRows>();

// Button 2r subtracts the row's step, button 2r + 1 adds it, unbounded.
void GloblAct(int32_t button) {
    if (button == kMWinNone) return;
    // Button 31 is row 15, g_year, and odd, so it adds 1; button 42 is row 21, g_gold, and even,
    // so it takes off 100.
    const GloblRow& row = globl_rows[static_cast<size_t>(button / 2)];
    // Covers the display-only rows, whose arrows are drawn like the others. The sum below is
    // formed in 64 bits so that it cannot overflow before ChrWrap gets it.
    if (row.value == nullptr || row.step == 0) return;
    *row.value = ChrWrap(int64_t{*row.value} + (button % 2 == 0 ? -row.step : row.step));
}

void MWinDebugGloblMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugGloblWork>(task);
    const DebugWinFrame f =
        DebugWinDraw(&m->win, "debug <globl>", kLabels.data(), kDebugGloblButtons);
    GloblAct(f.act);
    for (int r = 0; r < kDebugGloblRows; ++r) {
        const GloblRow& row = globl_rows[static_cast<size_t>(r)];
        const int y = kRowTop + kRowStep * r;
        char s[8];
        StrSDec5(s, row.value != nullptr ? *row.value : 0);
        DebugWinText(&m->win, &m->label[r], 40, y, row.name);
        DebugWinText(&m->win, &m->value[r], 164, y, s);
    }
    DebugWinClose(task, &m->win, f);
}

} // namespace

// The start result can be ignored here, as the work has no fields of its own to fill.
void MWinDebugGloblInit(Gtsk* task) {
    DebugWinStart<MWinDebugGloblWork>(task, kShape, kButtons, MWinDebugGloblMain);
}
