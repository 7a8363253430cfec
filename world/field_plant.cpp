// Trees and decoration tiles, the generator's last steps.
#include <array>
#include <initializer_list>

#include "engine/rand.h"
#include "engine/task.h"
#include "world/field_gen.h"
#include "world/field_work.h"
#include "world/time.h"
#include "world/tree.h"

namespace {

struct TreeCounts {
    // A cluster is one tree and 3 to spread + 2 further tries of the same variant; singles are
    // placed one by one.
    int clusters, spread, singles;
};
// Indexed by field type, so the rows must keep the order of the type values; counts of 0 leave the
// field bare.
constexpr std::array<TreeCounts, kFieldTypeCount> tree_tbl = {{
    {0, 0, 0},
    {16, 16, 192},
    {12, 8, 96},
    {16, 8, 128},
    {8, 16, 48},
    {8, 6, 192},
    {12, 12, 64},
    {16, 16, 64},
}};

struct Offset {
    int dx, dy;
};
// In lattice steps of two cells, the asked place first and then roughly outward, so a tree still
// lands near its point when that is taken.
constexpr std::array<Offset, 32> tree_offsets = {{
    {0, 0},  {1, 0},  {1, 1},   {0, 1},   {-1, 1},  {-1, 0}, {-1, -1}, {0, -1},
    {1, -1}, {2, -1}, {2, 0},   {2, 2},   {1, 2},   {0, 2},  {-1, 2},  {-2, 2},
    {-2, 1}, {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2},  {2, -2},
    {3, -2}, {3, -1}, {3, 0},   {3, 1},   {3, 2},   {3, 3},  {2, 3},   {1, 3},
}};

// Tiles no ordinary tree grows on: stone, the town's tiles, most transitions
// and the bushy or stony decorations.
constexpr std::array<bool, 256> kTreeRefused = [] {
    // Both ends of a range are refused. Plain tiles 16 and 32 stay allowed while their edge
    // variants, 17 to 31 and 33 to 47, do not.
    std::array<bool, 256> t{};
    for (auto [lo, hi] : {std::pair{3, 3},
                          {8, 15},
                          {17, 31},
                          {33, 63},
                          {80, 95},
                          {112, 127},
                          {132, 133},
                          {140, 141},
                          {156, 157}})
        for (int i = lo; i <= hi; ++i) t[i] = true;
    return t;
}();

// The occupancy of the tree lattice while one field is planted: a static
// buffer, so that planting never waits on the arena.
uint16_t g_tree_taken[kFieldCellCount];

Gtsk* g_plant_field; // the field task the trees hang behind, while planting

// A cell off the map reads 0 and would pass as sand, so callers must stay on the map.
bool FitForTree(int32_t cell) {
    return (cell & (CELL_BLOCK | CELL_WATER)) == 0 && !kTreeRefused[cell & CELL_TILE];
}

// Palms on sand, ordinary trees elsewhere; the ruins replace some by their
// own variants (which skip the tile test when placed).
int TreeVariant(int32_t cell, int type, uint32_t ruins_below) {
    const int32_t tile = cell & CELL_TILE;
    int v;
    if (tile == kTileSand || (tile >= 128 && tile <= 135)) {
        v = 5 + Rand(2);
    } else {
        v = Rand(4);
        if (FieldMonth() == 3) v += Rand(1);
    }
    // ruins_below is the chance in four: 3 for a cluster, 2 for a single tree. Other field types
    // skip the draw.
    if (type == FIELD_RUINS && Rand(4) < ruins_below) v = 10 + Rand(3);
    return v;
}

// Up to 64 random cells; the first fit one, or false.
bool FindFitCell(int* column, int* row) {
    // The outputs are written on success alone; on failure the caller skips that cluster or tree.
    for (int tries = 0; tries < 64; ++tries) {
        const int c = Rand(g_map_cols);
        const int r = Rand(g_map_rows);
        if (FitForTree(FieldGetCell(c, r))) {
            *column = c;
            *row = r;
            return true;
        }
    }
    return false;
}

int Near(int at) {
    const int d = RandSigned(4);
    return at + d;
}

bool IsTile(int32_t cell, std::initializer_list<int32_t> tiles) {
    for (int32_t t : tiles)
        if ((cell & CELL_TILE) == t) return true;
    return false;
}

// Up to 32 random cells; the first whose tile is in `tiles` is handed to `put`.
template <class Fn> void Scatter(int items, std::initializer_list<int32_t> tiles, Fn put) {
    // An item that finds no match in 32 tries is dropped, so items is an upper limit. The
    // decoration tiles are in none of the lists passed here, so a decorated cell is not picked
    // again.
    for (int item = 0; item < items; ++item) {
        for (int tries = 0; tries < 32; ++tries) {
            const int c = Rand(g_map_cols);
            const int r = Rand(g_map_rows);
            const int32_t cell = FieldGetCell(c, r);
            if (!IsTile(cell, tiles)) continue;
            put(c, r, cell);
            break;
        }
    }
}

// Replaces the tile, keeping the cell's bits 8-15.
void SetTile(int c, int r, int32_t cell, int32_t tile) {
    // tile must stay below 256 or it would spill into the kept bits; bits above 15 are cleared.
    FieldSetCell(c, r, (cell & 0xff00) | tile);
}

void Decorate(int items, std::initializer_list<int32_t> tiles, int32_t first, int choices) {
    Scatter(items, tiles, [&](int c, int r, int32_t cell) {
        const int32_t tile = first + Rand(choices);
        SetTile(c, r, cell, tile);
    });
}

void SandPairs() {
    for (int item = 0; item < FieldDensity(4); ++item) {
        for (int tries = 0; tries < 32; ++tries) {
            // Stays below 30 so that c + 1 is on the map: a cell outside reads 0 and would pass
            // for plain sand.
            const int c = Rand(30);
            const int r = Rand(g_map_rows);
            const int32_t left = FieldGetCell(c, r);
            const int32_t right = FieldGetCell(c + 1, r);
            if (!IsTile(left, {0}) || !IsTile(right, {0})) continue;
            SetTile(c, r, left, 130);
            SetTile(c + 1, r, right, 131);
            break;
        }
    }
}

// 2 x 2 pictures on grass; the right-hand cells are written as bare tiles.
void GrassBlocks() {
    const std::initializer_list<int32_t> grass = {2, 32, 64};
    for (int item = 0; item < FieldDensity(4); ++item) {
        for (int tries = 0; tries < 32; ++tries) {
            const int c = Rand(29);
            const int r = Rand(382);
            const int32_t tl = FieldGetCell(c, r);
            const int32_t bl = FieldGetCell(c, r + 1);
            // The four cells are tested before the first is written, so no partial picture is
            // left: 148 and 149 above 150 and 151.
            if (!IsTile(tl, grass) || !IsTile(FieldGetCell(c + 1, r), grass) ||
                !IsTile(bl, grass) || !IsTile(FieldGetCell(c + 1, r + 1), grass))
                continue;
            SetTile(c, r, tl, 148);
            FieldSetCell(c + 1, r, 149);
            SetTile(c, r + 1, bl, 150);
            FieldSetCell(c + 1, r + 1, 151);
            break;
        }
    }
}

} // namespace

