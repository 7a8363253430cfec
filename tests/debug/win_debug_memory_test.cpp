// The memory window: its figures against the arena it reads, the high-water
// mark every 64th frame, and Z putting the grid back as it was at open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "debug/win_debug_memory.h"
#include "engine/mem.h"
#include "engine/scene.h"
#include "engine/str.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "engine/text_grid.h"
#include "tests/debug/debug_fixture.h"

namespace {

std::string Cells(int column, int row, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(g_text_grid[column + row * kTextGridCols + i]);
    return s;
}

std::string Hex8(uint32_t v) {
    char s[12];
    StrHex8(s, static_cast<int32_t>(v));
    return s;
}

// The arena alone, with the memory window as its only task besides the root:
// only the sentinel and the window's block are in use.
class MemoryWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        SysReset();
        MemInit(buffer_);
        TaskInitPool();
        TextGridClear();
        root_ = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
        TaskFn init = SceneInit(TASK_WIN_DEBUG_MEMORY);
        ASSERT_NE(init, nullptr);
        window_ = TaskCreate(root_, root_, init, TASK_WIN_DEBUG_MEMORY);
        TaskCall(window_);
        ASSERT_NE(window_->work, 0);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            TaskRunAll();
            g_sys->pad_trg[0] = 0;
        }
    }
    const MemEntry& Block() const { return mem_entry[window_->work]; }

    alignas(128) static inline uint8_t buffer_[kMemBufferSize];
    Gtsk* root_ = nullptr;
    Gtsk* window_ = nullptr;
};

TEST_F(MemoryWindow, ShowsTheArenaSizeItsBlockAndTheDeepestEnd) {
    Frame();
    // The box's blank inside stands between the labels and the values.
    EXPECT_EQ(Cells(2, 20, 13), "ALL  00800000");
    EXPECT_EQ(Cells(2, 21, 13), "LAST 00000000");
    char handle[8];
    StrHex4(handle, window_->work);
    EXPECT_EQ(Cells(2, 22, 9), std::string("MEM  ") + handle);
    EXPECT_EQ(Cells(2, 23, 3), "CNG");
    EXPECT_EQ(Cells(7, 23, 8), "00000000") << "not reckoned before the 64th frame";
    EXPECT_EQ(Cells(2, 24, 4), "DEEP");
    EXPECT_EQ(Cells(7, 24, 8), Hex8(Block().ofs + Block().size)) << "the window's block ends it";
}

TEST_F(MemoryWindow, DeepFollowsTheHighestBlockInUse) {
    const int16_t low = MemAlloc(1000);
    const int16_t high = MemAlloc(4000);
    MemFree(low);
    Frame();
    EXPECT_EQ(Cells(7, 24, 8), Hex8(mem_entry[high].ofs + mem_entry[high].size));
    MemFree(high);
    Frame();
    EXPECT_EQ(Cells(7, 24, 8), Hex8(Block().ofs + Block().size));
}

TEST_F(MemoryWindow, ChangedIsOnePastTheLastWrittenByteOfTheBufferEvery64thFrame) {
    const uint32_t base = static_cast<uint32_t>(MemBase() - MemBuffer());
    MemBase()[300000] = 7;
    Frame(63);
    EXPECT_EQ(Cells(7, 23, 8), "00000000");
    Frame();
    EXPECT_EQ(Cells(7, 23, 8), Hex8(base + 300001));
    MemBase()[300000] = 0;
    MemBase()[kMemArenaSize - base - 1] = 1; // the last byte of the buffer's first 8 MB
    Frame(63);
    EXPECT_EQ(Cells(7, 23, 8), Hex8(base + 300001)) << "kept between reckonings";
    Frame();
    EXPECT_EQ(Cells(7, 23, 8), Hex8(kMemArenaSize));
}

TEST_F(MemoryWindow, DrawsItsBoxUnderTheLines) {
    Frame();
    EXPECT_EQ(g_text_grid[1 + 1 * kTextGridCols], 1) << "top-left corner";
    EXPECT_EQ(g_text_grid[39 + 24 * kTextGridCols], 4) << "bottom-right corner";
    EXPECT_EQ(g_text_grid[20 + 24 * kTextGridCols], 6) << "the bottom edge past the DEEP line";
    EXPECT_EQ(g_text_grid[3 + 24 * kTextGridCols], 'E') << "the DEEP line over the edge";
}

TEST_F(MemoryWindow, ZPutsTheGridBackAsItWasAtOpenAndEndsTheWindow) {
    // The grid as it was before the window opened: the window saved it.
    TaskKill(window_);
    TextGridPrint(5, 5, "kept");
    TextGridPutCell(39, 29, 0x0841);
    TextGridSnapshot before;
    TextGridSave(&before);
    window_ = TaskCreate(root_, root_, SceneInit(TASK_WIN_DEBUG_MEMORY), TASK_WIN_DEBUG_MEMORY);
    TaskCall(window_);
    Frame(3);
    TextGridPrint(0, 0, "written while open");
    g_sys->pad[0] = PAD_R_DOWN;
    g_sys->pad_trg[1] = PAD_R_DOWN; // the Left Shift set does not close it
    Frame();
    EXPECT_EQ(TaskCount(TASK_WIN_DEBUG_MEMORY), 1) << "a held key is no new press";
    g_sys->pad_trg[0] = PAD_R_DOWN;
    Frame();
    EXPECT_EQ(std::memcmp(g_text_grid, before.cell, sizeof(g_text_grid)), 0);
    const int16_t work = window_->work;
    Frame();
    EXPECT_EQ(TaskCount(TASK_WIN_DEBUG_MEMORY), 0);
    EXPECT_EQ(mem_entry[work].used, 0) << "its block is freed";
}

} // namespace
