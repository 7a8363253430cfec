// 4x4 matrices in integer fixed point and in single-precision floats.
//
// Vectors are rows multiplied on the left, v' = v * M, so in A * B the
// transformation A applies first. Elements are row-major (element r*4 + c is
// row r, column c). In a Mat44 the 3x3 part and element 15 are fixed point
// (4096 = 1.0) and elements 12, 13, 14 are the translation in plain world
// units. Fixed-point angles are 4096 to a turn (only the low 12 bits count),
// float angles radians. The fixed-point rotations use sin_tbl, whose cos 0 is
// 4095: a rotation by 0 is not quite the identity.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/vec.h"

struct Mat44 {
    int32_t m[16];
};
static_assert(std::is_standard_layout_v<Mat44> && sizeof(Mat44) == 64);

struct Mat44F {
    float m[16];
};
static_assert(std::is_standard_layout_v<Mat44F> && sizeof(Mat44F) == 64);

void MatCopy(Mat44& dst, const Mat44& src);
// The same copy, row by row.
void MatCopy4x4(Mat44& dst, const Mat44& src);
void MatIdentity(Mat44& m);
void MatRotX(Mat44& m, int32_t a);
void MatRotY(Mat44& m, int32_t a);
void MatRotZ(Mat44& m, int32_t a);
// out = Rz * (Ry * Rx): a point turns about Z first, then Y, then X. The
// products nest this way; with truncating products the other nesting differs
// by a unit here and there.
void MatRotXYZ(Mat44& out, int32_t rx, int32_t ry, int32_t rz);
void MatTranslate(Mat44& m, int32_t x, int32_t y, int32_t z);
// sx, sy, sz in fixed point.
void MatScale(Mat44& m, int32_t sx, int32_t sy, int32_t sz);
// d = 0 leaves element 11 at 0 rather than dividing by zero.
void MatPerspective(Mat44& m, int32_t d);
// out = a * b, each term truncated before the sum; out must be neither a nor b.
void MatMul(const Mat44& a, const Mat44& b, Mat44& out);
// out = v * m with an implied w of 1, the translation added unscaled; out may
// be v.
void MatApply(const Mat44& m, const Vec3& v, Vec3& out);

void MatIdentityF(Mat44F& m);
void MatRotXF(Mat44F& m, float a);
void MatRotYF(Mat44F& m, float a);
void MatRotZF(Mat44F& m, float a);
// out = Ry * Rx * Rz: here the rotation about Z comes last.
void MatRotXYZF(Mat44F& out, float rx, float ry, float rz);
void MatTranslateF(Mat44F& m, float x, float y, float z);
void MatScaleF(Mat44F& m, float sx, float sy, float sz);
// 1 / d goes to element 7, where the fixed-point matrix has it in element 11.
void MatPerspectiveF(Mat44F& m, float d);
// out must be neither a nor b.
void MatMulF(const Mat44F& a, const Mat44F& b, Mat44F& out);
