// The fixed-focal projection shared by the 3-D renderers: 512 pixels of focal
// length, the screen centre at (320, 240), and the depth (z + 32768) / 65536,
// which maps the camera plane z = 0 to one half.
#pragma once
#include <cstdint>

#include "engine/mat.h"
#include "engine/prim.h"
#include "engine/vec.h"

inline constexpr int32_t kProjFocal = 512;
inline constexpr int32_t kProjCentreX = 320;
inline constexpr int32_t kProjCentreY = 240;

// A projected vertex: screen x, y, depth and reciprocal w.
struct ProjVtx {
    float x, y, z, rhw;
};
static_assert(sizeof(ProjVtx) == 16);

// The projected vertices of the last terrain grid or model drawn.
inline constexpr int kProjVtxCount = 2048;
extern ProjVtx g_proj_vtx[kProjVtxCount];

// p carried into view space by m, a view depth of 0 taken as 1.
Vec3 ProjView(const Mat44& m, const Vec3& p);
// (z + 32768) / 65536 in single precision, not clamped.
float ProjDepth(int32_t z);
// a * 512 / z in integers, the quotient truncating toward zero. A view
// coordinate made by a block's matrix stays below 2^22 in magnitude (every
// fixed-point term is at most 2^19), so the product fits 32 bits.
int32_t ProjScale(int32_t a, int32_t z);
// The integer projection of a view point, rhw still to be set by the caller.
ProjVtx ProjInt(const Vec3& view);

// A view depth below 0 lies behind the camera, where the projection mirrors
// the picture through the screen centre while the depth still falls inside
// 0..1. Nothing that touches such a point is drawn.
constexpr bool ProjBehind(float depth) { return depth < 0.5f; }

// Device vertices at a projected point, with a primitive colour and texels.
inline VtxC ProjToVtxC(const ProjVtx& v, Rgba c) {
    return VtxC{v.x, v.y, v.z, v.rhw, RgbaToArgb(c)};
}
inline VtxCT ProjToVtxCT(const ProjVtx& v, Rgba c, int u, int t) {
    return VtxCT{v.x,
                 v.y,
                 v.z,
                 v.rhw,
                 RgbaToArgb(c),
                 static_cast<float>(u) * kTexel,
                 static_cast<float>(t) * kTexel};
}
