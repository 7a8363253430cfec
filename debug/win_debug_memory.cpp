#include "debug/win_debug_memory.h"

#include <cstring>

#include "engine/mem.h"
#include "engine/sys.h"
#include "engine/task.h"

namespace {

// The end of the block lying highest in the arena (at least the end of the
// sentinel at offset 0).
uint32_t MemoryDeep() {
    uint32_t end = 0;
    for (const MemEntry& e : mem_entry) {
        if (e.used != 0 && e.ofs >= end) end = e.ofs + e.size;
    }
    return end;
}

// One past the last non-zero byte of the first 8 MB of the arena's buffer,
// counted from the buffer's start: how far memory has ever been written, as
// the arena never clears a block. Zero for an all-zero buffer.
uint32_t MemoryChanged() {
    const uint8_t* buf = MemBuffer();
    uint32_t n = kMemArenaSize;
    // Whole words first, then the bytes of the last word holding data.
    while (n >= sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, buf + n - sizeof(word), sizeof(word));
        if (word != 0) break;
        n -= static_cast<uint32_t>(sizeof(word));
    }
    while (n > 0 && buf[n - 1] == 0) --n;
    return n;
}

void WinDebugMemoryMain(Gtsk* task) {
    auto* m = TaskWork<WinDebugMemoryWork>(task);
    const auto deep = static_cast<int32_t>(MemoryDeep());
    m->frame = (m->frame + 1) & (kDebugMemoryCngPeriod - 1);
    if (m->frame == 0) m->cng = static_cast<int32_t>(MemoryChanged());
    TextRectDrawBox(&m->rect);
    const int x = m->rect.x + 1, value_x = m->rect.x + 6, y = m->rect.y + 19;
    TextGridPrint(x, y, "ALL ");
    TextGridPrintHex8(value_x, y, static_cast<int32_t>(kMemArenaSize));
    TextGridPrint(x, y + 1, "LAST");
    TextGridPrintHex8(value_x, y + 1, 0);
    TextGridPrint(x, y + 2, "MEM");
    TextGridPrintHex4(value_x, y + 2, task->work);
    TextGridPrint(x, y + 3, "CNG");
    TextGridPrintHex8(value_x, y + 3, m->cng);
    TextGridPrint(x, y + 4, "DEEP");
    TextGridPrintHex8(value_x, y + 4, deep);
    if ((g_sys->pad_trg[0] & PAD_R_DOWN) != 0) {
        TextGridRestore(&m->grid);
        task->fn = TaskDie;
    }
}

} // namespace

void WinDebugMemoryInit(Gtsk* task) {
    auto* m = TaskAllocWork<WinDebugMemoryWork>(task);
    if (m == nullptr) return;
    TextGridSave(&m->grid);
    TextRectReset(&m->rect);
    TextRectSet(&m->rect, 1, 1, 39, 24, 1);
    m->frame = 0;
    m->cng = 0;
    task->fn = WinDebugMemoryMain;
}
