// FieldGenerate and its shared steps: the map writers, the blob painter, the
// auto-tiler and the corner light.
#include "world/field_gen.h"

#include "engine/math.h"
#include "engine/rand.h"
#include "world/field_work.h"

namespace {

// Cap on repainting a field whose start cell comes out blocked; after that the last painting is
// kept.
constexpr int kMaxPaintings = 128;

// The auto-tiler's copy of the painted codes: a static buffer, so that
// generation never waits on the arena. Bit 15 marks a cell between passes.
uint16_t g_tile_scratch[kFieldCellCount];
constexpr uint16_t kMark = 0x8000;

// No bounds check: the caller must have tested FieldOnMap or be walking the map itself.
int32_t& Cell(int column, int row) { return g_field_work->field_map[row * g_map_cols + column]; }

// Coded tiles split here too: the bridge, 160, has code 0 and upper part 10, its final tile.
int32_t Code(uint16_t v) { return v & 0xf; }
int32_t Upper(uint16_t v) { return (v >> 4) & 0xf; }

// Edge bits toward the neighbours that pass `toward`: 1 south, 2 west,
// 4 north, 8 east; a neighbour beyond the map edge never counts.
template <class Pred> int32_t Edges(int column, int row, Pred toward) {
    int32_t f = 0;
    if (row + 1 < g_map_rows && toward(g_tile_scratch[(row + 1) * g_map_cols + column])) f |= 1;
    if (column - 1 >= 0 && toward(g_tile_scratch[row * g_map_cols + column - 1])) f |= 2;
    if (row - 1 >= 0 && toward(g_tile_scratch[(row - 1) * g_map_cols + column])) f |= 4;
    if (column + 1 < g_map_cols && toward(g_tile_scratch[row * g_map_cols + column + 1])) f |= 8;
    return f;
}

template <class Fn> void ForEachCell(Fn fn) {
    for (int row = 0; row < g_map_rows; ++row)
        for (int column = 0; column < g_map_cols; ++column)
            fn(column, row, g_tile_scratch[row * g_map_cols + column]);
}

// Marked cells whose upper part is 0 take `code` in the copy; every mark is cleared.
void SettleMarks(int32_t code) {
    // Marks are settled after a pass has finished, not during it: a cell changed at once would
    // count as the new kind for the next cell, and the border would creep across the map.
    for (uint16_t& s : g_tile_scratch) {
        if ((s & kMark) == 0) continue;
        s = static_cast<uint16_t>(s & ~kMark);
        // A coded tile keeps its value, which the last pass of FieldAutoTile still needs.
        if (Upper(s) == 0) s = static_cast<uint16_t>(code);
    }
}

void Paint(int type, int stage) {
    switch (type) {
    case FIELD_TOWN:
        FieldGenTown();
        // FieldGenerate skips its own lighting for the town, so the flat light is set here.
        FieldShadeVertices(0);
        break;
    case FIELD_TITLE: FieldGenPlain(1); break;
    case FIELD_ISLAND:
        if (stage <= 2)
            FieldGenIslandSmall();
        else if (stage <= 4)
            FieldGenIslandMid();
        else
            FieldGenIslandLarge();
        break;
    case FIELD_PLANE: FieldGenPlain(0); break;
    case FIELD_DESERT: FieldGenDesert(); break;
    case FIELD_RUINS: FieldGenRuins(); break;
    case FIELD_JUNGLE: FieldGenJungle(); break;
    default: FieldGenNone(); break;
    }
}

// The cell of the battle's start point.
int StartColumn() { return (g_start_x + 4096) / kFieldCellSize; }
// z runs against the rows, so 0xc000 is the top edge of row 0.
int StartRow() { return (0xc000 - g_start_z) / kFieldCellSize; }

} // namespace

int FieldSetCell(int column, int row, int32_t value) {
    if (!FieldOnMap(column, row)) return 0;
    Cell(column, row) = value;
    return 1;
}

// Adds bits and keeps the tile, where FieldSetCell replaces the whole cell, flags included.
int FieldOrCell(int column, int row, int32_t bits) {
    if (!FieldOnMap(column, row)) return 0;
    Cell(column, row) |= bits;
    return 1;
}

// 0 is no terrain code, so while painting, the outside counts as neither water nor grass. After
// tiling, 0 is also plain sand, and callers must stay on the map to tell the two apart.
int32_t FieldGetCell(int column, int row) {
    return FieldOnMap(column, row) ? Cell(column, row) : 0;
}

