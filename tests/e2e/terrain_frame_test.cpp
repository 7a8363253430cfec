// A terrain grid with characters standing on it, drawn by the real game loop
// on the headless back end from synthetic texture pages, as the field and its
// objects will queue them: the grid at depth 2, each character a billboard
// hanging from the grid's camera block. The picture is written next to the
// test (terrain_frame.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/game_main.h"
#include "engine/graphics.h"
#include "engine/math.h"
#include "engine/prim3d.h"
#include "engine/task.h"
#include "engine/terrain.h"
#include "engine/texture.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/video.h"
#include "tests/support/gfx_device.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint16_t kSceneKind = 200;
constexpr int kCols = 32, kRows = 32, kCharacters = 7;
constexpr int kSpritePage = 4, kTerrainPage = 16;
constexpr uint32_t kBack = 0xff4054a0u;
constexpr uint32_t kShirt = 0xffff00ffu; // a colour that only the characters wear
constexpr uint32_t kWater = 0xff2060e0u;
// The camera target, as g_field_x and g_field_z would hold it.
constexpr int32_t kTargetX = 100, kTargetZ = 0x6000 + 50;

uint32_t Hash(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    return h * 0x5bd1e995u;
}

uint32_t Rgb(int r, int g, int b) {
    return 0xff000000u | static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16 |
           static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8 |
           static_cast<uint32_t>(std::clamp(b, 0, 255));
}

// Grass tiles: speckled greens, each tile its own shade, with a darker rim.
uint32_t Grass(int x, int y) {
    const int tile = (y / 32) * 8 + x / 32, tx = x % 32, ty = y % 32;
    const int rim = (tx == 0 || ty == 0 || tx == 31 || ty == 31) ? 25 : 0;
    const int n = static_cast<int>(Hash(x, y) % 30);
    return Rgb(60 + tile % 5 * 6 + n / 2 - rim, 130 + tile % 7 * 5 + n - rim, 50 + n / 3 - rim);
}

uint32_t Sand(int x, int y) {
    const int n = static_cast<int>(Hash(x, y) % 40);
    return Rgb(200 + n / 2, 180 + n / 2, 120 + n / 3);
}

// Shore tiles: wet sand round a transparent pool, where the water shows.
uint32_t Shore(int x, int y) {
    const int dx = x % 32 - 16, dy = y % 32 - 16;
    if (dx * dx + dy * dy < 13 * 13 || y >= 160) return 0x00000000u; // row 5: all water
    return Rgb(150, 140, 100);
}

uint32_t WaterPage(int x, int y) { return ((x + y / 2) % 16 < 3) ? Rgb(120, 170, 250) : kWater; }

// A little figure, 32 by 48 texels: head, shirt, legs; transparent around.
uint32_t Figure(int x, int y) {
    if (x >= 32 || y >= 48) return 0x00000000u;
    const int dx = x - 16, dy = y - 9;
    if (dx * dx + dy * dy < 36) return Rgb(240, 200, 160);
    if (y >= 16 && y < 34 && x >= 8 && x < 24) return kShirt;
    if (y >= 34 && ((x >= 9 && x < 14) || (x >= 18 && x < 23))) return Rgb(40, 40, 90);
    return 0x00000000u;
}

struct Scene {
    PrimTerrain terrain;
    FieldCell cells[kCols * kRows];
    Prim3d bodies[kCharacters];
    PrimBill bills[kCharacters];
};

// A river runs across the window with shore cells on both banks and sand
// beyond them; the corners grow darker toward the far edge.
void FillCells(Scene& s) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            FieldCell& cell = s.cells[r * kCols + c];
            const int river = 14 + (c / 6) % 2;
            const int d = std::abs(r - river);
            int page = 0, u = static_cast<int>(Hash(c, r) % 8) * 32,
                v = static_cast<int>(Hash(r, c) % 8) * 32;
            if (d == 0) {
                page = 2, u = 0, v = 160, cell.water = 1; // open water
            } else if (d == 1) {
                page = 2, u = 0, v = 0, cell.water = 1; // a shore pool
            } else if (d == 2) {
                page = 1;
            }
            cell.tag = static_cast<uint32_t>(kTerrainPage + page) << 8 | 1;
            cell.u = static_cast<uint8_t>(u);
            cell.v = static_cast<uint8_t>(v);
            auto light = [](int row) {
                const auto g = static_cast<uint8_t>(MathClamp(150 + row * 4, 0, 256));
                return Rgba{g, g, g, 255};
            };
            cell.c0 = cell.c1 = light(r);
            cell.c2 = cell.c3 = light(r + 1);
        }
}

