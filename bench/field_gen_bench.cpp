// FieldGenerate per field type and stage. It runs inside a scene change, so
// it must stay far below one frame (16 ms). Report the median:
//   build/bench/bench/veldrune_bench --benchmark_filter=FieldGenerate
#include <benchmark/benchmark.h>

#include <new>

#include "engine/mem.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "world/field.h"

namespace {

// A core with the field task, set up once: the arena, the pool, the root and the field.
void BootField() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    static uint8_t* arena = new (std::align_val_t{128}) uint8_t[kMemBufferSize];
    MemInit(arena);
    TaskInitPool();
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    TaskCall(TaskCreate(root, root, FieldInit, TASK_FIELD));
}

void FieldGenerateBench(benchmark::State& state) {
    BootField();
    const int type = static_cast<int>(state.range(0));
    const int stage = static_cast<int>(state.range(1));
    uint32_t seed = 1;
    for (auto _ : state) {
        g_rand_seed = seed++;
        FieldGenerate(type, stage);
        // The previous field's trees are only asked to end; clear them
        // outside the timing so the pool never fills.
        state.PauseTiming();
        TaskKillKind(TASK_TREE);
        state.ResumeTiming();
    }
}

BENCHMARK(FieldGenerateBench)
    ->Name("FieldGenerate")
    ->ArgNames({"type", "stage"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 3})
    ->Args({2, 5})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Args({6, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
