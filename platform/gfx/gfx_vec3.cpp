/*
 * Scales a vector to unit length.
 */
#include "platform/gfx_math.h"

#include <cmath>

GfxVec3 GfxVec3Normalize(GfxVec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Dividing 0/0 would give NaN; squares of tiny components can underflow here too.
    if (length == 0.0f) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}
