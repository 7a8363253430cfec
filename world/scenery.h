// The depth rule of field objects: drawn only within 4096 units north or
// south of the camera, nearer objects over farther ones.
#pragma once
#include <cstdint>

#include "engine/math.h"
#include "engine/ot.h"
#include "game/game_globals.h"

// Queues prim at base minus its distance band, while z lies within 4096 of the camera.
inline void SceneryQueue(Prim* prim, uint32_t kind, int32_t base, int32_t z) {
    const int32_t dz = z - g_field_z;
    if (dz <= -4096 || dz >= 4096) return;
    OtAdd(&g_ot, kind, prim, base - MathClamp((dz + 4096) / 32, 0, 256));
}
