// Invariants of generated fields over every type and its stages, fixed seeds.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "tests/world/field_fixture.h"
#include "world/field_gen.h"

namespace {

// One generated field: everything set here goes into globals before the generator runs, so a case
// always gives the same field.
struct GenCase {
    const char* name;
    int type;
    int stage;
    uint32_t seed;
    int32_t month;
    int32_t start_x, start_z; // the battle's start point
};

const GenCase kGenCases[] = {
    {"Town", FIELD_TOWN, 0, 1, 1, 0, 0},
    {"Title", FIELD_TITLE, 0, 7, 1, 0, 0},
    {"IslandSmall", FIELD_ISLAND, 0, 11, 1, 0, -0x5a00},
    {"IslandSmallTop", FIELD_ISLAND, 2, 12, 2, 0, -0x5a00},
    {"IslandMid", FIELD_ISLAND, 3, 13, 1, 0, 0x8000},
    {"IslandMidTop", FIELD_ISLAND, 4, 14, 3, 0, -0x8000},
    {"IslandLarge", FIELD_ISLAND, 5, 15, 1, 0, 0x8000},
    {"IslandLargeTop", FIELD_ISLAND, 7, 16, 2, -2048, 0},
    {"Plane", FIELD_PLANE, 0, 17, 1, 0, 0x8000},
    {"PlaneMonth2", FIELD_PLANE, 7, 18, 2, 1024, -0x8000},
    {"PlaneMonth3", FIELD_PLANE, 3, 19, 3, 0, 0},
    {"Desert", FIELD_DESERT, 0, 20, 1, 0, 0x8000},
    {"DesertMonth2", FIELD_DESERT, 6, 21, 2, 0, -0x4000},
    {"Ruins", FIELD_RUINS, 0, 22, 1, 0, 0x8000},
    {"RuinsMonth2", FIELD_RUINS, 7, 23, 2, 0, -0x8000},
    {"Jungle", FIELD_JUNGLE, 0, 24, 1, 0, 0},
};

void PrintTo(const GenCase& c, std::ostream* os) { *os << c.name; }

// The tiles a finished field of this type may hold.
std::set<int> AllowedTiles(const GenCase& c) {
    std::set<int> t;
    auto range = [&t](int lo, int hi) {
        for (int i = lo; i <= hi; ++i) t.insert(i);
    };
    // The town is checked against exactly four tiles and returns early, since none of the ground
    // and decoration ranges below apply to it.
    if (c.type == FIELD_TOWN) return {kTilePlaza, kTileWall, kTileCentre, kTileOutskirts};
    constexpr int kLast = kTileEdges - 1;
    range(kTileSand, kTileSand);
    range(kTileLush, kTileDirt + kLast);
    // The layered sets start at + 1: their variant without an edge is not expected in a finished
    // field. The plain grounds above and the water below include variant 0, which for water is a
    // cell with no shore.
    range(kTileGrassOnLush + 1, kTileGrassOnLush + kLast);
    range(kTileDirtOnLush + 1, kTileDirtOnLush + kLast);
    range(kTileDirtOnGrass + 1, kTileDirtOnGrass + kLast);
    range(kTileWater, kTileWater + kLast);
    if (c.type >= FIELD_ISLAND) t.insert(kTilePlaza); // the cleared start patch
    if (c.type == FIELD_PLANE) t.insert(kTileBridge);
    if (c.type == FIELD_JUNGLE) t.insert(kTileCentre);
    range(140, 142);
    range(156, 157);
    if (c.type == FIELD_RUINS) {
        // Ruins have their own decoration tiles in place of the ones in the other branch, so a
        // ruins field with a tile from 128 to 131 fails.
        range(132, 133);
        range(152, 155);
    } else {
        range(128, 131);
        range(144, 151);
        // Tiles 136 to 139 are the flowers counted in FlowersGrowOnlyInTheSecondMonth. Ruins don't
        // get them even in month 2.
        if (c.month == 2) range(136, 139);
    }
    return t;
}

class FieldGenTest : public FieldFixture, public ::testing::WithParamInterface<GenCase> {
  protected:
    // The month, start point and seed are read through globals, so they must be set before
    // FieldGenerate. Setting the seed on each call makes repeated runs independent of earlier
    // draws.
    void Generate() {
        const GenCase& c = GetParam();
        g_month = c.month;
        g_start_x = c.start_x;
        g_start_z = c.start_z;
        g_rand_seed = c.seed;
        FieldGenerate(c.type, c.stage);
    }
};

bool IsWaterTile(int tile) { return tile >= kTileWater && tile < kTileWater + kTileEdges; }

TEST_P(FieldGenTest, WaterIsAlwaysBlockedAndOnlyTownWallsBlockLand) {
    Generate();
    const bool town = GetParam().type == FIELD_TOWN;
    for (int r = 0; r < g_map_rows; ++r) {
        for (int c = 0; c < g_map_cols; ++c) {
            const int32_t v = At(c, r);
            SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
            // A finished cell uses only its low ten bits; anything left above them by a generation
            // step fails here.
            ASSERT_EQ(v & ~0x3ff, 0);
            ASSERT_EQ(v & CELL_OUT, 0);
            const bool water = IsWaterTile(v & CELL_TILE);
            // The water flag and the water tile must agree both ways: no flag without the tile and
            // no tile without the flag.
            ASSERT_EQ((v & CELL_WATER) != 0, water);
            const bool wall =
                town && ((v & CELL_TILE) == kTileWall || (v & CELL_TILE) == kTileCentre);
            // Outside the town, water is the one thing that blocks. In the town the walls and the
            // basin's centre tile block too.
            ASSERT_EQ((v & CELL_BLOCK) != 0, water || wall);
        }
    }
}

TEST_P(FieldGenTest, NoTileOutsideTheTypesSet) {
    Generate();
    const std::set<int> allowed = AllowedTiles(GetParam());
    for (int r = 0; r < g_map_rows; ++r)
        for (int c = 0; c < g_map_cols; ++c)
            ASSERT_TRUE(allowed.count(Tile(c, r)) != 0)
                << "tile " << Tile(c, r) << " at " << c << "," << r;
}

// Every water cell draws a sand fringe toward each open land neighbour, and
// a plain-ground transition beside water draws one back toward it.
TEST_P(FieldGenTest, EveryCoastIsASandFringe) {
    Generate();
    // dc and dr lead to a neighbour, bit is the edge of the water tile that faces it, and back is
    // the edge of the neighbour's tile that faces the water.
    struct Step {
        int dc, dr, bit, back;
    };
    // Rows grow to the south, so the bits are south 1, west 2, north 4 and east 8, and back is the
    // opposite side's bit. Water with land to the south and east has fringe 1 + 8 = 9.
    constexpr Step kSteps[] = {{0, 1, 1, 4}, {-1, 0, 2, 8}, {0, -1, 4, 1}, {1, 0, 8, 2}};
    for (int r = 0; r < g_map_rows; ++r) {
        for (int c = 0; c < g_map_cols; ++c) {
            if (!IsWaterTile(Tile(c, r))) continue;
            // The tile's offset in the water set is its four-bit edge mask, 0 to 15.
            const int f = Tile(c, r) - kTileWater;
            for (const Step& s : kSteps) {
                const int nc = c + s.dc, nr = r + s.dr;
                SCOPED_TRACE("water " + std::to_string(c) + "," + std::to_string(r) + " bit " +
                             std::to_string(s.bit));
                if (nc < 0 || nc >= g_map_cols || nr < 0 || nr >= g_map_rows) {
                    ASSERT_EQ(f & s.bit, 0); // beyond the edge never counts
                    continue;
                }
                const int n = Tile(nc, nr);
                if (IsWaterTile(n)) {
                    ASSERT_EQ(f & s.bit, 0);
                    continue;
                }
                if (n == kTileBridge || n == kTileCentre) continue; // coded tiles are no shore
                if (n == kTilePlaza && GetParam().type >= FIELD_ISLAND)
                    continue; // the cleared start patch
                ASSERT_NE(f & s.bit, 0) << "land tile " << n;
                // Just the plain grounds are tested for the edge back toward the water; layered
                // tiles have masks of another meaning. Taking n & 15 as the mask relies on each
                // ground set starting at a multiple of 16.
                if (n >= kTileLush && n < kTileDirt + kTileEdges) {
                    ASSERT_NE((n & 15) & s.back, 0) << "land tile " << n;
                }
            }
        }
    }
}

TEST_P(FieldGenTest, BattleStartPointIsOpen) {
    Generate();
    // The comparison relies on the battle types being numbered from FIELD_ISLAND up, after the
    // town and the title.
    if (GetParam().type < FIELD_ISLAND) GTEST_SKIP() << "only battle fields clear their start";
    EXPECT_EQ(FieldGetCellAt(g_start_x, g_start_z) & CELL_BLOCK, 0);
}

struct TreeBounds {
    int clusters, spread, singles;
};
// The field type is the index, so the rows must stay in the order of the type numbers.
constexpr TreeBounds kTreeBounds[] = {{0, 0, 0},   {16, 16, 192}, {12, 8, 96}, {16, 8, 128},
                                      {8, 16, 48}, {8, 6, 192},   {12, 12, 64}};

TEST_P(FieldGenTest, TreesStandOnFreeLatticeCellsWithinTheirCounts) {
    Generate();
    const GenCase& gc = GetParam();
    const TreeBounds& b = kTreeBounds[gc.type];
    const std::vector<const Gtsk*> trees = LiveTrees();
    // A cluster holds up to spread + 3 trees. With 16 clusters of spread 8 and 128 singles the
    // limit is 16 * 11 + 128 = 304; fewer may stand, as a taken or blocked cell gets no tree.
    const size_t most = static_cast<size_t>(b.clusters * (b.spread + 3) + b.singles);
    EXPECT_LE(trees.size(), most);
    if (most > 0) { EXPECT_GT(trees.size(), 0u); }
    std::set<std::pair<int, int>> taken;
    for (const Gtsk* t : trees) {
        EXPECT_EQ(t->parent, field);
        const int x = t->param[5], z = t->param[7];
        const int c = (x + 4096) / 256, r = (0xc000 - z) / 256;
        // Turning the cell back into a position must give the tree's own, so trees stand exactly
        // on cell centres. Cell (16, 192) has its centre at x = 128, z = -128.
        ASSERT_EQ(x, (c - 16) * 256 + 128);
        ASSERT_EQ(z, (192 - r) * 256 - 128);
        // insert reports false when the cell is already in the set, which catches two trees on one
        // cell.
        EXPECT_TRUE(taken.insert({c, r}).second) << "two trees on " << c << "," << r;
        EXPECT_EQ(r % 2, 0);
        // Trees use even rows, on odd columns where the row divides by 4 and on even columns
        // otherwise, so neighbouring tree rows are staggered by one cell.
        EXPECT_EQ(c % 2, r % 4 == 0 ? 1 : 0);
        // Trees go before the decorations, so the tile test is of the tile beneath.
        const int32_t v = At(c, r);
        EXPECT_EQ(v & (CELL_BLOCK | CELL_WATER), 0);
        const int variant = t->param[1];
        // Variants 10 to 12 belong to the ruins alone; 0 to 3, 5 and 6 may appear in every type
        // with trees.
        if (gc.type == FIELD_RUINS) {
            EXPECT_TRUE((variant >= 0 && variant <= 3) || variant == 5 || variant == 6 ||
                        (variant >= 10 && variant <= 12))
                << variant;
        } else {
            EXPECT_TRUE((variant >= 0 && variant <= 3) || variant == 5 || variant == 6) << variant;
        }
    }
}

TEST_P(FieldGenTest, SecondFieldEndsTheFirstFieldsTrees) {
    Generate();
    const size_t first = LiveTrees().size();
    if (GetParam().type == FIELD_TOWN) GTEST_SKIP() << "the town plants no trees";
    FieldGenerate(GetParam().type, GetParam().stage);
    // A new field asks the old trees to end but does not unlink them at once, so they are still in
    // the run list with the flag set. LiveTrees skips them, and they are counted here by the flag.
    int flagged = 0;
    for (const Gtsk* t = &gtsk_pool[0]; t != nullptr; t = t->next)
        flagged += t->kind == TASK_TREE && (t->flag & kTaskEndRequest) != 0 ? 1 : 0;
    EXPECT_EQ(static_cast<size_t>(flagged), first);
}

INSTANTIATE_TEST_SUITE_P(Types, FieldGenTest, ::testing::ValuesIn(kGenCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The town is drawn, not painted at random: its walls and basin stand where
// the fountain and the walkers expect them.
TEST_F(FieldFixture, TownWallsAndBasinStandInPlace) {
    g_rand_seed = 99;
    FieldGenerate(FIELD_TOWN, 0);
    for (int r = 0; r < g_map_rows; ++r) {
        for (int c = 0; c < g_map_cols; ++c) {
            // Later tests override earlier ones, so the order matters: plaza, then the 4 by 4
            // basin, then the walls. The south wall is row 208, one below the last plaza row.
            int32_t expect = kTileOutskirts;
            if (r >= 176 && r <= 207) expect = kTilePlaza;
            if (r >= 187 && r <= 190 && c >= 14 && c <= 17) expect = kTileCentre | CELL_BLOCK;
            if (r == 176 || r == 208 || ((c == 0 || c == 31) && r >= 176 && r <= 207))
                expect = kTileWall | CELL_BLOCK;
            ASSERT_EQ(At(c, r), expect) << c << "," << r;
        }
    }
    EXPECT_EQ(FieldGetCellAt(0, 0), kTilePlaza);
    // z = 768 is three rows north of row 192, row 189, and x = 0 is column 16, so the point is
    // inside the basin's rows 187 to 190 and columns 14 to 17.
    EXPECT_EQ(FieldGetCellAt(0, 768), kTileCentre | CELL_BLOCK); // under the fountain
    for (const auto& row : g_field_work->vcol_base)
        for (const Rgba& c : row) ASSERT_TRUE(c.r == 240 && c.g == 240 && c.b == 240 && c.a == 255);
}

TEST_F(FieldFixture, BattleLightIsGreyWithBrightSpotsBelow232) {
    g_rand_seed = 5;
    FieldGenerate(FIELD_DESERT, 0);
    int bright = 0;
    for (const auto& row : g_field_work->vcol_base) {
        for (const Rgba& c : row) {
            ASSERT_TRUE(c.r == c.g && c.g == c.b && c.a == 255);
            ASSERT_GE(c.r, 180);
            ASSERT_LE(c.r, 231);
            // The unlit grey is 180, so anything above it was raised by a spot. At least one
            // corner must be, or the field would be evenly lit.
            bright += c.r > 180 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 0);
}

TEST_F(FieldFixture, OnlyThePlaneBridgesItsWaters) {
    int bridges[kFieldTypeCount] = {};
    for (int type : {FIELD_TITLE, FIELD_PLANE}) {
        // Bridges are summed over four seeds, so the plane passes without needing one in each
        // field, while a single bridge on the title fails.
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            g_rand_seed = seed;
            FieldGenerate(type, 0);
            for (int32_t v : g_field_work->field_map) {
                bridges[type] += (v & CELL_TILE) == kTileBridge ? 1 : 0;
                if ((v & CELL_TILE) == kTileBridge) {
                    ASSERT_EQ(v & CELL_BLOCK, 0); // a bridge is walked on
                }
            }
        }
    }
    EXPECT_EQ(bridges[FIELD_TITLE], 0);
    EXPECT_GT(bridges[FIELD_PLANE], 0);
}

TEST_F(FieldFixture, RuinsGrassBandSparesTheLastRow) {
    // Rows 256..382 are painted grass after the blobs; row 383 keeps the
    // stone and sand painted before, so its tiles are not all grass.
    g_rand_seed = 3;
    FieldGenerate(FIELD_RUINS, 0);
    int grass_last = 0;
    for (int c = 0; c < g_map_cols; ++c) {
        const int t = Tile(c, 383);
        // Both plain grass and grass laid on lush ground count as grass here, whatever their
        // edges.
        grass_last += (t >= kTileGrass && t < kTileGrass + kTileEdges) ||
                              (t >= kTileGrassOnLush && t < kTileGrassOnLush + kTileEdges)
                          ? 1
                          : 0;
    }
    EXPECT_LT(grass_last, g_map_cols);
}

// The month draws its own rules: flowers only in month 2.
TEST_F(FieldFixture, FlowersGrowOnlyInTheSecondMonth) {
    for (int32_t month : {1, 2, 3}) {
        g_month = month;
        // The seed is the same for each month, so the month is the one input that differs between
        // the fields.
        g_rand_seed = 42;
        FieldGenerate(FIELD_PLANE, 0);
        int flowers = 0;
        for (int32_t v : g_field_work->field_map)
            flowers += (v & CELL_TILE) >= 136 && (v & CELL_TILE) <= 139;
        if (month == 2) {
            EXPECT_GT(flowers, 0);
        } else {
            EXPECT_EQ(flowers, 0) << "month " << month;
        }
    }
}

TEST_F(FieldFixture, SameSeedSameField) {
    std::vector<int32_t> first;
    for (int pass = 0; pass < 2; ++pass) {
        g_rand_seed = 1234;
        FieldGenerate(FIELD_ISLAND, 5);
        // The map is copied because the next pass writes its field into the same array.
        std::vector<int32_t> map(std::begin(g_field_work->field_map),
                                 std::end(g_field_work->field_map));
        if (pass == 0) {
            first = map;
        } else {
            EXPECT_EQ(map, first);
        }
    }
}

} // namespace

namespace {

std::vector<int32_t> MapCopy() {
    return {std::begin(g_field_work->field_map), std::end(g_field_work->field_map)};
}

// The generator's scratch maps are its own: a full arena changes nothing.
TEST_F(FieldFixture, FullArenaBuildsTheSameField) {
    g_rand_seed = 321;
    FieldGenerate(FIELD_RUINS, 0);
    const std::vector<int32_t> free_arena = MapCopy();
    // The first field's trees are removed before the second run, so that both runs start without
    // trees.
    TaskKillKind(TASK_TREE);
    // Large blocks take most of the arena quickly, then small ones fill what is left, until
    // MemAlloc returns 0 for 64 bytes too.
    while (MemAlloc(64 * 1024) != 0) {}
    while (MemAlloc(64) != 0) {}
    // The first run moved the seed on, so it must be set again for the two maps to be comparable.
    g_rand_seed = 321;
    FieldGenerate(FIELD_RUINS, 0);
    EXPECT_EQ(MapCopy(), free_arena);
}

// With the task pool nearly full the trees that find no record are simply not
// planted; the map and the field are unharmed.
TEST_F(FieldFixture, FullTaskPoolPlantsOnlyTheTreesThatFit) {
    constexpr int kFreeSlots = 5;
    // Two records belong to the root and the field, so fillers are created until just 5 are free.
    while (TaskCount(TASK_SYS_INPUT_PAD) < kTaskPoolSize - 2 - kFreeSlots)
        TaskCreate(root, root, TaskDie, TASK_SYS_INPUT_PAD);
    g_rand_seed = 17;
    FieldGenerate(FIELD_PLANE, 0);
    EXPECT_EQ(LiveTrees().size(), static_cast<size_t>(kFreeSlots));
    // A failed creation proves that the trees took the last free records, so the count above was
    // limited by the pool and not by the generator.
    EXPECT_EQ(TaskCreate(root, root, TaskDie, TASK_SYS_INPUT_PAD), nullptr);
    for (const Gtsk* t : LiveTrees())
        EXPECT_EQ(At((t->param[5] + 4096) / 256, (0xc000 - t->param[7]) / 256) & CELL_BLOCK, 0);
}

} // namespace
