// The full terrain grid as the close view draws it: 32 by 32 cells on the
// four terrain pages (water under the shore cells), linearly filtered, through
// the draw pass and the device, on one thread and on the device's default of 8.
// Items per second are cells drawn:
//   build/bench/bench/veldrune_bench --benchmark_filter=TerrainGrid
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/graphics.h"
#include "engine/ot.h"
#include "engine/terrain.h"
#include "engine/texture.h"
#include "platform/image.h"

namespace {

constexpr int kCols = 32, kRows = 32, kBase = 16;

// A page of 64 speckled tiles, transparent in the middle of every tile when
// `pools` is set, decoded by the real decoder.
GfxTexture* Page(uint32_t seed, bool pools) {
    std::vector<uint32_t> px(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int dx = x % 32 - 16, dy = y % 32 - 16;
            uint32_t c = 0xff000000u | ((x * 7 + seed) & 0xff) << 16 | ((y * 5) & 0xff) << 8 |
                         ((x ^ y) & 0xff);
            if (pools && dx * dx + dy * dy < 100) c &= 0x00ffffffu;
            px[static_cast<size_t>(y) * 256 + static_cast<size_t>(x)] = c;
        }
    const char* path = "/tmp/veldrune-terrain-bench-page.png";
    ImageWritePng(path, px.data(), 256, 256);
    std::FILE* f = std::fopen(path, "rb");
    std::vector<uint8_t> bytes(1 << 20);
    const size_t n = f != nullptr ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
    if (f != nullptr) std::fclose(f);
    std::remove(path);
    GfxTexture* t = nullptr;
    GfxCreateTextureFromFileInMemory(g_device, bytes.data(), static_cast<uint32_t>(n), &t);
    return t;
}

struct Setup {
    PrimTerrain terrain{};
    std::vector<FieldCell> cells;

    Setup() : cells(kCols * kRows) {
        InitGraphics();
        for (int p = 0; p < 4; ++p) g_tex[kBase + p] = Page(static_cast<uint32_t>(p * 50), p == 2);
        // Mostly the first page, bands of the second and of shores with water.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                FieldCell& cell = cells[static_cast<size_t>(r * kCols + c)];
                const int offset = r % 8 == 3 ? 2 : (r % 8 == 5 ? 1 : 0);
                cell.tag = static_cast<uint32_t>(kBase + offset) << 8 | 1;
                cell.u = static_cast<uint8_t>((c % 8) * 32);
                cell.v = static_cast<uint8_t>((r % 8) * 32);
                cell.water = offset == 2 ? 1 : 0;
                const auto g = static_cast<uint8_t>(150 + (r * 3 + c) % 100);
                cell.c0 = cell.c1 = cell.c2 = cell.c3 = {g, g, g, 255};
            }
        PrimTerrain& t = terrain;
        t.head.tag = static_cast<uint32_t>(kBase) << 8 | 1;
        t.camera.tz = 5120;
        t.camera.rx = 512;
        t.camera.ry = 384;
        t.grid.parent = &t.camera;
        t.cells = cells.data();
        t.water_v = 32;
        t.cols = kCols;
        t.rows = kRows;
        t.size = 256;
    }
};

Setup& TheSetup() {
    static Setup s;
    return s;
}

void BM_TerrainGrid(benchmark::State& state) {
    Setup& s = TheSetup();
    GfxSetThreadCount(g_device, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OtReset(&g_ot, kOtSize);
        OtAdd(&g_ot, PRIM_TERRAIN, &s.terrain.head, 2);
        GfxClear(g_device, 0xff4054a0u, 1.0f);
        GfxBeginScene(g_device);
        OtDraw(&g_ot);
        GfxEndScene(g_device);
        benchmark::DoNotOptimize(GfxTarget(g_device));
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}

} // namespace

BENCHMARK(BM_TerrainGrid)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
