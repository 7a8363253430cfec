// Field (kind 20): owns the terrain of every scene, the view and its tilts,
// and answers the cell queries.
#include "world/field.h"

#include "engine/math.h"
#include "engine/ot.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "world/field_gen.h"
#include "world/field_work.h"

Field* g_field_work = nullptr;
Coord* g_field_coord = nullptr;
int32_t g_field_x = 0;
int32_t g_field_y = 0;
int32_t g_field_z = 0;
int32_t g_field_lim_x = 0;
int32_t g_field_lim_z = 0;
int32_t g_field_mode = FIELD_MODE_TOP;
int32_t g_input_mode = INPUT_NONE;
int32_t g_start_x = 0;
int32_t g_start_z = 0;

namespace {

enum ViewState { VIEW_TOP = 0, VIEW_TILT_IN = 1, VIEW_CLOSE = 2, VIEW_TILT_OUT = 3 };

constexpr int32_t kTopDistance = 4096, kTopPitch = 1024, kTopYaw = 0;
constexpr int32_t kCloseDistance = 5120, kClosePitch = 512, kCloseYaw = 384;

constexpr uint32_t kTerrainPage = 16; // pages 16..19 hold the 256 tiles
constexpr int32_t kTerrainDepth = 2;  // before every other 3-D primitive
constexpr Rgba kFullLight = {255, 255, 255, 255};

// Moves v one step toward target without passing it; true when it moved.
bool Approach(int32_t& v, int32_t target, int32_t step) {
    if (v == target) return false;
    if (v < target)
        v = v + step < target ? v + step : target;
    else
        v = v - step > target ? v - step : target;
    return true;
}

// Tilts toward a view; true while anything still moved this frame.
bool Tilt(Field& w, int32_t distance, int32_t pitch, int32_t yaw) {
    const bool moved_t = Approach(w.view_t[2], distance, 32);
    const bool moved_x = Approach(w.view_r[0], pitch, 16);
    const bool moved_y = Approach(w.view_r[1], yaw, 12);
    return moved_t || moved_x || moved_y;
}

// Clicks select and order units only in the top view; the camera scrolls in
// both views, but not while the view tilts in.
void FieldView(Field& w) {
    switch (w.state) {
    case VIEW_TOP:
        g_input_mode = INPUT_CLICKS | INPUT_SCROLL;
        if (g_field_mode == FIELD_MODE_CLOSE) {
            g_input_mode = INPUT_NONE;
            w.state = VIEW_TILT_IN;
        }
        break;
    case VIEW_TILT_IN:
        if (!Tilt(w, kCloseDistance, kClosePitch, kCloseYaw)) w.state = VIEW_CLOSE;
        break;
    case VIEW_CLOSE:
        g_input_mode = INPUT_SCROLL;
        if (g_field_mode == FIELD_MODE_TOP) w.state = VIEW_TILT_OUT;
        break;
    case VIEW_TILT_OUT:
        if (!Tilt(w, kTopDistance, kTopPitch, kTopYaw)) w.state = VIEW_TOP;
        break;
    default: break;
    }
}

void SetView(Field& w, int32_t distance, int32_t pitch, int32_t yaw) {
    w.view_t[0] = 0;
    w.view_t[1] = 0;
    w.view_t[2] = distance;
    w.view_r[0] = pitch;
    w.view_r[1] = yaw;
    w.view_r[2] = 0;
}

// A corner's colour: base plus stamped light, scaled by the day's light.
Rgba CornerLight(const Field& w, int row, int column) {
    const Rgba& base = w.vcol_base[row][column];
    const Rgba& add = w.vcol_add[row][column];
    auto lit = [&w](int32_t b, int32_t a, int ch) {
        return static_cast<uint8_t>(MathClamp((b + a) * w.light[ch] / 4096, 0, 256));
    };
    return {lit(base.r, add.r, 0), lit(base.g, add.g, 1), lit(base.b, add.b, 2), 255};
}

void FillCell(const Field& w, FieldCell& cell, int column, int row) {
    // The outskirts are drawn at full light, and past the map's edge.
    const bool on_map = FieldOnMap(column, row);
    const int32_t v = on_map ? w.field_map[row * g_map_cols + column] : kTileOutskirts;
    cell.tag = (kTerrainPage + (v / 64) % 4) << 8;
    cell.u = static_cast<uint8_t>((v % 8) * 32);
    cell.v = static_cast<uint8_t>(((v / 8) % 8) * 32);
    const int32_t tile = v & CELL_TILE;
    cell.water = tile >= kTileWater && tile < kTileWater + kTileEdges ? 1 : 0;
    if (!on_map || v == kTileOutskirts) {
        cell.c0 = cell.c1 = cell.c2 = cell.c3 = kFullLight;
        return;
    }
    cell.c0 = CornerLight(w, row, column);
    cell.c1 = CornerLight(w, row, column + 1);
    cell.c2 = CornerLight(w, row + 1, column);
    cell.c3 = CornerLight(w, row + 1, column + 1);
}

// Cuts the window of cells around the camera out of the map: 32 by 32, but
// only 22 by 18 in a battle's top view.
void FieldTerrain(Field& w) {
    const bool battle_top = g_mode == SCENE_BATTLE && w.state == VIEW_TOP;
    const int32_t cols = battle_top ? 22 : 32;
    const int32_t rows = battle_top ? 18 : 32;
    const int32_t c0 = g_field_x / kFieldCellSize - cols / 2 + 16;
    const int32_t r0 = 192 - g_field_z / kFieldCellSize - rows / 2;
    PrimTerrain& t = w.terrain;
    t.head.tag = kTerrainPage << 8 | 1;
    t.camera.parent = nullptr;
    t.camera.tx = w.view_t[0];
    t.camera.ty = w.view_t[1];
    t.camera.tz = w.view_t[2];
    t.camera.rx = w.view_r[0];
    t.camera.ry = w.view_r[1];
    t.camera.rz = w.view_r[2];
    // The grid moves by the camera's offset within its cell; the window
    // itself moves by whole cells.
    t.grid.parent = &t.camera;
    t.grid.tx = -(g_field_x % kFieldCellSize);
    t.grid.ty = 0;
    t.grid.tz = -(g_field_z % kFieldCellSize);
    t.grid.rx = 0;
    t.grid.ry = 0;
    t.grid.rz = 0;
    t.cells = w.cells;
    t.cols = cols;
    t.rows = rows;
    t.size = kFieldCellSize;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) FillCell(w, w.cells[i * cols + j], c0 + j, r0 + i);
}

