// The element renderers: the block's matrix, then every element point carried
// into view space and projected once, then all elements in one draw call.
// Points, lines and quads are projected in floating point with an unclamped
// depth; billboards in integers, their depth clamped to 0..1.
#include "engine/prim3d.h"

#include <algorithm>
#include <array>

#include "engine/graphics.h"
#include "engine/projection.h"

namespace {

// The elements that fit the vertex buffer at `bytes` each.
int ElemLimit(int32_t n, uint32_t bytes) {
    // A negative count becomes 0, so the callers' loops do not run. The cut falls between whole
    // elements, so the buffer holds the output even when nothing is left out.
    return std::clamp(n, 0, static_cast<int32_t>(kVtxBufSize / bytes));
}

// Keeps fractions of a pixel, unlike ProjInt. A view point (100, -50, 1024) lands at x 100 * 512 /
// 1024 + 320 = 370 and y 215, with depth 33792 / 65536 = 0.515625. ProjView never returns z 0, so
// the divisions hold.
ProjVtx ProjFloat(const Mat44& m, const Vec3& p) {
    const Vec3 v = ProjView(m, p);
    const auto z = static_cast<float>(v.z);
    const float depth = ProjDepth(v.z);
    return ProjVtx{static_cast<float>(v.x) * 512.0f / z + 320.0f,
                   static_cast<float>(v.y) * 512.0f / z + 240.0f, depth, depth / 65536.0f};
}

// count is in primitives, not vertices. It is 0 when every element was left out, and then no draw
// call is made.
void Draw(GfxPrimitiveType type, uint32_t count, uint32_t fvf, uint32_t stride,
          const uint8_t* vtx_buf) {
    GfxSetVertexFormat(g_device, fvf);
    if (count > 0) GfxDrawPrimitiveUP(g_device, type, count, vtx_buf, stride);
}

Prim3d& Begin(Prim* prim, bool textured) {
    auto& p = *reinterpret_cast<Prim3d*>(prim);
    if (textured) {
        TexCacheBind(static_cast<int>(PrimTpage(prim->tag)));
    } else {
        TexCacheUnbind();
    }
    // Must come before the element loops, which read p.coord.mat for every point.
    CoordCalcMatrix(p.coord);
    return p;
}

// A quad is two triangles sharing the edge p2-p1; both run clockwise when the
// quad faces the screen.
constexpr std::array<std::array<int, 3>, 2> kQuadTris = {{{0, 1, 2}, {2, 1, 3}}};

// Writes the triangles of every quad element through make(corner, element,
// corner index) and returns their number. A triangle with a corner behind the
// camera is left out.
template <class Elem, class Vtx, class Make>
uint32_t WriteQuads(const Prim3d& p, uint8_t* vtx_buf, Make make) {
    // elem carries no type, so Elem must be the record of the primitive's kind; another record
    // would step through the array at the wrong stride.
    const auto* e = static_cast<const Elem*>(p.elem);
    auto* out = reinterpret_cast<Vtx*>(vtx_buf);
    const int n = ElemLimit(p.n, 6 * sizeof(Vtx));
    uint32_t tris = 0;
    for (int i = 0; i < n; ++i) {
        std::array<ProjVtx, 4> c;
        // All four corners are projected once, since p1 and p2 serve both triangles.
        for (int k = 0; k < 4; ++k) c[k] = ProjFloat(p.coord.mat, e[i].p[k]);
        for (const auto& tri : kQuadTris) {
            // Tested per triangle: with only p3 behind the camera the first triangle is still
            // drawn, while p1 or p2 behind drops both.
            if (ProjBehind(c[tri[0]].z) || ProjBehind(c[tri[1]].z) || ProjBehind(c[tri[2]].z))
                continue;
            for (const int k : tri) *out++ = make(c[k], e[i], k);
            ++tris;
        }
    }
    return tris;
}

} // namespace

