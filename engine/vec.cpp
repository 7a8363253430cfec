/*
 * Computes dot and cross products, centroids and normalized vectors, with the integer products
 * going through FixedMul to keep the 4096 scale.
 */
#include "engine/vec.h"

#include "engine/fixed.h"
#include "engine/math.h"
#include "platform/gfx_math.h"

int32_t VecDot(const Vec3& a, const Vec3& b) {
    return FixedMul(a.x, b.x) + FixedMul(a.y, b.y) + FixedMul(a.z, b.z);
}

float VecDotF(const Vec3F& a, const Vec3F& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void VecCross(Vec3& out, const Vec3& a, const Vec3& b) {
    out.x = FixedMul(a.y, b.z) - FixedMul(a.z, b.y);
    // a.x and b.x are still read here after out.x is written, which is why out cannot share
    // storage with either.
    out.y = FixedMul(a.z, b.x) - FixedMul(a.x, b.z);
    out.z = FixedMul(a.x, b.y) - FixedMul(a.y, b.x);
}

void VecCrossF(Vec3F& out, const Vec3F& a, const Vec3F& b) {
    out.x = a.y * b.z - a.z * b.y;
    out.y = a.z * b.x - a.x * b.z;
    out.z = a.x * b.y - a.y * b.x;
}

void VecCentroid3(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& c) {
    out.x = (a.x + b.x + c.x) / 3;
    out.y = (a.y + b.y + c.y) / 3;
    out.z = (a.z + b.z + c.z) / 3;
}

void VecNormalize(Vec3& v) {
    const GfxVec3 n = GfxVec3Normalize(
        {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
    // The cast truncates: (3, 4, 0) becomes (2457, 3276, 0) from 2457.6 and 3276.8.
    v.x = static_cast<int32_t>(n.x * 4096.0f);
    v.y = static_cast<int32_t>(n.y * 4096.0f);
    v.z = static_cast<int32_t>(n.z * 4096.0f);
}

void VecNormalizeRaw(Vec3& v) {
    // (8192, 0, 0) squares to 16384, whose root 128 leaves 64. A vector with every component below
    // 64 in size gets length 0 and stays unchanged.
    const int32_t length = MathISqrt(FixedMul(v.x, v.x) + FixedMul(v.y, v.y) + FixedMul(v.z, v.z));
    if (length == 0) return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

void VecNormalizeF(Vec3F& v) {
    const float length = MathSqrtF(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}