// Every water cell shows the same picture of the animation: a new one every
// 4 frames, the whole loop every 256.
void FieldWater(Field& w) {
    const int32_t s = w.water_cnt / 4;
    w.terrain.water_u = static_cast<uint8_t>((s % 8) * 32);
    w.terrain.water_v = static_cast<uint8_t>((s / 8 + 1) * 32);
    w.water_cnt = (w.water_cnt + 1) % 256;
}

void FieldMain(Gtsk* task) {
    Field& w = *TaskWork<Field>(task);
    FieldView(w);
    FieldTerrain(w);
    FieldWater(w);
    OtAdd(&g_ot, PRIM_TERRAIN, &w.terrain.head, kTerrainDepth);
}

} // namespace

void FieldInit(Gtsk* task) {
    Field* w = TaskAllocWork<Field>(task);
    if (w == nullptr) return;
    w->state = VIEW_TOP;
    w->water_cnt = 0;
    for (int32_t& l : w->light) l = 4096;
    SetView(*w, kTopDistance, kTopPitch, kTopYaw);
    w->view_t[3] = 4096;
    w->view_r[3] = 4096;
    g_field_work = w;
    g_field_coord = &w->terrain.camera;
    for (auto& row : w->vcol_base)
        for (Rgba& c : row) c = {32, 32, 32, 255};
    for (auto& row : w->vcol_add)
        for (Rgba& c : row) c = {0, 0, 0, 0};
    FieldGenerate(FIELD_TOWN, 0);
    FieldShadeVertices(0);
    task->fn = FieldMain;
}

int32_t FieldPeekCell(int column, int row) {
    if (g_field_work == nullptr || !FieldOnMap(column, row)) return kFieldOutside;
    return g_field_work->field_map[row * g_map_cols + column];
}

int32_t FieldGetCellAt(int32_t x, int32_t z) {
    if (x < -4096 || z > 0xc000) return kFieldOutside;
    // Widened: a point far off the map must not overflow on its way to "outside".
    const int64_t column = (int64_t{x} + 4096) / kFieldCellSize;
    const int64_t row = (int64_t{0xc000} - z) / kFieldCellSize;
    if (column >= g_map_cols || row >= g_map_rows) return kFieldOutside;
    return FieldPeekCell(static_cast<int>(column), static_cast<int>(row));
}

void FieldSetMode(int mode) {
    if (g_field_work == nullptr) return;
    Field& w = *g_field_work;
    switch (mode) {
    case FIELD_MODE_TOP:
        g_field_mode = FIELD_MODE_TOP;
        w.state = VIEW_TOP;
        SetView(w, kTopDistance, kTopPitch, kTopYaw);
        break;
    case FIELD_MODE_CLOSE:
        g_field_mode = FIELD_MODE_CLOSE;
        w.state = VIEW_CLOSE;
        SetView(w, kCloseDistance, kClosePitch, kCloseYaw);
        break;
    case kFieldCloseStateOnly: w.state = VIEW_CLOSE; break;
    default: break;
    }
}

void FieldSetViewRot(int32_t rx, int32_t ry, int32_t rz) {
    if (g_field_work == nullptr) return;
    g_field_work->view_r[0] = rx;
    g_field_work->view_r[1] = ry;
    g_field_work->view_r[2] = rz;
    g_field_work->view_r[3] = 4096;
}

void FieldSetViewPos(int32_t x, int32_t y, int32_t z) {
    if (g_field_work == nullptr) return;
    g_field_work->view_t[0] = x;
    g_field_work->view_t[1] = y;
    g_field_work->view_t[2] = z;
    g_field_work->view_t[3] = 4096;
}

void FieldLightStamp(int32_t x, int32_t z, const uint8_t rgb[3]) {
    if (g_field_work == nullptr) return;
    const int column = (x + 4096) / kFieldCellSize;
    const int row = (0xc000 - z) / kFieldCellSize;
    for (int dr = 0; dr <= 1; ++dr) {
        for (int dc = 0; dc <= 1; ++dc) {
            const int c = column + dc, r = row + dr;
            if (c < 0 || c >= kFieldCornerCols || r < 0 || r >= kFieldCornerRows) continue;
            Rgba& corner = g_field_work->vcol_add[r][c];
            corner.r = rgb[0];
            corner.g = rgb[1];
            corner.b = rgb[2];
        }
    }
}

void FieldSetLight(int32_t r, int32_t g, int32_t b) {
    if (g_field_work == nullptr) return;
    g_field_work->light[0] = r;
    g_field_work->light[1] = g;
    g_field_work->light[2] = b;
}
