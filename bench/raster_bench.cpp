// A heavy frame through the draw list and the real renderers, on one thread
// and on the device's worker threads:
//   - the ground: the terrain grid of 32 by 32 cells seen from the close
//     camera, linearly filtered and gouraud shaded, over most of the screen,
//     with water under the shore cells;
//   - 400 opaque 24x32 sprites (as character billboards);
//   - 150 additive 64x64 effect sprites;
//   - eight windows, each a blended fill, an outline and twenty text lines.
// Each frame presents the previous one first, as the game's frame does, so a
// frame's time includes waiting for its drawing. Items per second are the
// pixels the frame covers.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/graphics.h"
#include "engine/ot.h"
#include "engine/prim.h"
#include "engine/terrain.h"
#include "engine/texture.h"
#include "platform/image.h"

namespace {

constexpr int kCols = 32, kRows = 32, kTerrainBase = 16;
constexpr int kSprites = 400, kEffects = 150, kWindows = 8, kLines = 20;

struct Scene {
    PrimTerrain terrain{};
    std::vector<FieldCell> cells;
    std::array<PrimSprtC, kSprites> sprites;
    std::array<PrimSprtC, kEffects> effects;
    std::array<PrimTile, kWindows> fills;
    std::array<PrimBox, kWindows> frames;
    std::array<PrimText, kWindows * kLines> texts;
    int64_t pixels = 0;
};

enum class Sheet { Glyphs, Sprites, Tiles, TilesWithPools };

GfxTexture* Page(uint32_t seed, Sheet sheet) {
    Image img;
    img.width = img.height = 256;
    img.has_alpha = true;
    img.pixels.resize(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint32_t c = 0xff000000u | ((x * 7 + seed) & 0xff) << 16 | ((y * 5) & 0xff) << 8 |
                         ((x ^ y) & 0xff);
            // Glyph sheets are mostly transparent; sprite sheets have holes;
            // shore tiles have a pool in the middle.
            const int dx = x % 32 - 16, dy = y % 32 - 16;
            const bool clear = (sheet == Sheet::Glyphs && (x + y) % 3 != 0) ||
                               (sheet == Sheet::Sprites && x % 24 > 20) ||
                               (sheet == Sheet::TilesWithPools && dx * dx + dy * dy < 100);
            if (clear) c &= 0x00ffffffu;
            img.pixels[static_cast<size_t>(y) * 256 + static_cast<size_t>(x)] = c;
        }
    // Through the real decoder.
    const char* path = "/tmp/veldrune-bench-page.png";
    ImageWritePng(path, img.pixels.data(), 256, 256);
    std::FILE* f = std::fopen(path, "rb");
    std::vector<uint8_t> bytes(1 << 20);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::remove(path);
    GfxTexture* t = nullptr;
    GfxCreateTextureFromFileInMemory(g_device, bytes.data(), static_cast<uint32_t>(n), &t);
    return t;
}

Sheet SheetOf(int page) {
    if (page <= 2) return Sheet::Glyphs;
    if (page == kTerrainBase + 2) return Sheet::TilesWithPools;
    if (page >= kTerrainBase && page < kTerrainBase + 4) return Sheet::Tiles;
    return Sheet::Sprites;
}

// The close view's grid: mostly the first terrain page, bands of the second
// and of shores with water; corner colours shaded as the field lights them.
void BuildTerrain(Scene& s) {
    s.cells.resize(kCols * kRows);
    auto shade = [](int r, int c) {
        const auto g = static_cast<uint8_t>(150 + (r * 3 + c * 7) % 100);
        return Rgba{g, static_cast<uint8_t>(g - 20), static_cast<uint8_t>(255 - g), 255};
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            FieldCell& cell = s.cells[static_cast<size_t>(r * kCols + c)];
            const int offset = r % 8 == 3 ? 2 : (r % 8 == 5 ? 1 : 0);
            cell.tag = static_cast<uint32_t>(kTerrainBase + offset) << 8 | 1;
            cell.u = static_cast<uint8_t>((c % 8) * 32);
            cell.v = static_cast<uint8_t>((r % 8) * 32);
            cell.water = offset == 2 ? 1 : 0;
            cell.c0 = shade(r, c);
            cell.c1 = shade(r, c + 1);
            cell.c2 = shade(r + 1, c);
            cell.c3 = shade(r + 1, c + 1);
        }
    PrimTerrain& t = s.terrain;
    t.head.tag = static_cast<uint32_t>(kTerrainBase) << 8 | 1;
    t.camera.tz = 5120;
    t.camera.rx = 512;
    t.camera.ry = 384;
    t.grid.parent = &t.camera;
    t.cells = s.cells.data();
    t.water_v = 32;
    t.cols = kCols;
    t.rows = kRows;
    t.size = 256;
}

void BuildScene(Scene& s) {
    BuildTerrain(s);
    s.pixels += 640 * 480; // the ground counted as the whole screen
    for (int i = 0; i < kSprites; ++i) {
        PrimSprtC& p = s.sprites[static_cast<size_t>(i)];
        p.head.tag = static_cast<uint32_t>(4 + i % 12) << 8 | 1;
        p.color = {255, 255, 255, 255};
        p.x = static_cast<int16_t>((i * 37) % 616);
        p.y = static_cast<int16_t>((i * 53) % 448);
        p.w = 24;
        p.h = 32;
        p.u = static_cast<uint8_t>((i % 10) * 24);
        p.v = static_cast<uint8_t>((i % 7) * 32);
    }
    s.pixels += kSprites * 24 * 32;
    for (int i = 0; i < kEffects; ++i) {
        PrimSprtC& p = s.effects[static_cast<size_t>(i)];
        p.head.tag = 2u << 20 | 5u << 16 | 20u << 8 | 3;
        p.color = {255, 200, 120, 160};
        p.x = static_cast<int16_t>((i * 71) % 576);
        p.y = static_cast<int16_t>((i * 29) % 416);
        p.w = p.h = 64;
        p.u = static_cast<uint8_t>((i % 4) * 64);
        p.v = static_cast<uint8_t>((i % 3) * 64);
    }
    s.pixels += kEffects * 64 * 64;
    for (int w = 0; w < kWindows; ++w) {
        const int16_t x = static_cast<int16_t>(20 + (w % 4) * 155),
                      y = static_cast<int16_t>(10 + (w / 4) * 235);
        PrimTile& f = s.fills[static_cast<size_t>(w)];
        f.head.tag = 6u << 20 | 5u << 16 | 3;
        f.color = {20, 30, 60, 180};
        f.x = x;
        f.y = y;
        f.w = 150;
        f.h = 225;
        PrimBox& b = s.frames[static_cast<size_t>(w)];
        b.head.tag = 1;
        b.color = {255, 255, 255, 255};
        b.x = x;
        b.y = y;
        b.w = 150;
        b.h = 225;
        for (int l = 0; l < kLines; ++l)
            PolyTextSet(&s.texts[static_cast<size_t>(w * kLines + l)], 1,
                        static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 4 + l * 11),
                        "Fighter Lv 12 HP 120");
        s.pixels += 150 * 225 + kLines * 20 * 9 * 16;
    }
}

