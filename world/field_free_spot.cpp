/*
 * Looks for a point where a character can stand: the asked point is tested first, then 32
 * directions on each of 32 rings, 128 units apart, out to a radius of 4096. One test judges them
 * all alike, against the map cell, the start point's square if asked, and the characters present.
 * The first candidate to pass ends the search.
 */
#include "world/field_free_spot.h"

#include <cstdint>

#include "engine/sin_tbl.h"
#include "world/chr.h"
#include "world/field.h"

namespace {

constexpr int32_t kTakenCells = 0x700; // blocked, water or off the map
constexpr int64_t kStartKeepOut = 2048;
constexpr int64_t kCharacterRoom = 256;
constexpr int32_t kRingStep = 128;
constexpr int kRings = 32;
constexpr int32_t kAngleStep = 128;
constexpr int kAngles = 32;

// Differences in 64 bits: a damaged record's position must not overflow them.
bool Near(int32_t a, int32_t b, int64_t within) {
    const int64_t d = int64_t{a} - b;
    return d > -within && d < within;
}

bool Taken(int flags, int32_t x, int32_t z) {
    if ((FieldGetCellAt(x, z) & kTakenCells) != 0) return true;
    if ((flags & kFreeSpotAvoidStart) != 0 && Near(g_start_x, x, kStartKeepOut) &&
        Near(g_start_z, z, kStartKeepOut))
        return true;
    for (const Chr& c : chr_game) {
        if (c.f != 0 && Near(x, c.x, kCharacterRoom) && Near(z, c.z, kCharacterRoom)) return true;
    }
    return false;
}

} // namespace

int FieldFindFreeSpot(int flags, Vec3* out, const Vec3* in) {
    // Copied before out is written, so out and in may be the same vector.
    const int32_t x = in->x;
    const int32_t z = in->z;
    *out = Vec3{x, 0, z};
    if (!Taken(flags, x, z)) return 0;
    for (int ring = 1; ring <= kRings; ++ring) {
        const int32_t r = ring * kRingStep;
        for (int step = 0; step < kAngles; ++step) {
            const int32_t a = step * kAngleStep;
            // Multiplied before dividing, or entries below 4096 would truncate to 0; z reads a
            // quarter turn ahead, wrapped by the mask.
            const int32_t cx = x - r * sin_tbl[a] / 4096;
            const int32_t cz = z + r * sin_tbl[(a + 1024) & 4095] / 4096;
            if (!Taken(flags, cx, cz)) {
                *out = Vec3{cx, 0, cz};
                return 1;
            }
        }
    }
    return 1;
}
