// 3-vectors in integer fixed point (4096 = 1.0, or world units where the
// caller says so) and their single-precision twins.
#pragma once
#include <cstdint>
#include <type_traits>

struct Vec3 {
    int32_t x, y, z;
};
static_assert(std::is_standard_layout_v<Vec3> && sizeof(Vec3) == 12);

struct Vec3F {
    float x, y, z;
};
static_assert(std::is_standard_layout_v<Vec3F> && sizeof(Vec3F) == 12);

// Each product is divided by 4096, truncating toward zero, before the sum.
int32_t VecDot(const Vec3& a, const Vec3& b);
float VecDotF(const Vec3F& a, const Vec3F& b);
// out = a x b; out must not be a or b.
void VecCross(Vec3& out, const Vec3& a, const Vec3& b);
void VecCrossF(Vec3F& out, const Vec3F& a, const Vec3F& b);
void VecCentroid3(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& c);
// Scales v to length 4096 in its own direction (a component may be one unit
// short); the zero vector stays zero.
void VecNormalize(Vec3& v);
// Divides v by the integer root of its fixed-point squared length, which
// leaves it about 64 raw units long whatever its length was.
void VecNormalizeRaw(Vec3& v);
// To length 1.0; a zero vector is left as it is.
void VecNormalizeF(Vec3F& v);
