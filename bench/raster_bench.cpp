// A heavy frame through the draw list and the real renderers, on one thread
// and on the device's worker threads:
//   - the ground: 2,000 perspective-correct, linearly filtered, gouraud
//     triangles covering the screen (as the terrain grid draws them);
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
#include "engine/texture.h"
#include "platform/image.h"

namespace {

struct Ground {
    // The ground as the terrain renderer will draw it: straight to the device.
    std::vector<VtxCT> v;
};

constexpr int kCols = 40, kRows = 25; // 1,000 quads
constexpr int kSprites = 400, kEffects = 150, kWindows = 8, kLines = 20;

struct Scene {
    Ground ground;
    std::array<PrimSprtC, kSprites> sprites;
    std::array<PrimSprtC, kEffects> effects;
    std::array<PrimTile, kWindows> fills;
    std::array<PrimBox, kWindows> frames;
    std::array<PrimText, kWindows * kLines> texts;
    int64_t pixels = 0;
};

GfxTexture* Page(uint32_t seed, bool glyphs) {
    Image img;
    img.width = img.height = 256;
    img.has_alpha = true;
    img.pixels.resize(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint32_t c = 0xff000000u | ((x * 7 + seed) & 0xff) << 16 | ((y * 5) & 0xff) << 8 |
                         ((x ^ y) & 0xff);
            // Glyph sheets are mostly transparent; sprite sheets have holes.
            if (glyphs ? ((x + y) % 3 != 0) : ((x % 24) > 20)) c &= 0x00ffffffu;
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

void BuildScene(Scene& s) {
    // Ground: depth grows up the screen, rhw as the terrain's (view z + 32768) / 2^32.
    auto vertex = [](int c, int r) {
        const float x = 640.0f * c / kCols, y = 480.0f * r / kRows;
        const float view_z = 1280.0f + (480.0f - y) * 12.0f;
        const float z = (view_z + 32768.0f) / 65536.0f;
        const uint32_t shade =
            0xff000000u | static_cast<uint32_t>(150 + (c * 3 + r) % 100) * 0x010101u;
        return VtxCT{x, y, z, z / 65536.0f, shade, (c % 8) * 32 / 256.0f, (r % 8) * 32 / 256.0f};
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const VtxCT a = vertex(c, r), b = vertex(c + 1, r), d = vertex(c, r + 1),
                        e = vertex(c + 1, r + 1);
            for (const VtxCT& v : {a, b, d, b, e, d}) s.ground.v.push_back(v);
        }
    s.pixels += 640 * 480;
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
void DrawFrame(Scene& s) {
    GfxPresent(g_device);
    GfxClear(g_device, 0xff4054a0u, 1.0f);
    GfxBeginScene(g_device);
    // The ground, as the terrain renderer draws it at depth 2.
    GfxSetTexture(g_device, g_tex[16]);
    GfxSetRenderState(g_device, GFX_RS_ALPHATESTENABLE, 1);
    GfxSetRenderState(g_device, GFX_RS_ALPHAFUNC, GFX_CMP_NOTEQUAL);
    GfxSetTextureStageState(g_device, GFX_TSS_MAGFILTER, GFX_TEXF_LINEAR);
    GfxSetTextureStageState(g_device, GFX_TSS_MINFILTER, GFX_TEXF_LINEAR);
    GfxSetVertexFormat(g_device, kFvfVtxCT);
    GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLELIST, static_cast<uint32_t>(s.ground.v.size() / 3),
                       s.ground.v.data(), sizeof(VtxCT));
    GfxSetTextureStageState(g_device, GFX_TSS_MAGFILTER, GFX_TEXF_POINT);
    GfxSetTextureStageState(g_device, GFX_TSS_MINFILTER, GFX_TEXF_POINT);
    OtDraw(&g_ot);
    GfxEndScene(g_device);
}

struct Setup {
    Scene scene;
    Setup() {
        InitGraphics();
        for (int p = 0; p < kTexPageCount; ++p)
            g_tex[p] = Page(static_cast<uint32_t>(p * 40), p <= 2);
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
    for (auto _ : state) DrawFrame(s.scene);
    state.SetItemsProcessed(state.iterations() * s.scene.pixels);
}

} // namespace

// 1 thread, then the device's default of 8.
BENCHMARK(BM_HeavyFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
