// One frame of the field task: the view step, the 32 x 32 terrain window cut
// out of the map and lit corner by corner, the water step and the queueing.
//   build/bench/bench/veldrune_bench --benchmark_filter=FieldFrame
#include <benchmark/benchmark.h>

#include <new>

#include "engine/mem.h"
#include "engine/ot.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "world/field.h"

namespace {

void FieldFrameBench(benchmark::State& state) {
    static uint8_t* arena = new (std::align_val_t{128}) uint8_t[kMemBufferSize];
    MemInit(arena);
    TaskInitPool();
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    Gtsk* field = TaskCreate(root, root, FieldInit, TASK_FIELD);
    TaskCall(field);
    g_rand_seed = 1;
    FieldGenerate(FIELD_PLANE, 0);
    g_mode = SCENE_BATTLE;
    FieldSetMode(FIELD_MODE_CLOSE); // the close view draws the full window
    g_field_x = 0;
    int32_t z = 0;
    for (auto _ : state) {
        g_field_z = z;
        z = (z + 16) % 0x8000;
        OtReset(&g_ot, kOtSize);
        TaskCall(field);
    }
}

BENCHMARK(FieldFrameBench)
    ->Name("FieldFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
