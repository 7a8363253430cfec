// Scalar maths shared by every subsystem.
#pragma once
#include <cstdint>

#include "engine/vec.h"

// lo when v <= lo, else hi - 1 when v >= hi: the upper bound is exclusive,
// so MathClamp(x, 0, 256) yields 0..255.
constexpr int32_t MathClamp(int32_t v, int32_t lo, int32_t hi) {
    if (v <= lo) return lo;
    if (v >= hi) return hi - 1;
    return v;
}

// The square root rounded to single precision, then truncated: from 2^24 on
// the rounding can reach the next whole number (24,999,999 gives 5000). A
// negative v, a sum of squares that wrapped past 2^31, gives -2147483648.
int32_t MathISqrt(int32_t v);
float MathSqrtF(float f);
// The angle 0..4095 toward (y, x) = (dx, dz): a target straight ahead in +z
// gives 2048, one in +x gives 3072, and (0, 0) gives 2048.
int32_t MathAtan2(int32_t y, int32_t x);
// MathISqrt of the sum of squared differences, taken in 32 bits: it wraps
// once that sum passes 2^31.
int32_t VecDistance(const Vec3& a, const Vec3& b);
// The same distance for any two points: the squares are summed in 64 bits and
// the root is capped at 2^31 - 1. Equal to VecDistance while that sum stays
// below 2^31.
int32_t VecDistance64(const Vec3& a, const Vec3& b);
