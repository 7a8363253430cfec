/*
 * Launches the debug windows from a table and shows live window-manager state below the buttons.
 * The table is the single source for button labels, init functions and task kinds, all indexed by
 * button number. Each frame draws the menu, creates a task if a button was clicked, then rewrites
 * all the texts through a TextWriter that hands out the slots in order. The number of texts
 * written is therefore the same in every frame and must match the array in the work.
 */
#include "debug/mwin_debug_mwin.h"

#include <array>
#include <cstddef>

#include "debug/debug_window.h"
#include "debug/mwin_debug_chr.h"
#include "debug/mwin_debug_color.h"
#include "debug/mwin_debug_field.h"
#include "debug/mwin_debug_globl.h"
#include "debug/mwin_debug_growth.h"
#include "debug/mwin_debug_gtsk.h"
#include "debug/mwin_debug_texture.h"
#include "engine/str.h"
#include "engine/sys.h"
#include "engine/task.h"

namespace {

constexpr DebugWinShape kShape = {8, 446, 320, 300, 140};

// The init function decides which window opens; the kind is passed along separately, so two
// entries may share one.
struct MenuEntry {
    const char* label;
    uint16_t kind;
    TaskFn init;
};

// The empty window shares the task list's kind, the globals window runs as
// kind 13 and the growth simulator as kind 14.
constexpr std::array<MenuEntry, kDebugMenuButtons> debug_menu = {{
    {"DB-chr", TASK_MWIN_DEBUG_CHR, MWinDebugChrInit},
    {"DB-gtsk", TASK_MWIN_DEBUG_GTSK, MWinDebugGtskInit},
    {"DB-Empty", TASK_MWIN_DEBUG_GTSK, MWinDebugEmptyInit},
    {"DB-Globl", TASK_MWIN_DEBUG_EMPTY, MWinDebugGloblInit},
    {"DB-color", TASK_MWIN_DEBUG_COLOR, MWinDebugColorInit},
    {"DB-tex", TASK_MWIN_DEBUG_TEXTURE, MWinDebugTextureInit},
    {"DB-growth", TASK_MWIN_DEBUG_GLOBL, MWinDebugGrowthInit},
    {"DB-Field", TASK_MWIN_DEBUG_FIELD, MWinDebugFieldInit},
}};

// Built from the table, so a label cannot drift away from the function its button starts.
constexpr std::array<const char*, kDebugMenuButtons> kLabels = [] {
    std::array<const char*, kDebugMenuButtons> l{};
    for (size_t i = 0; i < l.size(); ++i) l[i] = debug_menu[i].label;
    return l;
}();

// Button 4 * row + column, two rows of four.
constexpr std::array<DebugRect, kDebugMenuButtons> kButtons = [] {
    // Button 6 is column 2 of row 1, which puts it at x 164, y 40.
    std::array<DebugRect, kDebugMenuButtons> b{};
    for (int i = 0; i < kDebugMenuButtons; ++i)
        b[static_cast<size_t>(i)] = {static_cast<int16_t>(4 + 80 * (i % 4)),
                                     static_cast<int16_t>(20 + 20 * (i / 4)), 74, 20};
    return b;
}();

constexpr int kSlotTop = 182, kSlotStep = 12;

// Writes the texts in order, each a label or a number; `next` counts them.
struct TextWriter {
    const MWin* win;
    PrimText* text;
    // Put does not check this against the array's size, so each added text needs kDebugMenuTexts
    // raised with it.
    int next = 0;
    void Put(int x, int y, const char* s) { DebugWinText(win, &text[next++], x, y, s); }
    // The formatter must fit its digits and the final null into 8 bytes.
    void Num(void (*format)(char*, int32_t), int x, int y, int32_t v) {
        char s[8];
        format(s, v);
        Put(x, y, s);
    }
};

// Uses six texts whether the slot is taken or not, as kDebugMenuSlotTexts promises.
void MenuSlot(TextWriter& w, int s) {
    const int y = kSlotTop + kSlotStep * s;
    w.Num(StrDec3, 0, y, s);
    const MWin* m = mwin_list[s];
    if (m == nullptr) {
        // One dash text for each of the five fields, standing in for the five numbers below.
        for (int x : {30, 60, 90, 110, 190}) w.Put(x, y, "--");
        return;
    }
    // Only the low byte of the mode is shown.
    w.Num(StrDec3, 55, y, m->mode & 0xff);
    w.Num(StrDec5, 85, y, m->x0);
    w.Num(StrDec5, 130, y, m->y0);
    w.Num(StrDec3, 185, y, m->pri);
    w.Num(StrDec3, 235, y, m->hndl);
}

// Writes 20 fixed texts and then 8 slots of 6, which makes the 68 of kDebugMenuTexts.
void MenuTexts(MWinDebugMWinWork* m, const DebugWinFrame& f) {
    TextWriter w{&m->win, m->text};
    w.Put(16, 60, "Mes sel  ");
    w.Num(StrDec3, 100, 60, f.item);
    w.Put(16, 80, "    close");
    w.Num(StrDec3, 100, 80, f.closed);
    w.Put(20, 112, "g cr win");
    w.Num(StrDec3, 98, 112, g_cr_win & 0xff);
    w.Put(20, 124, " ");
    w.Num(StrDec3, 98, 124, 0);
    w.Put(155, 120, "MS XY");
    w.Num(StrDec5, 205, 120, g_sys->mx);
    w.Num(StrDec5, 255, 120, g_sys->my);
    w.Put(155, 132, "OFS");
    // The pointer relative to the window's corner: a pointer at 120 over a window at 8 gives 112.
    // It is negative when the pointer is left of or above the window.
    w.Num(StrDec5, 205, 132, g_sys->mx - m->win.x0);
    w.Num(StrDec5, 255, 132, g_sys->my - m->win.y0);
    w.Put(16, 170, "id");
    w.Put(50, 170, "mode");
    w.Put(116, 170, "x0");
    w.Put(166, 170, "y0");
    w.Put(196, 170, "pri");
    w.Put(250, 170, "hndl");
    for (int s = 0; s < kDebugMenuSlotsShown; ++s) MenuSlot(w, s);
}

void MWinDebugMWinMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugMWinWork>(task);
    const DebugWinFrame f =
        DebugWinDraw(&m->win, "debug <mwin>", kLabels.data(), kDebugMenuButtons);
    // Without a click, act is kMWinNone, which must not reach the table as an index.
    if (f.act != kMWinNone) {
        // Every click opens another window; its init runs later in this frame.
        const MenuEntry& e = debug_menu[static_cast<size_t>(f.act)];
        TaskCreate(task, task, e.init, e.kind);
    }
    // Runs after the click is handled, but a window just created has not run its init yet, so it
    // cannot be in the list this time.
    MenuTexts(m, f);
    DebugWinClose(task, &m->win, f);
}

} // namespace

void MWinDebugMWinInit(Gtsk* task) {
    DebugWinStart<MWinDebugMWinWork>(task, kShape, kButtons, MWinDebugMWinMain);
}