// Projects only the bottom centre and scales the size by that one depth, so the sprite stays an
// upright rectangle on screen however the block is turned.
void PolyDrawBillboards3D(Prim* prim, uint8_t* vtx_buf) {
    const Prim3d& p = Begin(prim, true);
    const auto* e = static_cast<const PrimBill*>(p.elem);
    auto* out = reinterpret_cast<VtxCT*>(vtx_buf);
    const int n = ElemLimit(p.n, 6 * sizeof(VtxCT));
    uint32_t tris = 0;
    for (int i = 0; i < n; ++i) {
        const PrimBill& b = e[i];
        const Vec3 v = ProjView(p.coord.mat, b.p);
        // The clamp leaves the test below intact: a negative z still gives less than 0.5. From z
        // 32768 on the depth stays at 1.
        const float depth = std::clamp(ProjDepth(v.z), 0.0f, 1.0f);
        if (ProjBehind(depth)) continue;
        const float rhw = depth / 32768.0f;
        const int32_t x = ProjScale(v.x, v.z) + kProjCentreX;
        const int32_t y = ProjScale(v.y, v.z) + kProjCentreY;
        // Halving after the projection keeps both sides equal about x: a width of 101 at z 512
        // gives hw 50 and a sprite 100 pixels wide.
        const int32_t hw = ProjScale(b.w, v.z) / 2, hh = ProjScale(b.h, v.z) / 2;
        const uint32_t c = RgbaToArgb(b.color);
        auto corner = [&](int32_t cx, int32_t cy, int u, int t) {
            return VtxCT{
                static_cast<float>(cx),         static_cast<float>(cy),        depth, rhw, c,
                static_cast<float>(u) * kTexel, static_cast<float>(t) * kTexel};
        };
        // The sums are int, so u 192 with uw 64 gives the edge 256 instead of wrapping to 0.
        const int u0 = b.u, u1 = b.u + b.uw, v0 = b.v, v1 = b.v + b.vh;
        *out++ = corner(x - hw, y - 2 * hh, u0, v0);
        *out++ = corner(x + hw, y - 2 * hh, u1, v0);
        *out++ = corner(x - hw, y, u0, v1);
        *out++ = corner(x + hw, y - 2 * hh, u1, v0);
        *out++ = corner(x + hw, y, u1, v1);
        *out++ = corner(x - hw, y, u0, v1);
        tris += 2;
    }
    Draw(GFX_PT_TRIANGLELIST, tris, kFvfVtxCT, sizeof(VtxCT), vtx_buf);
}

void PolyDrawPoints3D(Prim* prim, uint8_t* vtx_buf) {
    const Prim3d& p = Begin(prim, false);
    const auto* e = static_cast<const PrimPt*>(p.elem);
    auto* out = reinterpret_cast<VtxC*>(vtx_buf);
    const int n = ElemLimit(p.n, sizeof(VtxC));
    uint32_t count = 0;
    for (int i = 0; i < n; ++i) {
        const ProjVtx v = ProjFloat(p.coord.mat, e[i].p);
        if (ProjBehind(v.z)) continue;
        // count advances only for points kept, so the vertices stay packed without gaps.
        out[count++] = ProjToVtxC(v, e[i].color);
    }
    Draw(GFX_PT_POINTLIST, count, kFvfVtxC, sizeof(VtxC), vtx_buf);
}

// A segment with one end behind the camera is dropped whole, not clipped. count is in segments,
// two vertices each.
void PolyDrawLines3D(Prim* prim, uint8_t* vtx_buf) {
    const Prim3d& p = Begin(prim, false);
    const auto* e = static_cast<const PrimLn*>(p.elem);
    auto* out = reinterpret_cast<VtxC*>(vtx_buf);
    const int n = ElemLimit(p.n, 2 * sizeof(VtxC));
    uint32_t count = 0;
    for (int i = 0; i < n; ++i) {
        const ProjVtx a = ProjFloat(p.coord.mat, e[i].p0);
        const ProjVtx b = ProjFloat(p.coord.mat, e[i].p1);
        if (ProjBehind(a.z) || ProjBehind(b.z)) continue;
        *out++ = ProjToVtxC(a, e[i].c0);
        *out++ = ProjToVtxC(b, e[i].c1);
        ++count;
    }
    Draw(GFX_PT_LINELIST, count, kFvfVtxC, sizeof(VtxC), vtx_buf);
}

// The element's one colour goes to all its corners; only the texels differ by corner.
void PolyDrawQuadsT3D(Prim* prim, uint8_t* vtx_buf) {
    const Prim3d& p = Begin(prim, true);
    const uint32_t tris =
        WriteQuads<PrimFt4, VtxCT>(p, vtx_buf, [](const ProjVtx& v, const PrimFt4& e, int k) {
            return ProjToVtxCT(v, e.color, e.uv[k][0], e.uv[k][1]);
        });
    Draw(GFX_PT_TRIANGLELIST, tris, kFvfVtxCT, sizeof(VtxCT), vtx_buf);
}

void PolyDrawQuadsG3D(Prim* prim, uint8_t* vtx_buf) {
    const Prim3d& p = Begin(prim, false);
    // k is the corner's index in the element, not its place in the triangle, so a shared corner
    // gets the same colour in both triangles.
    const uint32_t tris = WriteQuads<PrimG4, VtxC>(
        p, vtx_buf, [](const ProjVtx& v, const PrimG4& e, int k) { return ProjToVtxC(v, e.c[k]); });
    Draw(GFX_PT_TRIANGLELIST, tris, kFvfVtxC, sizeof(VtxC), vtx_buf);
}

void PolyDrawQuadsGT3D(Prim* prim, uint8_t* vtx_buf) {
    const Prim3d& p = Begin(prim, true);
    const uint32_t tris =
        WriteQuads<PrimGt4, VtxCT>(p, vtx_buf, [](const ProjVtx& v, const PrimGt4& e, int k) {
            // Colour and texels are both looked up by the corner's index.
            return ProjToVtxCT(v, e.c[k], e.uv[k][0], e.uv[k][1]);
        });
    Draw(GFX_PT_TRIANGLELIST, tris, kFvfVtxCT, sizeof(VtxCT), vtx_buf);
}
