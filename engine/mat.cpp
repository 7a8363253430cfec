/*
 * Builds, multiplies and applies 4x4 matrices, in fixed point with 4096 as 1.0 and again in float.
 * Points are row vectors: translation sits in elements 12 to 14, and in a product a * b the left
 * matrix acts first. Builders start from a cleared matrix with its diagonal set, then fill in the
 * few other elements; the combined rotations chain them through MatMul or MatMulF.
 */
#include "engine/mat.h"

#include <cmath>

#include "engine/fixed.h"
#include "engine/sin_tbl.h"

namespace {

constexpr int32_t kOne = 4096;

// A turn is 4096 steps; masking the unsigned value folds any angle into it, so -1024 reads entry
// 3072.
int32_t Sin(int32_t a) { return sin_tbl[static_cast<uint32_t>(a) & 0xfff]; }
// The cosine is the sine a quarter turn, 1024 steps, further on. Adding in unsigned keeps large
// angles from overflowing.
int32_t Cos(int32_t a) { return sin_tbl[(static_cast<uint32_t>(a) + 1024) & 0xfff]; }

// Clears everything off the diagonal, so callers must set their other elements after it.
void Diagonal(Mat44& m, int32_t d0, int32_t d1, int32_t d2, int32_t d3) {
    m = {};
    m.m[0] = d0;
    m.m[5] = d1;
    m.m[10] = d2;
    m.m[15] = d3;
}

void DiagonalF(Mat44F& m, float d0, float d1, float d2, float d3) {
    m = {};
    m.m[0] = d0;
    m.m[5] = d1;
    m.m[10] = d2;
    m.m[15] = d3;
}

} // namespace

void MatCopy(Mat44& dst, const Mat44& src) {
    for (int i = 0; i < 16; ++i) dst.m[i] = src.m[i];
}

void MatCopy4x4(Mat44& dst, const Mat44& src) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dst.m[r * 4 + c] = src.m[r * 4 + c];
}

void MatIdentity(Mat44& m) { Diagonal(m, kOne, kOne, kOne, kOne); }

// A positive angle turns y towards z, since row 1 becomes (0, c, s).
void MatRotX(Mat44& m, int32_t a) {
    const int32_t s = Sin(a), c = Cos(a);
    Diagonal(m, kOne, c, c, kOne);
    m.m[6] = s;
    m.m[9] = -s;
}

void MatRotY(Mat44& m, int32_t a) {
    const int32_t s = Sin(a), c = Cos(a);
    Diagonal(m, c, kOne, c, kOne);
    m.m[2] = -s;
    m.m[8] = s;
}

void MatRotZ(Mat44& m, int32_t a) {
    const int32_t s = Sin(a), c = Cos(a);
    Diagonal(m, c, c, kOne, kOne);
    m.m[1] = s;
    m.m[4] = -s;
}

// Gives Z * Y * X: a point is turned about z first, then y, then x. The temporaries are needed
// because MatMul cannot write over its own inputs.
void MatRotXYZ(Mat44& out, int32_t rx, int32_t ry, int32_t rz) {
    Mat44 x, y, t, z;
    MatRotX(x, rx);
    MatRotY(y, ry);
    MatMul(y, x, t);
    MatRotZ(z, rz);
    MatMul(z, t, out);
}

// The offsets are plain units, not scaled by 4096: in a product they meet the 4096 of a diagonal,
// which FixedMul divides out again.
void MatTranslate(Mat44& m, int32_t x, int32_t y, int32_t z) {
    MatIdentity(m);
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
}

void MatScale(Mat44& m, int32_t sx, int32_t sy, int32_t sz) { Diagonal(m, sx, sy, sz, kOne); }

void MatPerspective(Mat44& m, int32_t d) {
    Diagonal(m, kOne, kOne, kOne, 0);
    // The quotient drops its fraction: d = 512 gives 8 and d above 4096 gives 0. A d of 0 also
    // gives 0 instead of dividing by zero.
    m.m[11] = d != 0 ? kOne / d : 0;
}

// out must be neither a nor b, as it is filled while both are still being read.
void MatMul(const Mat44& a, const Mat44& b, Mat44& out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            int32_t sum = 0;
            // Products are truncated one by one before they are added, so small losses can build
            // up. A product outside 32 bits wraps: an offset of 524288 times 4096 is 2^31 and
            // comes back as -524288.
            for (int k = 0; k < 4; ++k) sum += FixedMul(a.m[r * 4 + k], b.m[k * 4 + c]);
            out.m[r * 4 + c] = sum;
        }
    }
}

void MatApply(const Mat44& m, const Vec3& v, Vec3& out) {
    // Copied first so that out may be the same vector as v.
    const int32_t x = v.x, y = v.y, z = v.z;
    out.x = FixedMul(x, m.m[0]) + FixedMul(y, m.m[4]) + FixedMul(z, m.m[8]) + m.m[12];
    out.y = FixedMul(x, m.m[1]) + FixedMul(y, m.m[5]) + FixedMul(z, m.m[9]) + m.m[13];
    out.z = FixedMul(x, m.m[2]) + FixedMul(y, m.m[6]) + FixedMul(z, m.m[10]) + m.m[14];
}

void MatIdentityF(Mat44F& m) { DiagonalF(m, 1.0f, 1.0f, 1.0f, 1.0f); }

// The float rotations take radians, as std::sin does, not 4096 to a turn.
void MatRotXF(Mat44F& m, float a) {
    const float s = std::sin(a), c = std::cos(a);
    DiagonalF(m, 1.0f, c, c, 1.0f);
    m.m[6] = s;
    m.m[9] = -s;
}

void MatRotYF(Mat44F& m, float a) {
    const float s = std::sin(a), c = std::cos(a);
    DiagonalF(m, c, 1.0f, c, 1.0f);
    m.m[2] = -s;
    m.m[8] = s;
}

void MatRotZF(Mat44F& m, float a) {
    const float s = std::sin(a), c = std::cos(a);
    DiagonalF(m, c, c, 1.0f, 1.0f);
    m.m[1] = s;
    m.m[4] = -s;
}

void MatRotXYZF(Mat44F& out, float rx, float ry, float rz) {
    Mat44F x, y, t, z;
    MatRotXF(x, rx);
    MatRotYF(y, ry);
    MatMulF(y, x, t);
    MatRotZF(z, rz);
    MatMulF(t, z, out);
}

void MatTranslateF(Mat44F& m, float x, float y, float z) {
    MatIdentityF(m);
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
}

void MatScaleF(Mat44F& m, float sx, float sy, float sz) { DiagonalF(m, sx, sy, sz, 1.0f); }

void MatPerspectiveF(Mat44F& m, float d) {
    DiagonalF(m, 1.0f, 1.0f, 1.0f, 0.0f);
    m.m[7] = 1.0f / d;
}

// As with MatMul, out must be a separate matrix.
void MatMulF(const Mat44F& a, const Mat44F& b, Mat44F& out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = a.m[r * 4] * b.m[c];
            for (int k = 1; k < 4; ++k) sum += a.m[r * 4 + k] * b.m[k * 4 + c];
            out.m[r * 4 + c] = sum;
        }
    }
}