int32_t FieldMonth() { return g_month; }

void FieldPlantTrees(int type) {
    // Must come before planting, or the new trees would be flagged to end with the old ones.
    TaskFlagKind(TASK_TREE, kTaskEndRequest);
    g_plant_field = TaskFind(TASK_FIELD);
    // Without the field task there is nothing to hang trees behind; the old trees have been
    // flagged even so.
    if (g_plant_field == nullptr) return;
    for (uint16_t& t : g_tree_taken) t = 0;
    const TreeCounts counts = tree_tbl[type >= 0 && type < kFieldTypeCount ? type : FIELD_NONE];
    int c = 0, r = 0;
    for (int i = 0; i < counts.clusters; ++i) {
        if (!FindFitCell(&c, &r)) continue;
        // Chosen once, from the cluster's first cell, so its trees match even where they spread
        // onto other ground.
        const int v = TreeVariant(FieldGetCell(c, r), type, 3);
        const int n = Rand(counts.spread) + 3;
        FieldPlaceTree(c, r, v);
        for (int k = 0; k < n; ++k) {
            const int tc = Near(c);
            const int tr = Near(r);
            FieldPlaceTree(tc, tr, v);
        }
    }
    for (int i = 0; i < counts.singles; ++i) {
        if (!FindFitCell(&c, &r)) continue;
        const int v = TreeVariant(FieldGetCell(c, r), type, 2);
        const int tc = Near(c);
        const int tr = Near(r);
        FieldPlaceTree(tc, tr, v);
    }
    g_plant_field = nullptr;
}

