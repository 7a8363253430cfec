// What the field task queues every frame: the terrain window, its light and
// its water, hung from the camera block.
#include <vector>

#include "engine/scene.h"
#include "tests/world/field_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

// Adds to the live field a town scene with the camera at the origin, which is map cell (16, 192).
// Tests change the mode, camera or map first and then run Frame, because the window is built from
// them at that moment.
class FieldDrawTest : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        g_mode = SCENE_TOWN;
        g_field_x = 0;
        g_field_z = 0;
    }
    // The ordering table is reset before the task runs, so that what is found in it was queued by
    // this frame.
    void Frame() {
        OtReset(&g_ot, kOtSize);
        TaskCall(field);
    }
    Field& W() { return *g_field_work; }
    const PrimTerrain& T() { return W().terrain; }
    // Rows are as wide as the current window, not the map, so the result is meaningful only after
    // a Frame has set the columns.
    const FieldCell& CellAt(int i, int j) { return W().cells[i * T().cols + j]; }
};

bool Same(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(FieldDrawTest, TerrainIsQueuedAtDepth2UnderTheCameraBlock) {
    Frame();
    EXPECT_EQ(QueuedDepth(&T().head), 2);
    // The tag packs the primitive's kind into the top byte, 16 into the bits from 8 up and 1 into
    // the lowest ones; shifts bind tighter than the bitwise or.
    EXPECT_EQ(T().head.tag, static_cast<uint32_t>(PRIM_TERRAIN) << 24 | 16 << 8 | 1);
    EXPECT_EQ(g_field_coord, &W().terrain.camera);
    EXPECT_EQ(T().camera.parent, nullptr);
    // The grid hangs from the camera block, which has no parent itself, so moving the camera block
    // carries the whole terrain with it.
    EXPECT_EQ(T().grid.parent, &W().terrain.camera);
    EXPECT_EQ(T().camera.tz, 4096);
    EXPECT_EQ(T().camera.rx, 1024);
    EXPECT_EQ(T().cells, W().cells);
    EXPECT_EQ(T().size, 256);
}

// c0 and r0 are the map column and row shown by the window's first cell; they may be negative when
// the window reaches past the map.
struct WindowCase {
    const char* name;
    int32_t mode; // g_mode
    int view;     // FieldSetMode
    int32_t x, z; // camera
    int cols, rows;
    int c0, r0;
    int32_t grid_tx, grid_tz;
};

// The window is centred on the camera's cell, so 22 by 18 cells around (16, 192) start at 16 - 11
// = 5 and 192 - 9 = 183. The grid takes up the rest of the camera's position: x = 300 is one cell
// and 44 units, so the window starts at column 1 and the grid shifts by -44. Cells are cut toward
// zero: x = -2000 is -7 cells and -208 units, hence a shift of 208.
const WindowCase kWindowCases[] = {
    {"TownTop", SCENE_TOWN, FIELD_MODE_TOP, 0, 0, 32, 32, 0, 176, 0, 0},
    {"BattleTop", SCENE_BATTLE, FIELD_MODE_TOP, 0, 0, 22, 18, 5, 183, 0, 0},
    {"BattleClose", SCENE_BATTLE, FIELD_MODE_CLOSE, 0, 0, 32, 32, 0, 176, 0, 0},
    {"TitleOffCentre", SCENE_TITLE, FIELD_MODE_TOP, 300, -700, 32, 32, 1, 178, -44, 188},
    {"NorthEdge", SCENE_BATTLE, FIELD_MODE_CLOSE, -2000, 0xc000, 32, 32, -7, -16, 208, 0},
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class FieldWindowTest : public FieldDrawTest, public ::testing::WithParamInterface<WindowCase> {};

// Each window cell must show its own map cell: every map cell gets a tile of
// its own position, so a shifted window cannot pass.
TEST_P(FieldWindowTest, WindowCellsShowTheirMapCells) {
    const WindowCase& wc = GetParam();
    for (int r = 0; r < g_map_rows; ++r)
        for (int c = 0; c < g_map_cols; ++c) W().field_map[r * g_map_cols + c] = (r * 7 + c) % 128;
    g_mode = wc.mode;
    FieldSetMode(wc.view);
    g_field_x = wc.x;
    g_field_z = wc.z;
    Frame();
    ASSERT_EQ(T().cols, wc.cols);
    ASSERT_EQ(T().rows, wc.rows);
    EXPECT_EQ(T().grid.tx, wc.grid_tx);
    EXPECT_EQ(T().grid.tz, wc.grid_tz);
    for (int i = 0; i < wc.rows; ++i) {
        for (int j = 0; j < wc.cols; ++j) {
            const int c = wc.c0 + j, r = wc.r0 + i;
            const bool on_map = c >= 0 && c < 32 && r >= 0 && r < 384;
            // Cells beyond the map show tile 15, which lies at u = 224, v = 32.
            const int tile = on_map ? (r * 7 + c) % 128 : 15;
            const FieldCell& cell = CellAt(i, j);
            // Each run of 64 tiles has its own tag value and is an 8 by 8 sheet of 32-unit
            // pictures. Tile 100 gives 16 + 1 = 17, with u = 4 * 32 and v = 4 * 32.
            ASSERT_EQ(cell.tag, static_cast<uint32_t>(16 + tile / 64) << 8) << i << "," << j;
            ASSERT_EQ(cell.u, tile % 8 * 32);
            ASSERT_EQ(cell.v, tile / 8 % 8 * 32);
            if (!on_map) {
                ASSERT_TRUE(Same(cell.c0, {255, 255, 255, 255}) &&
                            Same(cell.c3, {255, 255, 255, 255}));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, FieldWindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FieldDrawTest, CornersAreBasePlusAddedTimesTheLightClamped) {
    for (auto& row : W().vcol_base)
        for (Rgba& c : row) c = {240, 120, 60, 255};
    const uint8_t glow[3] = {100, 0, 0};
    FieldLightStamp(0, 0, glow); // the corners of cell (16, 192)
    // 4096 is full light and 2048 half, per channel. Green becomes 120 * 2048 / 4096 = 60, while
    // blue stays 60 at full light.
    FieldSetLight(4096, 2048, 4096);
    g_field_x = 0;
    g_field_z = 0;
    Frame();
    // Window row i = 16 and column j = 16 are map cell (16, 192).
    const FieldCell& lit = CellAt(16, 16);
    for (const Rgba* c : {&lit.c0, &lit.c1, &lit.c2, &lit.c3}) {
        EXPECT_EQ(c->r, 255); // 240 + 100 at full light is clamped, not 340
        EXPECT_EQ(c->g, 60);  // half light halves
        EXPECT_EQ(c->b, 60);
        EXPECT_EQ(c->a, 255);
    }
    const FieldCell& plain = CellAt(16, 14); // the corners left of the stamp
    EXPECT_TRUE(Same(plain.c0, {240, 60, 60, 255}));
}

TEST_F(FieldDrawTest, OutskirtsTileDrawsAtFullLightWhateverTheHour) {
    FieldSetLight(2048, 2048, 2048);
    // This z is map row 128, so the window covers rows 112 to 143 and cell (0, 0) lies in the
    // outskirts. At half light an ordinary cell would come out darker than white.
    g_field_z = 0x4000; // the town's outskirts, north of its wall
    Frame();
    const FieldCell& cell = CellAt(0, 0);
    EXPECT_EQ(cell.u, 7 * 32);
    EXPECT_EQ(cell.v, 32);
    EXPECT_TRUE(Same(cell.c0, {255, 255, 255, 255}));
    EXPECT_TRUE(Same(cell.c3, {255, 255, 255, 255}));
}

TEST_F(FieldDrawTest, WaterCellsAreFlaggedAndShareOneAnimatedPicture) {
    W().field_map[192 * 32 + 16] = 166 | CELL_BLOCK | CELL_WATER;
    W().field_map[192 * 32 + 17] = 10;
    // The picture number is frame / 4 + 8, taken modulo 64, on a sheet 8 wide. Frame 223 gives 63,
    // the last picture at (224, 224); frame 224 gives 64, which wraps to (0, 0).
    struct Expect {
        int frame;
        int u, v;
    };
    // A picture every 4 frames; the last eight pictures wrap to row 0.
    const Expect kFrames[] = {{0, 0, 32},    {3, 0, 32},    {4, 32, 32},
                              {31, 224, 32}, {32, 0, 64},   {223, 224, 224},
                              {224, 0, 0},   {255, 224, 0}, {256, 0, 32}};
    int frame = 0;
    // The frame counter runs on from one entry to the next and the animation is not restarted, so
    // the entries must be in rising order. The call after the inner loop draws the entry's own
    // frame.
    for (const Expect& e : kFrames) {
        while (frame < e.frame) {
            Frame();
            ++frame;
        }
        Frame();
        ++frame;
        EXPECT_EQ(T().water_u, e.u) << "frame " << e.frame;
        EXPECT_EQ(T().water_v, e.v) << "frame " << e.frame;
    }
    EXPECT_NE(CellAt(16, 16).water, 0);
    // Tile 166 falls in the third run of 64, so its tag value is 16 + 2 = 18.
    EXPECT_EQ(CellAt(16, 16).tag, 18u << 8);
    EXPECT_EQ(CellAt(16, 17).water, 0);
}

} // namespace
