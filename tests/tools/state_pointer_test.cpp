/*
 * Checks that the snapshot always gives the selected unit, and the pointer's position only once
 * the pointer task has run its init.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/cursol.h"
#include "engine/mem.h"
#include "engine/task.h"
#include "tools/headless/state.h"
#include "world/chr.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

// Cuts at the first '}', so it relies on the pointer object having no object inside it.
std::string PointerPart(const std::string& state) {
    const size_t at = state.find("\"pointer\":");
    if (at == std::string::npos) return std::string();
    return state.substr(at, state.find('}', at) + 1 - at);
}

TEST(StatePointer, ShowsTheSelectedUnitAndThePointerWhileItsTaskRuns) {
    MemInit(arena);
    TaskInitPool();
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    // 0x2000 appears in decimal, as 8192.
    g_sel_chr = 0x2000;
    EXPECT_EQ(PointerPart(StateSnapshot(0)), "\"pointer\":{\"g_sel_chr\":8192}");

    Gtsk* cursol = TaskCreate(root, root, CursolInit, TASK_CURSOL);
    EXPECT_EQ(PointerPart(StateSnapshot(0)), "\"pointer\":{\"g_sel_chr\":8192}")
        << "no position before its init";
    TaskCall(cursol);
    g_sel_chr = 5;
    EXPECT_EQ(PointerPart(StateSnapshot(1)),
              "\"pointer\":{\"g_sel_chr\":5,\"cur_x\":320,\"cur_y\":240}");
}

} // namespace
