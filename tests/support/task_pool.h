// A fresh arena and an empty task pool holding only its root, as start-up
// leaves them, for tests that create tasks.
#pragma once
#include <cstdint>
#include <new>

#include "engine/mem.h"
#include "engine/task.h"

inline Gtsk* TestStartTaskPool() {
    // One arena for the whole test program, laid out afresh for every test.
    static uint8_t* arena = new (std::align_val_t{128}) uint8_t[kMemBufferSize];
    MemInit(arena);
    TaskInitPool();
    return TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
}
