// The field: the cell map every scene stands on, its generator, and the task
// that draws it and answers the cell queries units use as their walls.
#pragma once
#include <array>
#include <cstdint>

struct Coord;
struct Gtsk;

// The map is 32 columns by 384 rows of 256-unit cells; row 0 is the far north.
inline constexpr int32_t g_map_cols = 32;
inline constexpr int32_t g_map_rows = 384;
inline constexpr int32_t kFieldCellCount = g_map_cols * g_map_rows;
inline constexpr int32_t kFieldCellSize = 256;

// Cell value bits.
inline constexpr int32_t CELL_TILE = 0xff;   // tile number
inline constexpr int32_t CELL_BLOCK = 0x100; // no unit may stand here
inline constexpr int32_t CELL_WATER = 0x200; // always together with CELL_BLOCK
inline constexpr int32_t CELL_OUT = 0x400;   // only in kFieldOutside
inline constexpr int32_t kFieldOutside =
    CELL_OUT | CELL_BLOCK; // what the queries answer off the map

// Field types, the first argument of FieldGenerate.
enum FieldType : int32_t {
    FIELD_TOWN = 0,
    FIELD_TITLE = 1,
    FIELD_ISLAND = 2,
    FIELD_PLANE = 3,
    FIELD_DESERT = 4,
    FIELD_RUINS = 5,
    FIELD_JUNGLE = 6,
    FIELD_NONE = 7, // paints nothing: the previous map stays
};
inline constexpr int kFieldTypeCount = 8;

// Display names of the types 0..6 (the debug field window's buttons).
inline constexpr std::array<const char*, 7> field_type_name = {
    "TOWN", "TITLE", "ISLAND", "PLANE", "DESERT", "RUINS", "JUNGLE",
};

// The camera: the world point it looks at, and how far from the origin it may
// scroll (the scene controllers set the limits).
extern int32_t g_field_x;
extern int32_t g_field_y;
extern int32_t g_field_z;
extern int32_t g_field_lim_x;
extern int32_t g_field_lim_z;

// g_field_mode: the view the scenes ask for; the field tilts toward it.
enum FieldMode : int32_t {
    FIELD_MODE_TOP = 0,   // from straight above
    FIELD_MODE_CLOSE = 1, // tilted, nearer the ground
};
extern int32_t g_field_mode;

// g_input_mode: what the pointer may do. The field keeps it by its view:
// both in the top view, none while tilting in, scrolling in the close view.
inline constexpr int32_t INPUT_NONE = 0;
inline constexpr int32_t INPUT_CLICKS = 1; // clicks select and order units
inline constexpr int32_t INPUT_SCROLL = 2; // the camera scrolls
extern int32_t g_input_mode;

// The battle's start point, where units are dispatched; generation keeps
// its cell open.
extern int32_t g_start_x;
extern int32_t g_start_z;

// Builds a field of the given type and stage into the map (the battles pass
// place + 2 and their level).
void FieldGenerate(int type, int stage);

// Whether (column, row) lies on the map.
constexpr bool FieldOnMap(int column, int row) {
    return column >= 0 && column < g_map_cols && row >= 0 && row < g_map_rows;
}

// The cell at (column, row), or kFieldOutside off the map.
int32_t FieldPeekCell(int column, int row);
// The cell under a world point, or kFieldOutside off the map.
int32_t FieldGetCellAt(int32_t x, int32_t z);

// The view at once: FIELD_MODE_TOP or FIELD_MODE_CLOSE, which also set
// g_field_mode, or kFieldCloseStateOnly, which only puts the field into its
// close-view state; other values do nothing.
inline constexpr int kFieldCloseStateOnly = 8;
void FieldSetMode(int mode);
void FieldSetViewRot(int32_t rx, int32_t ry, int32_t rz);
void FieldSetViewPos(int32_t x, int32_t y, int32_t z);
// Writes a colour into the added light of the four corners of the cell under (x, z).
void FieldLightStamp(int32_t x, int32_t z, const uint8_t rgb[3]);
// The light scale of the whole terrain, 4096 = 1.0 per channel.
void FieldSetLight(int32_t r, int32_t g, int32_t b);

// The camera block inside the field's terrain primitive: the parent of every
// 3-D object's coordinate block, so that all of a frame's 3-D drawing uses
// that frame's camera. None before the field task's init.
extern Coord* g_field_coord;

// The field task (kind 20), created once at start-up.
void FieldInit(Gtsk* task);
