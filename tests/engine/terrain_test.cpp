// The terrain grid: its passes over the four terrain pages, the near cull,
// the vertices it hands over and the camera block it computes.
#include "engine/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics.h"
#include "engine/prim3d.h"
#include "engine/projection.h"
#include "engine/texture.h"
#include "tests/support/gfx_device.h"
#include "tests/support/gfx_trace.h"

namespace {

constexpr uint32_t kBack = 0xff4054a0u;
constexpr int kBase = 16;

struct CellSpec {
    int offset;
    bool water;
};

FieldCell Cell(CellSpec s, int u = 0, int v = 0) {
    FieldCell c{};
    c.tag = static_cast<uint32_t>(kBase + s.offset) << 8 | 1;
    c.u = static_cast<uint8_t>(u);
    c.v = static_cast<uint8_t>(v);
    c.water = s.water ? 1 : 0;
    c.c0 = c.c1 = c.c2 = c.c3 = {255, 255, 255, 255};
    return c;
}

class TerrainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(InitGraphics(), 1);
        for (int p = 0; p < 4; ++p)
            page_id_[p] = TracedTextureId([p] {
                g_tex[kBase + p] = MakeTexture(g_device, [p](int x, int y) {
                    return WhereTexel(x, y) | static_cast<uint32_t>(p);
                });
            });
        OtReset(&g_ot, kOtSize);
    }
    void TearDown() override { ReleaseGraphics(); }

    // The grid seen from straight above at view depth 4096, as the field's
    // top view shows it: row 0 at the top of the screen.
    void TopView(const std::vector<FieldCell>& cells, int cols, int rows, int size = 256) {
        cells_ = cells;
        t_ = PrimTerrain{};
        t_.head.tag = static_cast<uint32_t>(kBase) << 8 | 1;
        t_.camera.rx = 1024;
        t_.camera.tz = 4096;
        t_.grid.parent = &t_.camera;
        t_.cells = cells_.data();
        t_.cols = cols;
        t_.rows = rows;
        t_.size = size;
    }

    void DrawDirect() {
        GfxBeginScene(g_device);
        PolyDrawTerrain(&t_.head, g_vtx_buf);
        GfxEndScene(g_device);
    }
    std::vector<std::string> TraceDirect() {
        return TraceLines([this] { DrawDirect(); });
    }
    // Through the draw pass with the grid at its depth 2.
    const uint32_t* DrawFrame(const std::vector<std::pair<Prim*, uint32_t>>& more = {}) {
        OtReset(&g_ot, kOtSize);
        OtAdd(&g_ot, PRIM_TERRAIN, &t_.head, 2);
        for (const auto& [p, kind] : more) OtAdd(&g_ot, kind, p, 3);
        GfxClear(g_device, kBack, 1.0f);
        GfxBeginScene(g_device);
        OtDraw(&g_ot);
        GfxEndScene(g_device);
        return GfxTarget(g_device);
    }
    static uint32_t Px(const uint32_t* img, int x, int y) { return img[y * 640 + x]; }
    // The view depth of a projected vertex.
    static int ViewDepth(const ProjVtx& v) {
        return static_cast<int>(std::lround(v.z * 65536.0 - 32768.0));
    }

    std::string page_id_[4];
    std::vector<FieldCell> cells_;
    PrimTerrain t_{};
};

struct PassCase {
    const char* name;
    std::vector<CellSpec> cells;
    int draws[4]; // cells drawn by the passes over base + 0, 1, 3, 2
};

class TerrainPasses : public TerrainTest, public ::testing::WithParamInterface<PassCase> {};

