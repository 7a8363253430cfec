// What every debug window shares: its settings at open, the one-character
// labels of its arrow buttons, its texts, and the cycle of its frame. Each
// debug window is a task whose work block holds its window record and blocks,
// then its own primitives and state; it closes only through its close box.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/mwin.h"
#include "engine/prim.h"
#include "engine/task.h"

// Arrow labels: characters 17 to 20 of the window font.
inline constexpr const char* kDebugArrowLeft = "\x11";
inline constexpr const char* kDebugArrowRight = "\x12";
inline constexpr const char* kDebugArrowUp = "\x13";
inline constexpr const char* kDebugArrowDown = "\x14";

// A button's rectangle, relative to the window's corner.
struct DebugRect {
    int16_t x, y, w, h;
};

// Rows of a left and a right arrow button, row r at y0 + step * r; button
// 2r is the row's left arrow, 2r + 1 its right one.
struct DebugArrowRows {
    int16_t left_x, right_x, y0, step, w, h;
};

template <std::size_t Rows>
constexpr std::array<DebugRect, 2 * Rows> DebugArrowButtons(const DebugArrowRows& a) {
    std::array<DebugRect, 2 * Rows> b{};
    for (std::size_t r = 0; r < Rows; ++r) {
        const auto y = static_cast<int16_t>(a.y0 + a.step * static_cast<int>(r));
        b[2 * r] = {a.left_x, y, a.w, a.h};
        b[2 * r + 1] = {a.right_x, y, a.w, a.h};
    }
    return b;
}

template <std::size_t Rows> constexpr std::array<const char*, 2 * Rows> DebugArrowLabels() {
    std::array<const char*, 2 * Rows> l{};
    for (std::size_t i = 0; i < l.size(); ++i)
        l[i] = i % 2 == 0 ? kDebugArrowLeft : kDebugArrowRight;
    return l;
}

// Where a debug window opens and how large it is.
struct DebugWinShape {
    int16_t x0, y0;  // the body's corner on screen
    int16_t w, h;    // the body
    int16_t title_w; // the title bar
};

// Fills the record and its blocks (close box shown, draggable) with the
// shape and the n buttons, then registers the window. With every slot of the
// window list taken it gets none: it is drawn but never hovered.
void DebugWinOpen(MWin* win, MWinBlk* blk, const DebugWinShape& shape, const DebugRect* buttons,
                  int n);

// The start of every debug window's init: its work block, cleared, with the
// window opened in it and `main` as the task's next state. None when the
// arena has no room; the task then ends.
template <class Work, std::size_t N>
Work* DebugWinStart(Gtsk* task, const DebugWinShape& shape, const std::array<DebugRect, N>& buttons,
                    TaskFn main) {
    auto* m = TaskAllocWork<Work>(task);
    if (m == nullptr) return nullptr;
    *m = Work{};
    DebugWinOpen(&m->win, m->blk, shape, buttons.data(), static_cast<int>(N));
    task->fn = main;
    return m;
}

// The first half of a debug window's frame: the frame and its buttons.
struct DebugWinFrame {
    int32_t closed; // 1 when the close box was clicked
    int32_t item;   // the button under the pointer, kMWinNone for none
    int32_t act;    // the button clicked this frame, kMWinNone for none or on closing
};
DebugWinFrame DebugWinDraw(MWin* win, const char* title, const char* const* labels, int32_t n);

// Fills one of the window's texts (font 1, relative to the window's corner)
// and queues it over the window.
void DebugWinText(const MWin* win, PrimText* prim, int x, int y, const char* text);

// The end of the frame: once closed, the window leaves the list and its task
// ends on its next turn.
void DebugWinClose(Gtsk* task, MWin* win, const DebugWinFrame& frame);