int FieldDensity(int n) { return n * (kFieldCellCount / 300); }

// Depth first: three directions recurse and the fourth continues in the loop, so that step takes
// no extra stack. A branch ends on a cell that already holds value or when its draws fail, which
// shrinking makes likelier: with Rand(s) below s, a test at size 12 passes for 10 draws of 12, at
// size 2 for none.
void FieldPaintBlob(int column, int row, int32_t value, int size) {
    // Tested once: later steps to the right need right_ok, so the column cannot pass the edge
    // again.
    if (column >= g_map_cols) return;
    int s = size;
    for (;;) {
        if (row >= g_map_rows) return;
        // A start off the map is neither read nor written; the walk goes on from it.
        if (FieldOnMap(column, row)) {
            // Also keeps the walk from circling over its own cells, and means that a blob begun on
            // its own value paints nothing.
            if (Cell(column, row) == value) return;
            Cell(column, row) = value;
        }
        const bool right_ok = column + 1 < g_map_cols;
        const bool down_ok = row + 1 < g_map_rows;
        const bool left_ok = column - 1 >= 0;
        const bool up_ok = row - 1 >= 0;
        // Each test draws, allowed or not, so the sequence does not depend on the edges.
        auto pass = [s](bool allowed) {
            const uint32_t draw = Rand(s);
            return draw >= 2 && allowed;
        };
        auto right = [&] { FieldPaintBlob(column + 1, row, value, s - 1); };
        auto down = [&] { FieldPaintBlob(column, row + 1, value, s - 1); };
        auto left = [&] { FieldPaintBlob(column - 1, row, value, s - 1); };
        auto up = [&] { FieldPaintBlob(column, row - 1, value, s - 1); };
        const uint32_t d = Rand(4);
        int dc = 0, dr = 0;
        bool go_on = false;
        // Each branch is painted in full before the next test draws, so reordering these lines
        // gives another field from the same draws.
        switch (d) {
        case 0:
            if (pass(right_ok)) right();
            if (pass(down_ok)) down();
            if (pass(left_ok)) left();
            go_on = pass(up_ok);
            dr = -1;
            break;
        case 1:
            if (pass(left_ok)) left();
            if (pass(up_ok)) up();
            if (pass(right_ok)) right();
            go_on = pass(down_ok);
            dr = 1;
            break;
        case 2:
            if (pass(down_ok)) down();
            if (pass(right_ok)) right();
            if (pass(up_ok)) up();
            go_on = pass(left_ok);
            dc = -1;
            break;
        case 3:
            if (pass(up_ok)) up();
            if (pass(left_ok)) left();
            if (pass(down_ok)) down();
            go_on = pass(right_ok);
            dc = 1;
            break;
        default: return;
        }
        if (!go_on) return;
        column += dc;
        row += dr;
        --s;
    }
}

// The passes run from water to dirt, and a later one may overwrite the tile set by an earlier one,
// while the copy keeps codes for the neighbour tests. Cells are rewritten whole, so flag bits set
// by a painter do not survive.
void FieldAutoTile() {
    for (int i = 0; i < kFieldCellCount; ++i)
        g_tile_scratch[i] = static_cast<uint16_t>(g_field_work->field_map[i] & 0xffff);

    // Water takes edges toward open land; the shore becomes sand for its neighbours.
    ForEachCell([](int c, int r, uint16_t& s) {
        if (Code(s) != kCodeWater) {
            // Sand gets tile 0. The bridge gets -1 for the moment and becomes 10 in the coded-tile
            // pass.
            Cell(c, r) = kTileSand + Code(s) - kCodeSand;
            return;
        }
        // Bridges and other coded tiles have an upper part and cause no shore in the water beside
        // them.
        const int32_t f =
            Edges(c, r, [](uint16_t n) { return Code(n) != kCodeWater && Upper(n) == 0; });
        Cell(c, r) = kTileWater + f;
        if (f != 0) s = static_cast<uint16_t>(s | kMark);
    });
    SettleMarks(kCodeSand);

    // Ground codes 2..4 take their base tile, 16 apart from sand's, with edges toward sand.
    ForEachCell([](int c, int r, uint16_t s) {
        const int32_t code = Code(s);
        if (code < kCodeLush || code > kCodeDirt) return;
        // Grass with sand to the north: 0 + (3 - 1) * 16 + 4 = 36.
        Cell(c, r) = kTileSand + (code - kCodeSand) * kTileEdges +
                     Edges(c, r, [](uint16_t n) { return Code(n) == kCodeSand; });
    });

    ForEachCell([](int c, int r, uint16_t& s) {
        const int32_t code = Code(s);
        if (code != kCodeGrass && code != kCodeDirt) return;
        const int32_t f = Edges(c, r, [](uint16_t n) { return Code(n) == kCodeLush; });
        if (f == 0) return;
        // Replaces a sand border, as a tile shows edges toward one kind: dirt with lush to the
        // east is 80 + 8 = 88. The mark turns the cell to lush in the copy, so the next pass
        // neither retiles it nor sees it as grass.
        Cell(c, r) = (code == kCodeGrass ? kTileGrassOnLush : kTileDirtOnLush) + f;
        s = static_cast<uint16_t>(s | kMark);
    });
    SettleMarks(kCodeLush);

    ForEachCell([](int c, int r, uint16_t s) {
        if (Code(s) != kCodeDirt) return;
        const int32_t f = Edges(c, r, [](uint16_t n) { return Code(n) == kCodeGrass; });
        if (f != 0) Cell(c, r) = kTileDirtOnGrass + f;
    });

    // Coded tiles (the bridge, the jungle's border) stand as their upper part.
    ForEachCell([](int c, int r, uint16_t s) {
        if (Upper(s) != 0) Cell(c, r) = Upper(s);
    });
    // 160 means bridge to the painters but open water here. Bridges are tile 10 by now and get no
    // flags, while the water tiles, 160 to 175, are blocked.
    for (int32_t& v : g_field_work->field_map)
        if (v >= kTileWater) v |= CELL_BLOCK | CELL_WATER;
}