// Four passes bind base + 0, 1, 3, 2; a pass that draws no cell makes no
// call but leaves its page bound; linear filtering lasts for the grid only.
TEST_P(TerrainPasses, BindEachPageInTurnAndDrawItsCells) {
    const PassCase& c = GetParam();
    std::vector<FieldCell> cells;
    for (const CellSpec& s : c.cells) cells.push_back(Cell(s));
    TopView(cells, static_cast<int>(cells.size()), 1);
    std::vector<std::string> want = {"StageState MAGFILTER 2", "StageState MINFILTER 2",
                                     "VertexFormat XYZRHW|DIFFUSE|TEX1"};
    const int pages[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        want.push_back("Texture " + page_id_[pages[i]]);
        if (c.draws[i] > 0)
            want.push_back("Draw TRIANGLELIST " + std::to_string(2 * c.draws[i]) + " " +
                           std::to_string(6 * c.draws[i]));
    }
    want.push_back("StageState MAGFILTER 1");
    want.push_back("StageState MINFILTER 1");
    EXPECT_EQ(LinesOf(TraceDirect(), {"StageState", "VertexFormat", "Texture", "Draw"}), want);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TerrainPasses,
    ::testing::Values(
        PassCase{
            "OneOfEach", {{0, false}, {1, false}, {2, true}, {2, false}, {3, false}}, {1, 1, 1, 2}},
        PassCase{"WaterUnderEveryThirdPageCell", {{2, true}, {2, true}}, {0, 0, 2, 2}},
        PassCase{"WaterIgnoredOffTheThirdPage", {{0, true}, {1, true}}, {1, 1, 0, 0}},
        PassCase{"OffsetThreeNever", {{3, false}, {3, true}}, {0, 0, 0, 0}}),
    [](const auto& param_info) { return param_info.param.name; });

// A drawn cell is two triangles over its corners (r, c), (r, c + 1),
// (r + 1, c), then (r, c + 1), (r + 1, c + 1), (r + 1, c), sampling the inner
// 30x30 texels of its tile; the water pass samples the shared water tile.
TEST_F(TerrainTest, ACellSamplesTheInnerTexelsOfItsTileWithItsCornerColours) {
    FieldCell cell = Cell({2, true}, 64, 96);
    cell.c0 = {10, 0, 0, 255};
    cell.c1 = {20, 0, 0, 255};
    cell.c2 = {30, 0, 0, 255};
    cell.c3 = {40, 0, 0, 255};
    TopView({cell}, 1, 1);
    t_.water_u = 32;
    t_.water_v = 200;
    const std::vector<std::string> lines = TraceDirect();
    const int corner[6] = {0, 1, 2, 1, 3, 2};
    const uint32_t red[4] = {10, 20, 30, 40};
    for (int draw = 0; draw < 2; ++draw) {
        const std::vector<TracedVertex> v = DrawVertices(lines, draw);
        ASSERT_EQ(v.size(), 6u);
        const int s = draw == 0 ? 33 : 65, t = draw == 0 ? 201 : 97;
        for (int i = 0; i < 6; ++i) {
            const int k = corner[i];
            EXPECT_EQ(v[i].x, g_proj_vtx[k].x) << draw << " " << i;
            EXPECT_EQ(v[i].y, g_proj_vtx[k].y) << draw << " " << i;
            EXPECT_EQ(v[i].diffuse, 0xff000000u | red[k] << 16) << draw << " " << i;
            EXPECT_EQ(v[i].u, static_cast<float>(s + (k % 2) * 30) / 256.0f) << draw << " " << i;
            EXPECT_EQ(v[i].v, static_cast<float>(t + (k / 2) * 30) / 256.0f) << draw << " " << i;
        }
    }
}

// The tile goes over the water: where its texels are transparent the water
// shows; without water the background does.
TEST_F(TerrainTest, TheWaterShowsThroughTheTransparentTexelsOfItsTile) {
    ReleaseTexture();
    // The third page: each tile opaque red in its left half; the fourth: blue.
    g_tex[kBase + 2] =
        MakeTexture(g_device, [](int x, int) { return x % 32 < 16 ? 0xffff0000u : 0x00ffffffu; });
    g_tex[kBase + 3] = MakeTexture(g_device, [](int, int) { return 0xff0000ffu; });
    TopView({Cell({2, true}), Cell({2, false})}, 2, 1);
    const uint32_t* img = DrawFrame();
    // Each cell is 32 pixels wide, the grid centred on column 320.
    EXPECT_EQ(Px(img, 293, 240), 0xffff0000u);
    EXPECT_EQ(Px(img, 314, 240), 0xff0000ffu);
    EXPECT_EQ(Px(img, 325, 240), 0xffff0000u);
    EXPECT_EQ(Px(img, 346, 240), kBack);
}

