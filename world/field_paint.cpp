// The painters: each lays down the coarse terrain codes of one field type.
#include <array>

#include "engine/rand.h"
#include "world/field_gen.h"
#include "world/field_work.h"

namespace {

constexpr int C = g_map_cols;
constexpr int R = g_map_rows;

// Bits 4-7 are 11 in all eight, so each ends as tile 11 once auto-tiled.
constexpr std::array<int32_t, 8> jungle_tiles = {180, 181, 182, 183, 188, 189, 190, 191};

// Overwrites whole cells, so a repeated painting keeps nothing of the one before.
void Fill(int32_t value) {
    for (int32_t& v : g_field_work->field_map) v = value;
}

void FillRows(int first, int last, int32_t value) {
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < C; ++c) FieldSetCell(c, r, value);
}

// The first row from the top whose cell in the middle column is not water
// (192 when the whole northern half is water).
int NorthCoast() {
    for (int r = 0; r < 192; ++r)
        if (FieldGetCell(16, r) != kCodeWater) return r;
    return 192;
}

// Row 383 less the run of water rows in the middle column counted up from it
// (at most 192).
int SouthCoast() {
    // With water below row 319, 64 rows are counted and 383 - 64 gives 319.
    int n = 0;
    while (n < 192 && FieldGetCell(16, R - 1 - n) == kCodeWater) ++n;
    return R - 1 - n;
}

void Blob(int c, int r, int32_t v, int s) { FieldPaintBlob(c, r, v, s); }

// Sand and water bitten into a coast around `row`.
void RaggedCoast(int row, int count, int spread, int size_rand, int size_min) {
    for (int i = 0; i < count; ++i) {
        // Column, row and size are drawn in separate statements because C++ leaves the order of
        // evaluating arguments open; this way the draw order is fixed.
        int c = Rand(C);
        int r = row + RandSigned(spread);
        int s = Rand(size_rand) + size_min;
        Blob(c, r, kCodeSand, s);
        c = Rand(C);
        r = row + RandSigned(spread);
        s = Rand(size_rand) + size_min;
        Blob(c, r, kCodeWater, s);
    }
}

// Small sand islands with single water cells between them around `row`.
void SpeckledCoast(int row) {
    for (int i = 0; i < 8; ++i) {
        int c = Rand(C);
        int r = row + RandSigned(32);
        const int s = Rand(8) + 2;
        Blob(c, r, kCodeSand, s);
        c = Rand(C);
        r = row + RandSigned(32);
        FieldSetCell(c, r, kCodeWater);
    }
}

// count blobs of value around the middle of the field.
void MiddleBlobs(int count, int32_t value) {
    for (int i = 0; i < count; ++i) {
        const int c = 16 + RandSigned(16);
        const int r = 192 + RandSigned(64);
        const int s = Rand(6) + 4;
        Blob(c, r, value, s);
    }
}

// Each river crosses from the left edge to the right, 2 to 4 rows deep, drifting a row up or down
// with one chance in four each. It may leave the map, where FieldSetCell drops its cells.
void Rivers(bool bridges) {
    for (int i = 0; i < 6; ++i) {
        int r = Rand(R);
        const int w = Rand(3) + 2;
        for (int c = 0; c < C; ++c) {
            // Drawn once per column, so a bridge spans the river's whole depth. Without bridges no
            // draw is made, and the sequence differs.
            const bool bridge = bridges && Rand(8) == 0;
            for (int k = 0; k < w; ++k) {
                // A later river cuts through earlier bridges, but no bridge is laid over water
                // already there, so a crossing inside an older river stays water.
                if (!bridge)
                    FieldSetCell(c, r + k, kCodeWater);
                else if (FieldGetCell(c, r + k) != kCodeWater)
                    FieldSetCell(c, r + k, kCodeBridge);
            }
            const uint32_t turn = Rand(4);
            if (turn == 0)
                --r;
            else if (turn == 1)
                ++r;
        }
    }
}

// Counts water anywhere in the 16 rows from y down, not just an unbroken run; rows off the map
// count as dry.
int WaterBelow(int c, int y) {
    int n = 0;
    for (int k = 0; k < 16; ++k) n += FieldGetCell(c, y + k) == kCodeWater ? 1 : 0;
    return n;
}

// One road row: dirt over land; a narrow water crossing becomes a
// bridge (or stays water), a wide one ends the row.
void RoadRow(int c, int w, int y, bool bridges) {
    for (int x = c; x < c + w; ++x) {
        // Bridges laid by Rivers are not water, so the road turns them to dirt.
        if (FieldGetCell(x, y) != kCodeWater) {
            FieldSetCell(x, y, kCodeDirt);
            continue;
        }
        // Up to 3 water cells make a narrow crossing: a lone river 3 rows deep counts 3, 2, 1 on
        // the way down and is bridged. From 4 on, the rest of the row to the right is left
        // unpainted too.
        if (WaterBelow(x, y) >= 4) return;
        if (bridges) FieldSetCell(x, y, kCodeBridge);
    }
}

