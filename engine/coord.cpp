#include "engine/coord.h"

#include "engine/math.h"

namespace {

// 32-bit arithmetic that wraps as the hardware's does, where far-apart points
// would overflow it.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t WrapSquares(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(WrapMul(a, a)) +
                                static_cast<uint32_t>(WrapMul(b, b)));
}

void SetBlock(Coord& c, int32_t tx, int32_t ty, int32_t tz, int32_t rx, int32_t ry, int32_t rz) {
    c.tx = tx;
    c.ty = ty;
    c.tz = tz;
    c.rx = rx;
    c.ry = ry;
    c.rz = rz;
}

} // namespace

void CoordCalcMatrix(Coord& coord) {
    Mat44 r, t;
    MatRotXYZ(r, coord.rx, coord.ry, coord.rz);
    MatTranslate(t, coord.tx, coord.ty, coord.tz);
    if (coord.parent == nullptr) {
        MatMul(r, t, coord.mat);
        return;
    }
    // R * (T * P).
    Mat44 tp;
    MatMul(t, coord.parent->mat, tp);
    MatMul(r, tp, coord.mat);
}

void CamLookAt(CamRig& rig) {
    const int32_t dx = WrapSub(rig.target_x, rig.eye_x);
    const int32_t dy = WrapSub(rig.target_y, rig.eye_y);
    const int32_t dz = WrapSub(rig.target_z, rig.eye_z);
    const int32_t h = MathISqrt(WrapSquares(dx, dy));
    int32_t dist = MathISqrt(WrapSquares(h, dz));
    // A zoom without a denominator has no rate to apply rather than dividing by zero.
    if (rig.zoom != 0 && rig.zoom_den != 0) {
        // The quotient is taken in 64 bits, where -2^31 / -1 cannot trap.
        const auto ratio = static_cast<int32_t>(int64_t{rig.zoom_num} / rig.zoom_den);
        const int32_t step = WrapMul(ratio, rig.zoom_rate);
        dist = WrapMul(dist, WrapSub(4096, step)) / 4096;
    }
    const int32_t g = MathISqrt(WrapSquares(dx, dz));
    if (g != 0) rig.pitch = MathAtan2(dy, g) & 4095;
    if (dz != 0) rig.yaw = -(MathAtan2(dx, dz) & 4095);
    rig.roll_copy = rig.roll;
    SetBlock(rig.coord[0], 0, 0, dist, rig.pitch, 0, rig.roll_copy);
    SetBlock(rig.coord[1], 0, 0, 0, 0, rig.yaw, 0);
    SetBlock(rig.coord[2], WrapSub(0, rig.target_x), WrapSub(0, rig.target_y),
             WrapSub(0, rig.target_z), 0, 0, 0);
    SetBlock(rig.coord[3], 0, 0, 0, 0, 0, 2048);
}