void FieldShadeVertices(int mode) {
    Rgba(&base)[kFieldCornerRows][kFieldCornerCols] = g_field_work->vcol_base;
    const uint8_t flat = mode == 0 ? 240 : 180;
    for (auto& row : base)
        for (Rgba& c : row) c = {flat, flat, flat, 255};
    if (mode == 0) return;
    for (int spot = 0; spot < 200; ++spot) {
        const int s = Rand(8) + 4;
        const int cx = Rand(kFieldCornerCols);
        const int cy = Rand(kFieldCornerRows);
        for (int i = 0; i < s; ++i) {
            for (int j = 0; j < s; ++j) {
                const int col = cx - s / 2 + j;
                const int row = cy - s / 2 + i;
                // Brightening steps for this corner: s at the middle, fewer with distance. With s
                // 8, the middle takes 8 steps and a corner 3 away along a row takes 5.
                const int k = s - MathISqrt((j - s / 2) * (j - s / 2) + (i - s / 2) * (i - s / 2));
                if (col < 0 || col >= kFieldCornerCols || row < 0 || row >= kFieldCornerRows ||
                    k <= 0)
                    continue;
                int grey = base[row][col].r;
                for (int n = 0; n < k; ++n) {
                    const int step = Rand(6) + 1;
                    // Overlapping spots add up but stop at 232, which also fits the byte below.
                    grey = MathClamp(grey + step, 0, 232);
                }
                const uint8_t g = static_cast<uint8_t>(grey);
                base[row][col].r = g;
                base[row][col].g = g;
                base[row][col].b = g;
            }
        }
    }
}

// The steps must keep their order: tiles are made from codes, trees test tiles, and decoration
// replaces tiles. They also draw from one random sequence, so moving a step changes what follows
// it.
void FieldGenerate(int type, int stage) {
    if (g_field_work == nullptr) return;
    for (int painting = 0; painting < kMaxPaintings; ++painting) {
        Paint(type, stage);
        if ((FieldGetCellAt(g_start_x, g_start_z) & CELL_BLOCK) == 0) break;
    }
    // The town painter writes finished tiles with their flags; the auto-tiler would read them as
    // codes.
    if (type != FIELD_TOWN) {
        FieldAutoTile();
        FieldShadeVertices(1);
        FieldPlantTrees(type);
        FieldDecorate(type);
    }
    // A battle always starts on open ground.
    if (type >= FIELD_ISLAND && (FieldGetCellAt(g_start_x, g_start_z) & CELL_BLOCK) != 0) {
        // Water gains CELL_BLOCK only in FieldAutoTile, hence the second test. Plaza tiles replace
        // the 3 x 3 cells around the start whole, which clears their water and block bits; cells
        // beyond the edge are dropped.
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                FieldSetCell(StartColumn() + dc, StartRow() + dr, kTilePlaza);
    }
}
