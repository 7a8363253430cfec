/*
 * Moves characters and points over the ground and takes back moves that end on blocked cells.
 * ChrPushStep saves the position itself before stepping, but ChrWallSlide relies on x0, y0 and z0
 * already holding the place the frame's move began.
 */
#include "battle/chr_move.h"

#include "engine/math.h"
#include "engine/sin_tbl.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/field.h"

namespace {

// Half a walk step from `from` in the direction the axis moved.
int32_t HalfStepFrom(int32_t from, int32_t now, int32_t half) {
    return ChrWrap(now < from ? int64_t{from} - half : int64_t{from} + half);
}

} // namespace

void ChrStep(Chr& c, int32_t s, int32_t a) { ChrStepPoint(c.x, c.z, s, a); }

void ChrStepPoint(int32_t& x, int32_t& z, int32_t s, int32_t a) {
    x = ChrWrap(x - int64_t{s} * SinAt(a) / 4096);
    z = ChrWrap(z - int64_t{s} * SinAt(ChrWrap(int64_t{a} + 1024)) / 4096);
}

int32_t ChrDistanceTo(const Chr& c, int32_t x, int32_t z) {
    return VecDistance64(Vec3{c.x, 0, c.z}, Vec3{x, 0, z});
}

int32_t ChrAngleTo(const Chr& c, int32_t x, int32_t z) {
    return MathAtan2(ChrWrap(int64_t{x} - c.x), ChrWrap(int64_t{z} - c.z));
}

int ChrCellBlocked(int32_t x, int32_t z) { return (FieldGetCellAt(x, z) & CELL_BLOCK) != 0; }

int ChrPushStep(Chr& c, int32_t s, int32_t a) {
    c.x0 = c.x;
    c.y0 = c.y;
    c.z0 = c.z;
    ChrStep(c, s, a);
    if (ChrCellBlocked(c.x, c.z) == 0) return 0;
    c.x = c.x0;
    c.y = c.y0;
    c.z = c.z0;
    return 1;
}

void ChrWallSlide(Chr& c) {
    if (ChrCellBlocked(c.x, c.z) == 0) return;
    const int32_t half = ChrGetStep(&c) / 2;
    // With a walk step of 50, a move from 1000 to 960 is cut to 975.
    c.x = HalfStepFrom(c.x0, c.x, half);
    // x is tried against the old z, so that z's own move cannot block it; z is then tried with x
    // settled.
    if (ChrCellBlocked(c.x, c.z0) != 0) c.x = c.x0;
    c.z = HalfStepFrom(c.z0, c.z, half);
    if (ChrCellBlocked(c.x, c.z) != 0) c.z = c.z0;
    c.y = c.y0;
}
