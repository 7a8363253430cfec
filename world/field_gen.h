// The generator's steps, shared by its files and open to tests: painters lay
// terrain codes (1..4 ground, 5 water, 160 bridge, coded tiles with bits 4-7
// set), the auto-tiler turns codes into tiles, then light, trees, decoration.
#pragma once
#include <cstdint>

// Terrain codes the painters write: four ground kinds and water, and the
// bridge, a coded tile (its bits 4-7 are the tile it becomes).
inline constexpr int32_t kCodeSand = 1;
inline constexpr int32_t kCodeLush = 2; // lush grass
inline constexpr int32_t kCodeGrass = 3;
inline constexpr int32_t kCodeDirt = 4;
inline constexpr int32_t kCodeWater = 5;
inline constexpr int32_t kCodeBridge = 160;

// Tiles the auto-tiler gives. A transition base is followed by its 16 edge
// variants: base + f, with f's bits 1 south, 2 west, 4 north, 8 east set
// toward the neighbours of the kind it borders.
inline constexpr int32_t kTileEdges = 16;
inline constexpr int32_t kTileSand = 0;
inline constexpr int32_t kTileLush = 16; // the ground bases 16, 32, 48 border sand
inline constexpr int32_t kTileGrass = 32;
inline constexpr int32_t kTileDirt = 48;
inline constexpr int32_t kTileGrassOnLush = 64;
inline constexpr int32_t kTileDirtOnLush = 80;
inline constexpr int32_t kTileDirtOnGrass = 112;
inline constexpr int32_t kTileWater = 160; // bordering land; animated by the field
// The town's tiles and the bridge.
inline constexpr int32_t kTilePlaza = 8;
inline constexpr int32_t kTileWall = 9;
inline constexpr int32_t kTileBridge = 10;
inline constexpr int32_t kTileCentre = 11;
inline constexpr int32_t kTileOutskirts = 15;

// Map writers limited to the map: 1 when written, 0 (and nothing) outside.
int FieldSetCell(int column, int row, int32_t value);
int FieldOrCell(int column, int row, int32_t bits);
// The cell, or 0 outside the map.
int32_t FieldGetCell(int column, int row);
// How many random items a painter scatters for n: 40 x n.
int FieldDensity(int n);

// A random walk from (column, row) that paints value and branches, shrinking
// from size by one each step.
void FieldPaintBlob(int column, int row, int32_t value, int size);

void FieldGenTown();
void FieldGenIslandSmall();
void FieldGenIslandMid();
void FieldGenIslandLarge();
void FieldGenPlain(int no_bridges);
void FieldGenDesert();
void FieldGenRuins();
void FieldGenJungle();
void FieldGenNone();

void FieldAutoTile();
// Base corner light: mode 0 flat 240 grey, mode 1 180 grey with bright spots.
void FieldShadeVertices(int mode);
void FieldPlantTrees(int type);
// Plants one tree of variant v on the staggered lattice near (column, row):
// 1 when planted, 0 when no place passed.
int FieldPlaceTree(int column, int row, int v);
void FieldDecorate(int type);

// The month the calendar shows; the only read of it in the generator.
int32_t FieldMonth();