void SceneMain(Gtsk* task) {
    Scene& s = *TaskWork<Scene>(task);
    OtAdd(&g_ot, PRIM_TERRAIN, &s.terrain.head, 2);
    for (Prim3d& b : s.bodies) {
        const int depth = 251 - MathClamp((b.coord.tz + 4096) / 32, 0, 256);
        OtAdd(&g_ot, PRIM_BILL_3D, &b.head, depth);
    }
}

void SceneInit(Gtsk* task) {
    Scene* s = TaskAllocWork<Scene>(task);
    if (s == nullptr) return;
    *s = Scene{};
    PrimTerrain& t = s->terrain;
    t.head.tag = static_cast<uint32_t>(kTerrainPage) << 8 | 1;
    // The close view: tilted toward the horizon and turned a little.
    t.camera.tz = 5120;
    t.camera.rx = 512;
    t.camera.ry = 384;
    t.grid.parent = &t.camera;
    t.grid.tx = -(kTargetX % 256);
    t.grid.tz = -(kTargetZ % 256);
    t.cells = s->cells;
    t.water_u = 0;
    t.water_v = 32;
    t.cols = kCols;
    t.rows = kRows;
    t.size = 256;
    FillCells(*s);
    // World positions of the characters, in cells from the target.
    const int at[kCharacters][2] = {{0, 0}, {3, -2}, {-4, 3}, {6, 5}, {-2, -6}, {9, -1}, {-8, 8}};
    for (int i = 0; i < kCharacters; ++i) {
        PrimBill& b = s->bills[i];
        b.color = {255, 255, 255, 255};
        b.w = 256;
        b.h = 384;
        b.uw = 32;
        b.vh = 48;
        Prim3d& p = s->bodies[i];
        p.head.tag = static_cast<uint32_t>(kSpritePage) << 8 | 1;
        p.coord.parent = &t.camera;
        p.coord.tx = at[i][0] * 256;
        p.coord.tz = at[i][1] * 256;
        p.elem = &b;
        p.n = 1;
    }
    task->fn = SceneMain;
    SceneMain(task);
}

uint32_t g_shot[kVideoWidth * kVideoHeight];
constexpr int kShotFrame = 3; // the scene is drawn in frame 2, shown by frame 3's present

int AfterFrame(int frame, void*) {
    if (frame == 1) {
        g_tex[kSpritePage] = MakeTexture(g_device, Figure);
        g_tex[kTerrainPage] = MakeTexture(g_device, Grass);
        g_tex[kTerrainPage + 1] = MakeTexture(g_device, Sand);
        g_tex[kTerrainPage + 2] = MakeTexture(g_device, Shore);
        g_tex[kTerrainPage + 3] = MakeTexture(g_device, WaterPage);
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        TaskCreate(input, input, SceneInit, kSceneKind);
    }
    if (frame == kShotFrame) std::copy_n(HeadlessScreen(), kVideoWidth * kVideoHeight, g_shot);
    return frame < kShotFrame ? 1 : 0;
}

template <class Pred> int Count(Pred pred) {
    return static_cast<int>(std::count_if(std::begin(g_shot), std::end(g_shot), pred));
}

// Water, shaded by the corner light: deep blue with little red (the
// background has more).
bool Watery(uint32_t c) {
    const uint32_t r = c >> 16 & 0xff, g = c >> 8 & 0xff, b = c & 0xff;
    return r < 48 && b > 120 && b > g + 60;
}

TEST(TerrainFrame, CharactersStandOnAGridWithWaterUnderItsShores) {
    const std::filesystem::path picture = std::filesystem::current_path() / "terrain_frame.png";
    {
        TempDir dir;
        ScopedChdir in(dir.Path());
        HeadlessHooks hooks;
        hooks.after_frame = AfterFrame;
        HeadlessSetHooks(hooks);
        GameMain();
    }
    ASSERT_EQ(HeadlessFramesRun(), kShotFrame);
    ImageWritePng(picture.c_str(), g_shot, kVideoWidth, kVideoHeight);
    // The ground covers the middle of the screen; every character shows its
    // shirt; the river's water shows, in open water and through the pools.
    EXPECT_NE(g_shot[240 * kVideoWidth + 320], kBack);
    EXPECT_GT(Count([](uint32_t c) { return c == kShirt; }), kCharacters * 20);
    EXPECT_GT(Count(Watery), 2000);
    // Beyond the grid's far edge lies the cleared background.
    EXPECT_EQ(g_shot[5 * kVideoWidth + 5], kBack);
}

} // namespace
