/*
 * Carries points into view space and divides them by view depth to get screen positions.
 */
#include "engine/projection.h"

ProjVtx g_proj_vtx[kProjVtxCount];

Vec3 ProjView(const Mat44& m, const Vec3& p) {
    Vec3 v;
    MatApply(m, p, v);
    // ProjScale and ProjFloat divide by this depth, so it must not be zero.
    if (v.z == 0) v.z = 1;
    return v;
}

float ProjDepth(int32_t z) { return (static_cast<float>(z) + 32768.0f) / 65536.0f; }

int32_t ProjScale(int32_t a, int32_t z) { return a * kProjFocal / z; }

ProjVtx ProjInt(const Vec3& view) {
    return ProjVtx{static_cast<float>(ProjScale(view.x, view.z) + kProjCentreX),
                   static_cast<float>(ProjScale(view.y, view.z) + kProjCentreY), ProjDepth(view.z),
                   0.0f};
}
