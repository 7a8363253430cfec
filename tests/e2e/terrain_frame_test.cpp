// A terrain grid with characters standing on it, drawn by the real game loop
// on the headless back end from the generated data, as the field and its
// objects queue them: the grid at depth 2, each character a billboard hanging
// from the grid's camera block. Set VELDRUNE_PICTURE_DIR to keep the picture
// there as terrain.png for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/math.h"
#include "engine/prim3d.h"
#include "engine/task.h"
#include "engine/terrain.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/video.h"
#include "tests/support/assetgen.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint16_t kSceneKind = 200;
constexpr int kCols = 32, kRows = 32, kCharacters = 7;
constexpr int kTerrainPage = 16, kFirstSheet = 4;
constexpr uint32_t kBack = game_run::kClearColor;
// The camera target, as g_field_x and g_field_z would hold it.
constexpr int32_t kTargetX = 100, kTargetZ = 0x6000 + 50;

// Tiles of the generated terrain pages: grass, grass with flowers, lush
// grass, grass fading to sand toward the south or the north (edge bits 1 and
// 4), and sand with water along its south or north edge, and open water.
constexpr int kGrass = 2, kFlowers = 144, kLush = 1, kGrassSandSouth = 33, kGrassSandNorth = 36;
constexpr int kShoreSouth = 161, kShoreNorth = 164, kOpenWater = 160;

uint32_t Hash(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    return h * 0x5bd1e995u;
}

// A river two cells wide crosses the window, with shores and sand on both
// banks; the rest is grass with lush patches and flowers.
int TileAt(int c, int r) {
    const int river = 14 + (c / 8) % 2;
    const int d = r - river;
    if (d == 0 || d == 1) return kOpenWater;
    if (d == -1) return kShoreSouth;
    if (d == 2) return kShoreNorth;
    if (d == -2) return kGrassSandSouth;
    if (d == 3) return kGrassSandNorth;
    const uint32_t h = Hash(c, r) % 16;
    return h == 0 ? kFlowers + static_cast<int>(Hash(r, c) % 4) : (h < 4 ? kLush : kGrass);
}

// The cell of a tile as the field fills it: page, texels and the water flag.
void SetTile(FieldCell& cell, int tile) {
    cell.tag = static_cast<uint32_t>(kTerrainPage + tile / 64) << 8 | 1;
    cell.u = static_cast<uint8_t>(tile % 8 * 32);
    cell.v = static_cast<uint8_t>(tile / 8 % 8 * 32);
    cell.water = (tile & 0xff) >= 160 && (tile & 0xff) <= 175 ? 1 : 0;
}

struct Scene {
    PrimTerrain terrain;
    FieldCell cells[kCols * kRows];
    Prim3d bodies[kCharacters];
    PrimBill bills[kCharacters];
    int runs;
};

void FillCells(Scene& s) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            FieldCell& cell = s.cells[r * kCols + c];
            SetTile(cell, TileAt(c, r));
            // Evening light: warmer and brighter toward the viewer.
            auto light = [](int row) {
                const int g = MathClamp(140 + row * 4, 0, 256);
                return Rgba{static_cast<uint8_t>(MathClamp(g + 20, 0, 256)),
                            static_cast<uint8_t>(g),
                            static_cast<uint8_t>(MathClamp(g - 30, 0, 256)), 255};
            };
            cell.c0 = cell.c1 = light(r);
            cell.c2 = cell.c3 = light(r + 1);
        }
}

// Characters are drawn in the first frame only, so the next one shows the
// ground alone.
void SceneMain(Gtsk* task) {
    Scene& s = *TaskWork<Scene>(task);
    OtAdd(&g_ot, PRIM_TERRAIN, &s.terrain.head, 2);
    if (s.runs++ > 0) return;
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
    t.water_u = 0; // the first frame of the water animation
    t.water_v = 32;
    t.cols = kCols;
    t.rows = kRows;
    t.size = 256;
    FillCells(*s);
    // Positions in cells from the target, and the class each one is.
    const int at[kCharacters][3] = {{0, 0, 0},    {3, -2, 1}, {-4, 3, 2}, {6, 5, 16},
                                    {-2, -6, 17}, {9, -1, 3}, {-8, 8, 18}};
    for (int i = 0; i < kCharacters; ++i) {
        // Class c's block on sheet c / 8, the first frame facing the viewer.
        const int cls = at[i][2], k = cls % 8;
        PrimBill& b = s->bills[i];
        b.color = {255, 255, 255, 255};
        b.w = 192;
        b.h = 256;
        b.u = static_cast<uint8_t>(72 * (k % 3));
        b.v = static_cast<uint8_t>(64 * (k / 3));
        b.uw = 24;
        b.vh = 32;
        Prim3d& p = s->bodies[i];
        p.head.tag = static_cast<uint32_t>(kFirstSheet + cls / 8) << 8 | 1;
        p.coord.parent = &t.camera;
        p.coord.tx = at[i][0] * 256;
        p.coord.tz = at[i][1] * 256;
        p.elem = &b;
        p.n = 1;
    }
    task->fn = SceneMain;
    SceneMain(task);
}

constexpr int kPixels = kVideoWidth * kVideoHeight;
// The scene comes up in frame 2 with its characters and shows in frame 3's
// present; frame 4's present shows the ground alone.
constexpr int kWithCharacters = 3, kGroundOnly = 4;
uint32_t g_shot[2][kPixels];

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    if (frame == 1) {
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        TaskCreate(input, input, SceneInit, kSceneKind);
    }
    if (frame == kWithCharacters || frame == kGroundOnly)
        std::copy_n(HeadlessScreen(), kPixels, g_shot[frame - kWithCharacters]);
    return frame < kGroundOnly ? 1 : 0;
}

TEST(TerrainFrame, CharactersStandOnAGridWithWaterUnderItsShores) {
    {
        TempDir dir;
        ASSERT_EQ(RunAssetgen(dir.Path()), 0);
        ScopedChdir in(dir.Path());
        game_run::Run(BeforeFrame, AfterFrame);
    }
    ASSERT_EQ(HeadlessFramesRun(), kGroundOnly);
    const uint32_t* with = g_shot[0];
    const uint32_t* ground = g_shot[1];
    if (const char* dir = std::getenv("VELDRUNE_PICTURE_DIR")) {
        const std::string path = std::string(dir) + "/terrain.png";
        EXPECT_EQ(ImageWritePng(path.c_str(), with, kVideoWidth, kVideoHeight), 1);
    }
    // The ground covers the middle of the screen; beyond the grid's far edge
    // lies the cleared background.
    EXPECT_NE(with[240 * kVideoWidth + 320], kBack);
    EXPECT_EQ(with[5 * kVideoWidth + 5], kBack);
    // The river's water shows, in open water and along the shores.
    EXPECT_GT(std::count_if(ground, ground + kPixels, game_run::Watery), 5000);
    // The characters cover a little of the ground, and nothing else changes.
    int changed = 0;
    for (int i = 0; i < kPixels; ++i) changed += with[i] != ground[i] ? 1 : 0;
    EXPECT_GT(changed, kCharacters * 100);
    EXPECT_LT(changed, kCharacters * 1500);
}

} // namespace
