/*
 * Answers proximity questions by scanning chr_game from id 0 and stopping at the first match, so
 * the lowest id wins and not the nearest unit. ChrInReach measures a circle around the point,
 * while ChrHitTest uses a square. No record is changed.
 */
#include "world/chr_find.h"

#include "engine/math.h"
#include "world/chr.h"

namespace {

// Units this far off on either axis are passed over, which also keeps the
// sum of squares well inside 32 bits.
constexpr int64_t kFarAxis = 16384;

bool InSquare(int32_t a, int32_t b, int32_t half) {
    // The difference is taken in 64 bits, since two 32-bit coordinates far apart could overflow
    // it. Both edges are excluded, so a half of 0 matches nothing.
    const int64_t d = int64_t{a} - b;
    return d > -int64_t{half} && d < half;
}

} // namespace

bool ChrInReach(const Chr& c, int32_t x, int32_t z, int32_t range) {
    const int64_t dx = int64_t{c.x} - x;
    const int64_t dz = int64_t{c.z} - z;
    // This must come before the narrowing cast below: with at most 16383 on each axis the sum of
    // squares is 536805378, which fits in 32 bits.
    if (dx <= -kFarAxis || dx >= kFarAxis || dz <= -kFarAxis || dz >= kFarAxis) return false;
    const int32_t d = MathISqrt(static_cast<int32_t>(dx * dx + dz * dz));
    return d >= 1 && d <= range;
}

int ChrHitTest(int32_t self, int32_t target, int32_t x, int32_t z, int32_t half) {
    if (!ChrIsUnitId(self) || !ChrIsUnitId(target)) return 0;
    const Chr& t = chr_game[target];
    if (t.f == 0 || t.team == chr_game[self].team || t.hp == 0) return 0;
    return InSquare(t.x, x, half) && InSquare(t.z, z, half) ? 1 : 0;
}

int32_t ChrFindPlayerClose(int32_t x, int32_t, int32_t z) {
    for (int32_t id = 0; id < kChrGameCount; ++id) {
        const Chr& c = chr_game[id];
        if (c.f != 0 && c.team == TEAM_PLAYER && ChrInReach(c, x, z, kChrPlayerCloseRange))
            return id;
    }
    return kChrNone;
}

int32_t ChrFindFoeClose(int32_t self, int32_t x, int32_t, int32_t z) {
    // The id is tested before it indexes chr_game for the team on the next line.
    if (!ChrIsUnitId(self)) return kChrNone;
    const int16_t team = chr_game[self].team;
    for (int32_t id = 0; id < kChrGameCount; ++id) {
        const Chr& c = chr_game[id];
        if (id == self || c.f == 0 || c.team == team || c.hp == 0) continue;
        if (ChrInReach(c, x, z, kChrFoeCloseRange)) return id;
    }
    return kChrNone;
}
