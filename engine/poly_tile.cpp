// Filled boxes and gouraud triangles: untextured triangle strips.
#include "engine/graphics.h"
#include "engine/poly.h"
#include "engine/prim.h"

// The corners go top-left, top-right, bottom-left, bottom-right, the strip order in which two
// triangles share the diagonal; a box at x 10 with w 20 has its right corners at 30.
void PolyDrawTile(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimTile*>(prim);
    auto* v = reinterpret_cast<VtxC*>(vtx_buf);
    const uint32_t c = RgbaToArgb(p.color);
    v[0] = PolyCorner(p.x, p.y, c);
    v[1] = PolyCorner(p.x + p.w, p.y, c);
    v[2] = PolyCorner(p.x, p.y + p.h, c);
    v[3] = PolyCorner(p.x + p.w, p.y + p.h, c);
    TexCacheUnbind();
    GfxSetVertexFormat(g_device, kFvfVtxC);
    GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLESTRIP, 2, v, sizeof(VtxC));
}

// A strip of three vertices is a single triangle. Each corner brings its own colour, which the
// device blends across the face.
void PolyDrawTriangleG(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimTriG*>(prim);
    auto* v = reinterpret_cast<VtxC*>(vtx_buf);
    v[0] = PolyCorner(p.x0, p.y0, RgbaToArgb(p.c0));
    v[1] = PolyCorner(p.x1, p.y1, RgbaToArgb(p.c1));
    v[2] = PolyCorner(p.x2, p.y2, RgbaToArgb(p.c2));
    TexCacheUnbind();
    GfxSetVertexFormat(g_device, kFvfVtxC);
    GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLESTRIP, 1, v, sizeof(VtxC));
}
