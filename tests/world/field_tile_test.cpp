// The blob painter and the auto-tiler on small hand-painted fixtures.
#include <string>
#include <vector>

#include "tests/world/field_fixture.h"
#include "world/field_gen.h"

namespace {

class FieldTileTest : public FieldFixture {
  protected:
    static void FillMap(int32_t code) {
        for (int32_t& v : g_field_work->field_map) v = code;
    }
    // Paints rows of codes with their top-left cell at (column, row): a digit
    // is that code, 'b' a bridge, 'j' a jungle border code, '.' leaves the cell.
    static void PaintPattern(int column, int row, const std::vector<std::string>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            for (size_t j = 0; j < rows[i].size(); ++j) {
                const char ch = rows[i][j];
                const int c = column + static_cast<int>(j), r = row + static_cast<int>(i);
                if (ch >= '0' && ch <= '9') FieldSetCell(c, r, ch - '0');
                if (ch == 'b') FieldSetCell(c, r, kCodeBridge);
                if (ch == 'j') FieldSetCell(c, r, 181);
            }
        }
    }
};

struct TileCase {
    const char* name;
    int32_t background;
    std::vector<std::string> pattern; // painted at (10, 100)
    int column, row;                  // the cell looked at
    int32_t expect;
};

const TileCase kTileCases[] = {
    // Water: f = edges toward land, 1 south, 2 west, 4 north, 8 east.
    {"WaterWithLandWestAndNorth",
     kCodeWater,
     {".3.", "35.", "..."},
     11,
     101,
     (kTileWater + 2 + 4) | CELL_BLOCK | CELL_WATER},
    {"OpenWater", kCodeWater, {"555"}, 11, 100, kTileWater | CELL_BLOCK | CELL_WATER},
    // The shore reads as sand to the land: a grass islet is fringed all round.
    {"GrassIsletInWater", kCodeWater, {"3"}, 10, 100, kTileGrass + 15},
    {"SandNeverFringes", kCodeWater, {"1"}, 10, 100, kTileSand},
    {"LushGrassNextToSand", kCodeSand, {"2"}, 10, 100, kTileLush + 15},
    {"DirtNextToSandSouth", kCodeDirt, {"4", "1"}, 10, 100, kTileDirt + 1},
    {"GrassNextToLushGrass", kCodeGrass, {"2", "3"}, 10, 101, kTileGrassOnLush + 4},
    {"DirtNextToLushGrass", kCodeDirt, {"24"}, 11, 100, kTileDirtOnLush + 2},
    {"DirtNextToGrass", kCodeDirt, {"34"}, 11, 100, kTileDirtOnGrass + 2},
    // Grass beside lush grass becomes lush for the dirt behind it.
    {"DirtBehindGrassBesideLushGrass", kCodeDirt, {"234"}, 12, 100, kTileDirt},
    {"PlainGrass", kCodeGrass, {"3"}, 10, 100, kTileGrass},
    // A bridge is tile 10, walkable, and no shore for the water under it.
    {"Bridge", kCodeWater, {"5b5"}, 11, 100, kTileBridge},
    {"WaterBesideBridge", kCodeWater, {"5b5"}, 10, 100, kTileWater | CELL_BLOCK | CELL_WATER},
    {"JungleBorderCodeShowsTile11", kCodeSand, {"j"}, 10, 100, kTileCentre},
    // Edges at the map's rim never count.
    {"WaterAtTheCornerOfTheMap", kCodeGrass, {}, 0, 0, -1},
};

void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }

class FieldTileCaseTest : public FieldTileTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(FieldTileCaseTest, AutoTileGivesTheTile) {
    const TileCase& tc = GetParam();
    FillMap(tc.background);
    PaintPattern(10, 100, tc.pattern);
    int32_t expect = tc.expect;
    if (expect < 0) { // water alone in the north-west corner: land east and south only
        FieldSetCell(0, 0, kCodeWater);
        expect = (kTileWater + 1 + 8) | CELL_BLOCK | CELL_WATER;
    }
    FieldAutoTile();
    EXPECT_EQ(At(tc.column, tc.row), expect);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FieldTileCaseTest, ::testing::ValuesIn(kTileCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FieldTileTest, BlobOnItsOwnValuePaintsNothingAndDrawsNothing) {
    FillMap(3);
    FieldSetCell(5, 5, 7);
    g_rand_seed = 77;
    FieldPaintBlob(5, 5, 7, 40);
    EXPECT_EQ(g_rand_seed, 77u);
    int sevens = 0;
    for (int32_t v : g_field_work->field_map) sevens += v == 7 ? 1 : 0;
    EXPECT_EQ(sevens, 1);
}

TEST_F(FieldTileTest, BlobStartedPastTheEastEdgeEndsAtOnce) {
    FillMap(3);
    g_rand_seed = 77;
    FieldPaintBlob(32, 10, 7, 40);
    EXPECT_EQ(g_rand_seed, 77u);
}

TEST_F(FieldTileTest, BlobStartedAboveTheMapWalksOnWithoutWriting) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        FillMap(3);
        g_rand_seed = seed;
        FieldPaintBlob(16, -3, 7, 9); // off the map nothing stops the branches: keep it small
        for (int32_t v : g_field_work->field_map) ASSERT_TRUE(v == 3 || v == 7);
    }
}

// Blobs run up to the map's rim in every direction, and never past it.
TEST_F(FieldTileTest, BlobsFromTheCornersPaintTheRim) {
    struct Corner {
        int c, r;
    };
    for (const Corner& k : {Corner{0, 0}, Corner{31, 0}, Corner{0, 383}, Corner{31, 383}}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            FillMap(0);
            g_rand_seed = seed;
            FieldPaintBlob(k.c, k.r, 1, 64);
            EXPECT_EQ(At(k.c, k.r), 1);
        }
        int rim_row = 0, rim_col = 0;
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            FillMap(0);
            g_rand_seed = seed;
            FieldPaintBlob(k.c == 0 ? 3 : 28, k.r == 0 ? 3 : 380, 1, 64);
            for (int c = 0; c < g_map_cols; ++c) rim_row += At(c, k.r) == 1;
            for (int r = 0; r < g_map_rows; ++r) rim_col += At(k.c, r) == 1;
        }
        EXPECT_GT(rim_row, 0) << k.c << "," << k.r;
        EXPECT_GT(rim_col, 0) << k.c << "," << k.r;
    }
}

TEST_F(FieldTileTest, MapWritersIgnoreCellsOffTheMap) {
    struct Probe {
        int c, r;
        int inside;
    };
    const Probe probes[] = {{0, 0, 1},  {31, 383, 1}, {-1, 0, 0},
                            {32, 0, 0}, {0, -1, 0},   {0, 384, 0}};
    FillMap(3);
    for (const Probe& p : probes) {
        EXPECT_EQ(FieldSetCell(p.c, p.r, 9), p.inside);
        EXPECT_EQ(FieldOrCell(p.c, p.r, CELL_BLOCK), p.inside);
        EXPECT_EQ(FieldGetCell(p.c, p.r), p.inside ? 9 | CELL_BLOCK : 0);
    }
    int changed = 0;
    for (int32_t v : g_field_work->field_map) changed += v != 3;
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(FieldDensity(3), 120);
}

} // namespace
