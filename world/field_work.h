// The field task's work record: the single home of the map and its light,
// reached directly by the generator, the queries and the light setters.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/prim.h"
#include "engine/terrain.h"
#include "world/field.h"

// Corner colours of the terrain: one more row and column than the cells,
// corner (row, column) being the north-west corner of cell (column, row).
inline constexpr int32_t kFieldCornerRows = g_map_rows + 1;
inline constexpr int32_t kFieldCornerCols = g_map_cols + 1;
// The terrain window: at most 32 by 32 cells around the camera.
inline constexpr int32_t kFieldWindowCells = 32 * 32;

struct Field {
    static constexpr uint32_t kWorkBlock = 179'776; // the arena block the task takes
    int32_t state;                                  // view state 0..3
    int32_t water_cnt;                              // water animation counter 0..255
    int32_t light[3];                               // red, green, blue scale, 4096 = 1.0
    int32_t view_t[4];                              // camera translation x, y, z, w = 4096
    int32_t view_r[4];                              // camera rotation x, y, z, w = 4096
    PrimTerrain terrain;                            // its camera block is g_field_coord
    FieldCell cells[kFieldWindowCells];             // this frame's window
    int32_t field_map[kFieldCellCount];
    Rgba vcol_base[kFieldCornerRows][kFieldCornerCols]; // base light
    Rgba vcol_add[kFieldCornerRows][kFieldCornerCols];  // stamped added light
};
static_assert(offsetof(Field, water_cnt) == 4);
static_assert(offsetof(Field, light) == 8);
static_assert(offsetof(Field, view_t) == 20);
static_assert(offsetof(Field, view_r) == 36);
static_assert(offsetof(Field, terrain) == 56); // after the 52 bytes of words, pointer-aligned
static_assert(offsetof(Field, cells) == offsetof(Field, terrain) + sizeof(PrimTerrain));
static_assert(sizeof(Field::cells) == 1024 * sizeof(FieldCell));
static_assert(sizeof(Field::field_map) == 49152);
static_assert(sizeof(Field::vcol_base) == 50820);
static_assert(sizeof(Field::vcol_add) == 50820);

// The work record once FieldInit has run; none before.
extern Field* g_field_work;