void Road(bool bridges) {
    // Carried through the segments, so each starts near the end of the one before, in a newly
    // drawn column. Rows past the bottom edge are dropped by FieldSetCell.
    int y = 0;
    for (int segment = 0; segment < 6; ++segment) {
        int c = Rand(C);
        y += RandSigned(16) + 8;
        const int w = Rand(4) + 2;
        const int length = Rand(64) + 48;
        // Moves the start down past water. Both k and y advance on a hit, so the probe then jumps
        // two rows.
        for (int k = 0; k < 16; ++k)
            if (FieldGetCell(c, y + k) == kCodeWater) ++y;
        for (int i = 0; i < length; ++i) {
            RoadRow(c, w, y, bridges);
            const uint32_t turn = Rand(8);
            if (turn == 0)
                --c;
            else if (turn == 1)
                ++c;
            ++y;
        }
    }
}

} // namespace

void FieldGenTown() {
    Fill(kTileOutskirts);
    FillRows(176, 207, kTilePlaza);
    for (int r = 187; r <= 190; ++r)
        for (int c = 14; c <= 17; ++c) FieldSetCell(c, r, kTileCentre | CELL_BLOCK);
    // The south wall lies on row 208, one below the plaza's last row, and the side walls run down
    // to 207, so the four together close the ring.
    for (int c = 0; c < C; ++c) {
        FieldSetCell(c, 176, kTileWall | CELL_BLOCK);
        FieldSetCell(c, 208, kTileWall | CELL_BLOCK);
    }
    for (int r = 176; r <= 207; ++r) {
        FieldSetCell(0, r, kTileWall | CELL_BLOCK);
        FieldSetCell(C - 1, r, kTileWall | CELL_BLOCK);
    }
}

void FieldGenIslandSmall() {
    Fill(kCodeWater);
    FillRows(152, 319, kCodeSand);
    // Both coasts are measured before either is roughened, since the blobs could change column 16.
    // Here they come out as rows 152 and 319.
    const int north = NorthCoast();
    const int south = SouthCoast();
    RaggedCoast(north, 16, 6, 12, 12);
    RaggedCoast(south, 16, 6, 12, 12);
    Blob(16, 224, kCodeGrass, 320);
    for (int i = 0; i < 16; ++i) {
        const int c = Rand(C);
        const int r = 312 + RandSigned(16);
        const int s = Rand(8) + 8;
        Blob(c, r, kCodeGrass, s);
    }
    for (int i = 0; i < 192; ++i) {
        const int c = Rand(C);
        const int r = 136 + Rand(192);
        // Tests the start alone: the blob may still spread over sand or water. A miss uses up its
        // turn, so 192 is an upper limit.
        if (FieldGetCell(c, r) != kCodeGrass) continue;
        Blob(c, r, kCodeLush, Rand(8) + 4);
    }
    for (int i = 0; i < 32; ++i) {
        const int c = Rand(C);
        const int r = 216 + RandSigned(96);
        if (FieldGetCell(c, r) != kCodeGrass) continue;
        Blob(c, r, kCodeSand, Rand(3) + 3);
    }
    // Lakes come last, or the grass and sand blobs could fill them in.
    for (int i = 0; i < 6; ++i) {
        const int c = Rand(C);
        const int r = 192 + RandSigned(96);
        const int s = Rand(12) + 6;
        Blob(c, r, kCodeWater, s);
    }
}

void FieldGenIslandMid() {
    Fill(kCodeWater);
    Blob(16, 192, kCodeSand, 384);
    // This blob and the next paint nothing when the first has already reached their starts; they
    // add land where it died out early.
    Blob(16, 96, kCodeSand, 192);
    Blob(16, 288, kCodeSand, 192);
    const int north = NorthCoast();
    const int south = SouthCoast();
    SpeckledCoast(north);
    SpeckledCoast(south);
    Blob(16, 192, kCodeGrass, 384);
    Blob(16, 96, kCodeLush, 128);
    Blob(16, 288, kCodeGrass, 128);
    MiddleBlobs(16, kCodeLush);
    MiddleBlobs(8, kCodeDirt);
}

void FieldGenIslandLarge() {
    // Builds on the mid island, then adds land around rows 96 and 288. Each patch is sand first,
    // then lush or grass from the same start at 4 sizes less, so sand can show around it.
    FieldGenIslandMid();
    for (int i = 0; i < 32; ++i) {
        const int c = Rand(C);
        const int centre = Rand(2) == 0 ? 96 : 288;
        const int r = centre + RandSigned(96);
        const int s = Rand(16) + 20;
        Blob(c, r, kCodeSand, s);
        const int32_t top = Rand(2) == 0 ? kCodeLush : kCodeGrass;
        Blob(c, r, top, s - 4);
    }
}