void Queue(Scene& s) {
    OtReset(&g_ot, kOtSize);
    OtAdd(&g_ot, PRIM_TERRAIN, &s.terrain.head, 2);
    for (PrimSprtC& p : s.sprites) OtAdd(&g_ot, PRIM_SPRT_C, &p.head, 250);
    for (PrimSprtC& p : s.effects) OtAdd(&g_ot, PRIM_SPRT_C, &p.head, 260);
    for (int w = 0; w < kWindows; ++w) {
        const int depth = 2 * (kWindows - w) + 128;
        OtAdd(&g_ot, PRIM_TILE, &s.fills[static_cast<size_t>(w)].head, depth);
        OtAdd(&g_ot, PRIM_BOX, &s.frames[static_cast<size_t>(w)].head, depth);
        for (int l = 0; l < kLines; ++l)
            OtAdd(&g_ot, PRIM_TEXT, &s.texts[static_cast<size_t>(w * kLines + l)].head, depth + 1);
    }
}

// As the game's frame: show the previous image, then clear and draw.
void DrawFrame() {
    GfxPresent(g_device);
    GfxClear(g_device, 0xff4054a0u, 1.0f);
    GfxBeginScene(g_device);
    OtDraw(&g_ot);
    GfxEndScene(g_device);
}

struct Setup {
    Scene scene;
    Setup() {
        InitGraphics();
        for (int p = 0; p < kTexPageCount; ++p)
            g_tex[p] = Page(static_cast<uint32_t>(p * 40), SheetOf(p));
        BuildScene(scene);
        Queue(scene);
    }
};

Setup& TheSetup() {
    static Setup s;
    return s;
}

void BM_HeavyFrame(benchmark::State& state) {
    Setup& s = TheSetup();
    GfxSetThreadCount(g_device, static_cast<int>(state.range(0)));
    for (auto _ : state) DrawFrame();
    state.SetItemsProcessed(state.iterations() * s.scene.pixels);
}

} // namespace

// 1 thread, then the device's default of 8.
BENCHMARK(BM_HeavyFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
