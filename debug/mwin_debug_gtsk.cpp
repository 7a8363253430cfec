/*
 * Implements two windows that share a button layout: a pager over the task records and a window
 * that only draws and closes. The pager keeps a start row and an order, both changed by its
 * buttons before the rows are written. Pool order indexes the array directly, while run order
 * follows the next links from record 0 afresh each frame, so no pointer to a task is kept between
 * frames.
 */
#include "debug/mwin_debug_gtsk.h"

#include <array>

#include "debug/debug_window.h"
#include "engine/str.h"
#include "engine/task.h"

namespace {

constexpr DebugWinShape kGtskShape = {16, 368, 320, 470, 140};
constexpr DebugWinShape kEmptyShape = {16, 368, 320, 80, 140};

constexpr std::array<DebugRect, kDebugGtskButtons> kButtons = {{
    {4, 20, 74, 20},
    {84, 20, 74, 20},
    {164, 20, 74, 20},
    {244, 20, 74, 20},
}};
constexpr std::array<const char*, kDebugGtskButtons> kGtskLabels = {"Up", "Down", "Link", "===="};
constexpr std::array<const char*, kDebugGtskButtons> kEmptyLabels = {"-0-", "-1-", "-2-", "-3-"};

constexpr int kRowTop = 40, kRowStep = 12;
// A first row this far down goes to the last page, which ends with the pool.
constexpr int32_t kDownLimit = 1000;

void GtskAct(MWinDebugGtskWork* m, int32_t button) {
    switch (button) {
    case DEBUG_GTSK_UP:
        m->first -= kDebugGtskPage;
        // Keeps the start row usable as a pool index: Up from 0 stays at 0.
        if (m->first <= 0) m->first = 0;
        break;
    case DEBUG_GTSK_DOWN:
        m->first += kDebugGtskPage;
        // From 984, Down gives 1008, and from there 1032 is brought back to 1008.
        if (m->first >= kDownLimit) m->first = kDebugGtskLastTop;
        break;
    case DEBUG_GTSK_LINK:
        // The start row is kept, but its meaning changes from a pool index to a position in the
        // run list.
        m->order = m->order == DEBUG_GTSK_POOL ? DEBUG_GTSK_RUN : DEBUG_GTSK_POOL;
        break;
    default: break;
    }
}

// i picks the screen line and its two texts; number is the pool index or the run position,
// depending on the caller.
void GtskRow(MWinDebugGtskWork* m, int i, int32_t number, uint16_t kind) {
    char s[8];
    StrDec5(s, number);
    const int y = kRowTop + kRowStep * i;
    DebugWinText(&m->win, &m->number[i], 4, y, s);
    DebugWinText(&m->win, &m->name[i], 64, y, TaskKindName(kind));
}

void GtskRows(MWinDebugGtskWork* m) {
    if (m->order == DEBUG_GTSK_POOL) {
        // The second test cuts the page short at the end of the pool.
        for (int i = 0; i < kDebugGtskRows && m->first + i < kTaskPoolSize; ++i)
            GtskRow(m, i, m->first + i, gtsk_pool[m->first + i].kind);
        return;
    }
    const Gtsk* t = &gtsk_pool[0];
    int32_t at = 0;
    // If the list is shorter than first, t ends up null and no rows are written: with 10 tasks and
    // first at 24, the page is blank.
    for (; t != nullptr && at < m->first; t = t->next) ++at;
    for (int i = 0; t != nullptr && i < kDebugGtskRows; t = t->next, ++i)
        GtskRow(m, i, at + i, t->kind);
}

void MWinDebugGtskMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugGtskWork>(task);
    const DebugWinFrame f =
        DebugWinDraw(&m->win, "debug <gtsk>", kGtskLabels.data(), kDebugGtskButtons);
    GtskAct(m, f.act);
    GtskRows(m);
    DebugWinClose(task, &m->win, f);
}

// The clicked button in f.act is deliberately not looked at.
void MWinDebugEmptyMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugEmptyWork>(task);
    const DebugWinFrame f =
        DebugWinDraw(&m->win, "debug <empty>", kEmptyLabels.data(), kDebugGtskButtons);
    DebugWinClose(task, &m->win, f);
}

} // namespace

void MWinDebugGtskInit(Gtsk* task) {
    auto* m = DebugWinStart<MWinDebugGtskWork>(task, kGtskShape, kButtons, MWinDebugGtskMain);
    if (m == nullptr) return;
    // Reached only when the window's work exists.
    m->order = DEBUG_GTSK_POOL;
}

void MWinDebugEmptyInit(Gtsk* task) {
    DebugWinStart<MWinDebugEmptyWork>(task, kEmptyShape, kButtons, MWinDebugEmptyMain);
}