void FieldGenPlain(int no_bridges) {
    const bool bridges = no_bridges == 0;
    Fill(kCodeGrass);
    for (int i = 0; i < FieldDensity(10); ++i) {
        const int c = Rand(C);
        const int r = Rand(R);
        // A blob begun on lush would stop at once, so no size is drawn for it.
        if (FieldGetCell(c, r) == kCodeLush) continue;
        Blob(c, r, kCodeLush, Rand(8) + 4);
    }
    for (int i = 0; i < FieldDensity(2); ++i) {
        const int c = Rand(C);
        const int r = Rand(R);
        const int s = Rand(6) + 2;
        Blob(c, r, kCodeDirt, s);
    }
    for (int i = 0; i < 20; ++i) {
        // Lakes start near the sides, in columns 0 to 7 or 25 to 32. Column 32 is past the edge,
        // where FieldPaintBlob returns without a draw.
        const int c = Rand(2) == 0 ? static_cast<int>(Rand(8)) : 32 - static_cast<int>(Rand(8));
        const int r = Rand(R);
        const int s = Rand(10) + 14;
        Blob(c, r, kCodeWater, s);
    }
    // Rivers come before the road because RoadRow counts their water to choose between bridging
    // and stopping.
    Rivers(bridges);
    Road(bridges);
}

void FieldGenDesert() {
    Fill(kCodeSand);
    for (int i = 0; i < FieldDensity(4); ++i) {
        const int c = Rand(C);
        const int r = Rand(R);
        const int s = Rand(4) + 4;
        Blob(c, r, kCodeDirt, s);
    }
    for (int i = 0; i < 10; ++i) {
        const int c = Rand(C);
        const int r = Rand(R);
        // An oasis from one start in shrinking sizes: grass 16 to 19, lush 14 to 17, water 8 to
        // 11. The order matters, as each blob paints over the one before.
        Blob(c, r, kCodeGrass, Rand(4) + 16);
        Blob(c, r, kCodeLush, Rand(4) + 14);
        Blob(c, r, kCodeWater, Rand(4) + 8);
    }
}

void FieldGenRuins() {
    Fill(kCodeDirt);
    for (int i = 0; i < FieldDensity(4); ++i) {
        const int c = Rand(C);
        const int r = Rand(R);
        Blob(c, r, kCodeGrass, Rand(4) + 8);
        Blob(c, r, kCodeLush, Rand(4) + 4);
    }
    for (int i = 0; i < FieldDensity(2); ++i) {
        const int c = Rand(C);
        const int r = Rand(R);
        const int s = Rand(4) + 4;
        Blob(c, r, kCodeSand, s);
    }
    // Wipes the earlier blobs from rows 256 to 382, so the south's own blobs must follow it.
    FillRows(256, 382, kCodeGrass);
    for (int i = 0; i < 16; ++i) {
        int c = Rand(C);
        int r = 256 + Rand(128);
        int s = Rand(8) + 4;
        Blob(c, r, kCodeLush, s);
        c = Rand(C);
        r = 256 + Rand(128);
        s = Rand(8) + 4;
        Blob(c, r, kCodeDirt, s);
    }
    for (int i = 0; i < FieldDensity(2); ++i) {
        const int c = Rand(C);
        const int r = Rand(R);
        // Pools are plain rectangles, 2 to 5 cells wide and 2 to 9 high, clipped at the map edge
        // by FieldSetCell.
        const int w = Rand(4) + 2;
        const int h = Rand(8) + 2;
        Rand(2); // every pool passes this draw, but it is part of the sequence
        for (int y = r; y < r + h; ++y)
            for (int x = c; x < c + w; ++x) FieldSetCell(x, y, kCodeWater);
    }
}

void FieldGenJungle() {
    Fill(kCodeSand);
    for (int c = 0; c < C; ++c) {
        FieldSetCell(c, 0, jungle_tiles[c % 8]);
        FieldSetCell(c, R - 1, jungle_tiles[c % 8]);
    }
    // Runs after the top and bottom rows and so decides the corner cells.
    for (int r = 0; r < R; ++r) {
        FieldSetCell(0, r, jungle_tiles[r % 8]);
        FieldSetCell(C - 1, r, jungle_tiles[r % 8]);
    }
    // A line across the middle of the map, with an upright of 8 cells, rows 188 to 195, crossing
    // it at column 16.
    for (int c = 0; c < C; ++c) FieldSetCell(c, 192, jungle_tiles[c % 8]);
    for (int k = 0; k < 8; ++k) FieldSetCell(16, 188 + k, jungle_tiles[k]);
}

// Leaves the map as it stands, so the auto-tiler takes whatever the cells hold as codes.
void FieldGenNone() {}
