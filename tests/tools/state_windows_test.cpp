/*
 * Checks the windows part of a state snapshot as guide windows are registered and one is removed.
 * Each guide gets its position through task parameters before its init is called, and the snapshot
 * then lists it by slot.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/mem.h"
#include "engine/mwin.h"
#include "engine/mwin_guide.h"
#include "engine/task.h"
#include "tools/headless/state.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

std::string WindowsPart(const std::string& state) {
    const size_t at = state.find("\"windows\":");
    if (at == std::string::npos) return std::string();
    return state.substr(at, state.find("]}", at) + 2 - at);
}

Gtsk* Guide(Gtsk* after, int x, int y) {
    Gtsk* t = TaskCreate(after, after, MWinGuideInit, TASK_MWIN_GUIDE);
    t->param[5] = x;
    t->param[6] = y;
    TaskCall(t);
    return t;
}

TEST(StateWindows, ListsEveryRegisteredWindowWithItsTaskKindAndTheWindowUnderThePointer) {
    MemInit(arena);
    TaskInitPool();
    MWinListClear();
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    // With an empty list g_cr_win reads 99, not a slot number.
    EXPECT_EQ(WindowsPart(StateSnapshot(0)), "\"windows\":{\"g_cr_win\":99,\"list\":[]}");

    // The position is held back: 500, 470 is reported as 319, 449, putting the right edge at 319 +
    // 320 = 639. The second guide keeps 10, 20.
    Guide(root, 500, 470);
    Guide(root, 10, 20);
    g_cr_win = 1;
    EXPECT_EQ(
        WindowsPart(StateSnapshot(1)),
        "\"windows\":{\"g_cr_win\":1,\"list\":["
        "{\"slot\":0,\"kind\":30,\"open\":1,\"pri\":27,\"x0\":319,\"y0\":449,\"w\":320,\"h\":48},"
        "{\"slot\":1,\"kind\":30,\"open\":1,\"pri\":28,\"x0\":10,\"y0\":20,\"w\":320,\"h\":48}"
        "]}");

    MWinUnregister(0);
    EXPECT_EQ(WindowsPart(StateSnapshot(2)).find("\"slot\":0"), std::string::npos);
}

} // namespace
