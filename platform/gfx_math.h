// Vector helpers of the graphics kit, in single precision.
#pragma once

struct GfxVec3 {
    float x, y, z;
};

// v divided by its length; a zero vector gives a zero vector.
GfxVec3 GfxVec3Normalize(GfxVec3 v);
