// WinDebugMemory (kind 9): the memory arena's figures on the text grid: its
// size, the window's own block, how far into the arena's buffer memory has
// ever been written and where the highest block in use ends. It saves the
// grid when it opens and puts it back when Z closes it.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/text_grid.h"
#include "engine/text_widget.h"

struct Gtsk;

inline constexpr int kDebugMemoryCngPeriod = 64; // frames between two reckonings of CNG

struct WinDebugMemoryWork {
    TextRect rect;
    TextGridSnapshot grid; // the grid as it stood at open
    int32_t frame;         // 0..63
    int32_t cng;           // one past the last non-zero byte of the arena's buffer
};
static_assert(std::is_standard_layout_v<WinDebugMemoryWork>);

void WinDebugMemoryInit(Gtsk* task);