// A cell with a corner nearer than view depth 1280 is not drawn at all.
TEST_F(TerrainTest, ACellWithACornerNearerThan1280IsSkipped) {
    TopView(std::vector<FieldCell>(4, Cell({0, false})), 2, 2);
    // Tilted, so that one corner of the grid is the nearest.
    t_.grid.rx = 200;
    t_.grid.ry = 300;
    DrawDirect();
    int nearest = std::numeric_limits<int>::max();
    for (int i = 0; i < 9; ++i) nearest = std::min(nearest, ViewDepth(g_proj_vtx[i]));
    t_.camera.tz += 1279 - nearest;
    std::vector<std::string> draws = LinesOf(TraceDirect(), {"Draw"});
    EXPECT_EQ(draws, std::vector<std::string>{"Draw TRIANGLELIST 6 18"});
    t_.camera.tz += 1;
    draws = LinesOf(TraceDirect(), {"Draw"});
    EXPECT_EQ(draws, std::vector<std::string>{"Draw TRIANGLELIST 8 24"});
}

// 32 by 32 cells of 256 span x from -4096 to 4096 and z from 4096 down to
// -4096: 33 by 33 vertices, row 0 at the far (top) edge.
TEST_F(TerrainTest, AFullGridProjects1089VerticesRowByRow) {
    TopView(std::vector<FieldCell>(32 * 32, Cell({0, false})), 32, 32);
    for (ProjVtx& v : g_proj_vtx) v = {NAN, NAN, NAN, NAN};
    DrawDirect();
    for (int i = 0; i < 1089; ++i) ASSERT_TRUE(std::isfinite(g_proj_vtx[i].x)) << i;
    EXPECT_TRUE(std::isnan(g_proj_vtx[1089].x));
    // At view depth 4096 a world unit is an eighth of a pixel.
    struct Where {
        int index;
        float x, y;
    };
    for (const Where& w : {Where{0, -192, -272}, Where{32, 832, -272}, Where{1056, -192, 752},
                           Where{1088, 832, 752}, Where{16 * 33 + 16, 320, 240}}) {
        EXPECT_NEAR(g_proj_vtx[w.index].x, w.x, 1.0f) << w.index;
        EXPECT_NEAR(g_proj_vtx[w.index].y, w.y, 1.0f) << w.index;
        EXPECT_EQ(g_proj_vtx[w.index].rhw, g_proj_vtx[w.index].z / 65536.0f);
    }
}

// The grid's trace of one frame: the last page it binds, base + 2, is what
// the texture cache records.
TEST_F(TerrainTest, TheTextureCacheRecordsTheLastPageBound) {
    TopView({Cell({0, false})}, 1, 1);
    for (const int page : {kBase + 2, kBase + 3}) {
        PrimFt4 quad{};
        Prim3d p{};
        p.head.tag = static_cast<uint32_t>(page) << 8 | 1;
        p.elem = &quad;
        p.n = 1;
        const std::vector<std::string> binds = LinesOf(TraceLines([&] {
                                                           DrawFrame({{&p.head, PRIM_FT4_3D}});
                                                       }),
                                                       {"Texture"});
        // Page 0 at the start of the pass, the grid's four, and the quad's
        // only when it is not the one bound.
        EXPECT_EQ(binds.size(), page == kBase + 2 ? 5u : 6u) << page;
    }
}

// Every field object hangs from the camera block, whose matrix the grid
// computes in the same frame, before any of them is drawn.
TEST_F(TerrainTest, ObjectsFollowTheCameraOfTheirOwnFrame) {
    TopView({Cell({0, false})}, 1, 1);
    const PrimBill bill{{255, 255, 255, 255}, 64, 64, 0, 0, 8, 8, {0, 0, 0}};
    Prim3d p{};
    p.head.tag = static_cast<uint32_t>(kBase) << 8 | 1;
    p.coord.parent = &t_.camera;
    p.elem = &bill;
    p.n = 1;
    float x[2];
    for (int frame = 0; frame < 2; ++frame) {
        t_.camera.tx = frame * 1024;
        DrawFrame({{&p.head, PRIM_BILL_3D}});
        x[frame] = reinterpret_cast<const VtxCT*>(g_vtx_buf)[4].x;
    }
    EXPECT_EQ(x[1] - x[0], 1024.0f * 512.0f / 4096.0f);
}

TEST_F(TerrainTest, AGridOfMoreThan2048VerticesDrawsNothing) {
    TopView(std::vector<FieldCell>(2048, Cell({0, false})), 2048, 1);
    EXPECT_TRUE(LinesOf(TraceDirect(), {"Draw", "Texture"}).empty());
}

} // namespace
