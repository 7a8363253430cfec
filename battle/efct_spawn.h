// The effect spawner: visual effects and sprays of coins, each created right
// behind the field-object anchor and owned by it, so that they end with the
// scene.
#pragma once
#include <cstdint>

#include "engine/vec.h"

struct Gtsk;

// EfctSpawn's type; any other type creates nothing.
enum EfctSpawnType : int32_t {
    EFCT_SPAWN_BURST = 0,  // Efct00, the red spark burst; value: unit id without a position
    EFCT_SPAWN_COLUMN = 1, // Efct01, the rising spark column; value as for the burst
    EFCT_SPAWN_RING = 2,   // EfctRing under the selected unit
    EFCT_SPAWN_PORTAL = 3, // EfctPortal over the start point
    EFCT_SPAWN_EXPLOSION = 4,
    // value: bits 0-3 the colour index, bit 4 the tumble flag, bits 8-15 the
    // frames to grow, bits 16-23 the largest radius in 32-unit steps
    EFCT_SPAWN_EXP_RING = 5,
    EFCT_SPAWN_POINT_EXPLOSION = 8, // value: red, green, blue in bytes 0, 1, 2
    EFCT_SPAWN_COINS = 16,          // value: the number of coins
};

// The value of an EFCT_SPAWN_EXP_RING: the colour type (0..15), the tumble
// flag, the frames to grow (0..255) and the largest radius (0..8160, in
// 32-unit steps).
constexpr int32_t EfctExpRingValue(int32_t colour, bool tumble, int32_t frames, int32_t radius) {
    return (colour & 0xf) | (tumble ? 1 : 0) << 4 | (frames & 0xff) << 8 |
           (radius / 32 & 0xff) << 16;
}

// The ring width every shock ring is spawned with.
inline constexpr int32_t kEfctExpRingWidth = 384;

// Creates the type's task, or for EFCT_SPAWN_COINS one task per coin, and
// fills its parameter words. `at` is the world point, or none: the burst and
// the column then follow unit `value`; the explosions and the coins need a
// point and create nothing without one. The task created (the last coin), or
// none when there is no anchor, no such task in this build, or no room.
Gtsk* EfctSpawn(int32_t type, int32_t value, const Vec3* at);
