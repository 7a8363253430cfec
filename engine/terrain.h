// The terrain grid: a flat grid of cells under the camera, each with its own
// tile, four corner colours and an optional water layer, drawn in four passes
// over the terrain pages. Drawing it computes the camera block's matrix, which
// every other 3-D primitive of the frame inherits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/coord.h"
#include "engine/ot.h"
#include "engine/prim.h"

// One cell, filled by the field task every frame.
struct FieldCell {
    uint32_t tag;        // bits 8-11: page offset 0..3 from the terrain's base page
    uint8_t u, v;        // the cell's 32x32 tile on its page
    uint8_t water;       // non-zero: the water layer lies under the tile (page offset 2)
    Rgba c0, c1, c2, c3; // corners (r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1)
};
static_assert(std::is_standard_layout_v<FieldCell> && sizeof(FieldCell) == 24);

// Kind 80; the tag's tpage is the base page of the terrain.
struct PrimTerrain {
    Prim head;
    Coord camera;             // without a parent
    Coord grid;               // its parent is the camera block
    const FieldCell* cells;   // cols * rows, row by row
    uint8_t water_u, water_v; // the water tile, shared by all cells
    int32_t cols, rows;
    int32_t size; // cell edge in world units
};
static_assert(std::is_standard_layout_v<PrimTerrain> && offsetof(PrimTerrain, camera) == 16 &&
              offsetof(PrimTerrain, grid) == 112 && offsetof(PrimTerrain, cells) == 208 &&
              offsetof(PrimTerrain, cols) == 220 && sizeof(PrimTerrain) == 232);

// Row 0 lies at the grid's highest z and column 0 at its lowest x, as in the
// field map. A grid of more than 2048 vertices draws nothing.
void PolyDrawTerrain(Prim* prim, uint8_t* vtx_buf); // 80
