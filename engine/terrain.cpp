// The terrain grid: every grid vertex is projected once into g_proj_vtx, then
// four passes, one per terrain page, copy the vertices of the cells they draw.
#include "engine/terrain.h"

#include <array>

#include "engine/graphics.h"
#include "engine/projection.h"

namespace {

// A depth below this, a view depth below 1280, is too close to the camera:
// a cell with such a corner is not drawn at all.
constexpr float kNearDepth = 0.51953125f;
static_assert(kNearDepth == (1280.0f + 32768.0f) / 65536.0f);

// A 32x32 tile is sampled over its inner 30x30 texels, so that linear
// filtering never reaches into the neighbouring tile.
constexpr int kTileInset = 1;
constexpr int kTileSpan = 30;

struct TerrainPass {
    int page;             // the page bound, as an offset from the base page
    uint32_t cell_offset; // the page offset of the cells drawn
    bool water;           // only cells with water, with the shared water texels
};
// The water layer (the fourth page) goes down before the tiles of the third
// page, which cover it except where their texels are transparent.
constexpr std::array<TerrainPass, 4> kTerrainPasses = {{
    {0, 0, false},
    {1, 1, false},
    {3, 2, true},
    {2, 2, false},
}};

// A grid that fits g_proj_vtx has fewer cells than vertices, so any one pass
// fits the vertex buffer.
static_assert(kProjVtxCount * 6 * sizeof(VtxCT) <= kVtxBufSize);

uint32_t CellPageOffset(const FieldCell& cell) { return (cell.tag >> 8) & 0xf; }

void ProjectGrid(const PrimTerrain& t) {
    const int32_t half_x = t.size * t.cols / 2, half_z = t.size * t.rows / 2;
    ProjVtx* out = g_proj_vtx;
    for (int32_t r = 0; r <= t.rows; ++r) {
        for (int32_t c = 0; c <= t.cols; ++c) {
            const Vec3 p{c * t.size - half_x, 0, half_z - r * t.size};
            ProjVtx v = ProjInt(ProjView(t.grid.mat, p));
            v.rhw = v.z / 65536.0f;
            *out++ = v;
        }
    }
}

// Writes the cells of one pass and returns how many there were.
uint32_t WritePass(const PrimTerrain& t, const TerrainPass& pass, VtxCT* out) {
    const int32_t stride = t.cols + 1;
    uint32_t cells = 0;
    for (int32_t r = 0; r < t.rows; ++r) {
        for (int32_t c = 0; c < t.cols; ++c) {
            const FieldCell& cell = t.cells[r * t.cols + c];
            if (CellPageOffset(cell) != pass.cell_offset || (pass.water && cell.water == 0))
                continue;
            const ProjVtx& p0 = g_proj_vtx[r * stride + c];
            const ProjVtx& p1 = g_proj_vtx[r * stride + c + 1];
            const ProjVtx& p2 = g_proj_vtx[(r + 1) * stride + c];
            const ProjVtx& p3 = g_proj_vtx[(r + 1) * stride + c + 1];
            if (p0.z < kNearDepth || p1.z < kNearDepth || p2.z < kNearDepth || p3.z < kNearDepth)
                continue;
            const int u0 = (pass.water ? t.water_u : cell.u) + kTileInset;
            const int v0 = (pass.water ? t.water_v : cell.v) + kTileInset;
            const int u1 = u0 + kTileSpan, v1 = v0 + kTileSpan;
            *out++ = ProjToVtxCT(p0, cell.c0, u0, v0);
            *out++ = ProjToVtxCT(p1, cell.c1, u1, v0);
            *out++ = ProjToVtxCT(p2, cell.c2, u0, v1);
            *out++ = ProjToVtxCT(p1, cell.c1, u1, v0);
            *out++ = ProjToVtxCT(p3, cell.c3, u1, v1);
            *out++ = ProjToVtxCT(p2, cell.c2, u0, v1);
            ++cells;
        }
    }
    return cells;
}

void SetFilters(uint32_t filter) {
    GfxSetTextureStageState(g_device, GFX_TSS_MAGFILTER, filter);
    GfxSetTextureStageState(g_device, GFX_TSS_MINFILTER, filter);
}

} // namespace

void PolyDrawTerrain(Prim* prim, uint8_t* vtx_buf) {
    auto& t = *reinterpret_cast<PrimTerrain*>(prim);
    // The camera block first: every 3-D primitive drawn after the grid hangs
    // from it.
    CoordCalcMatrix(t.camera);
    CoordCalcMatrix(t.grid);
    if (t.cols < 0 || t.rows < 0 || (int64_t{t.cols} + 1) * (int64_t{t.rows} + 1) > kProjVtxCount)
        return;
    ProjectGrid(t);
    SetFilters(GFX_TEXF_LINEAR);
    GfxSetVertexFormat(g_device, kFvfVtxCT);
    const int base = static_cast<int>(PrimTpage(prim->tag));
    auto* out = reinterpret_cast<VtxCT*>(vtx_buf);
    for (const TerrainPass& pass : kTerrainPasses) {
        TexCacheBindForced(base + pass.page);
        const uint32_t cells = WritePass(t, pass, out);
        if (cells > 0)
            GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLELIST, 2 * cells, out, sizeof(VtxCT));
    }
    SetFilters(GFX_TEXF_POINT);
}
