// Lines and outlines: untextured line strips and lists.
#include "engine/graphics.h"
#include "engine/poly.h"
#include "engine/prim.h"

void PolyDrawLine(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimLine*>(prim);
    auto* v = reinterpret_cast<VtxC*>(vtx_buf);
    const uint32_t c = RgbaToArgb(p.color);
    v[0] = PolyCorner(p.x0, p.y0, c);
    v[1] = PolyCorner(p.x1, p.y1, c);
    TexCacheUnbind();
    GfxSetVertexFormat(g_device, kFvfVtxC);
    GfxDrawPrimitiveUP(g_device, GFX_PT_LINESTRIP, 1, v, sizeof(VtxC));
}

void PolyDrawRectLine(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimBox*>(prim);
    auto* v = reinterpret_cast<VtxC*>(vtx_buf);
    const uint32_t c = RgbaToArgb(p.color);
    v[0] = PolyCorner(p.x, p.y, c);
    v[1] = PolyCorner(p.x + p.w, p.y, c);
    v[2] = PolyCorner(p.x + p.w, p.y + p.h, c);
    v[3] = PolyCorner(p.x, p.y + p.h, c);
    v[4] = PolyCorner(p.x, p.y, c);
    TexCacheUnbind();
    GfxSetVertexFormat(g_device, kFvfVtxC);
    GfxDrawPrimitiveUP(g_device, GFX_PT_LINESTRIP, 4, v, sizeof(VtxC));
}

// The four edges drawn apart: top and bottom start one pixel right of x, the
// sides run from y + 1 to y + h - 1, the bottom lies on y + h - 1 and the
// right side on x + w.
void PolyDrawRectFrame(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimFrame*>(prim);
    auto* v = reinterpret_cast<VtxC*>(vtx_buf);
    const uint32_t c = RgbaToArgb(p.color);
    const int x = p.x, y = p.y, w = p.w, h = p.h;
    v[0] = PolyCorner(x + 1, y, c);
    v[1] = PolyCorner(x + w, y, c);
    v[2] = PolyCorner(x + w, y + 1, c);
    v[3] = PolyCorner(x + w, y + h - 1, c);
    v[4] = PolyCorner(x + 1, y + h - 1, c);
    v[5] = PolyCorner(x + w, y + h - 1, c);
    v[6] = PolyCorner(x, y + 1, c);
    v[7] = PolyCorner(x, y + h - 1, c);
    TexCacheUnbind();
    GfxSetVertexFormat(g_device, kFvfVtxC);
    GfxDrawPrimitiveUP(g_device, GFX_PT_LINELIST, 4, v, sizeof(VtxC));
}