// Needs g_plant_field set, as it is while FieldPlantTrees runs. Tries the offsets in turn and
// plants on the first place that passes.
int FieldPlaceTree(int column, int row, int v) {
    for (const Offset& o : tree_offsets) {
        // Places sit on even rows; their columns are odd on rows divisible by 4 and even on the
        // others. Column 5, row 6 gives (4, 6), while column 5, row 8 gives (5, 8).
        const int r = 2 * ((row + 2 * o.dy) / 2);
        const int c = 2 * ((column + 2 * o.dx) / 2) + (r % 4 == 0 ? 1 : 0);
        if (!FieldOnMap(c, r) || g_tree_taken[r * g_map_cols + c] != 0) continue;
        const int32_t cell = FieldGetCell(c, r);
        // Holds for the ruins' variants too: from 10 up they skip just the wider tile test below.
        if ((cell & (CELL_BLOCK | CELL_WATER)) != 0 || (cell & CELL_TILE) == 3) continue;
        if (v < 10 && !FitForTree(cell)) continue;
        // With the task pool full the tree is simply not planted.
        Gtsk* tree = TaskCreate(g_plant_field, g_plant_field, TreeInit, TASK_TREE);
        // Returns instead of trying further places, which would meet the same full pool. The place
        // is marked as taken after this test, so a failed tree does not use it up.
        if (tree == nullptr) return 0;
        g_tree_taken[r * g_map_cols + c] = 1;
        tree->param[1] = v;
        // The middle of the cell in world units: column 16 gives 128 and, with z running against
        // the rows, row 192 gives -128.
        tree->param[5] = (c - 16) * kFieldCellSize + 128;
        tree->param[7] = (192 - r) * kFieldCellSize - 128;
        return 1;
    }
    return 0;
}

void FieldDecorate(int type) {
    // Ruins have a decoration set of their own, without sand pairs or grass blocks.
    if (type == FIELD_RUINS) {
        Decorate(FieldDensity(64), {3, 48, 80, 96}, 152, 6);
        Decorate(FieldDensity(24), {1, 16, 96}, 140, 3);
        Decorate(FieldDensity(8), {0}, 132, 2);
        return;
    }
    // Single sand tiles come first; the pairs then look for two neighbours that are still plain.
    Decorate(FieldDensity(4), {0}, 128, 2);
    SandPairs();
    // Draws in month 2 alone, so the decoration after it falls differently then.
    if (FieldMonth() == 2) Decorate(FieldDensity(24), {1, 16, 96}, 136, 4);
    Decorate(FieldDensity(6), {1, 16, 96}, 140, 3);
    Decorate(FieldDensity(8), {2, 32, 64}, 144, 4);
    GrassBlocks();
    Decorate(FieldDensity(12), {3, 48, 80, 96}, 156, 2);
}
