// Fountain (kind 93): the town's fountain of water drops with splash rings.
// Creation parameters: param[5] x, param[7] z.
#pragma once
#include <cstdint>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kFountainDrops = 256;
inline constexpr int kFountainRings = 256;
inline constexpr int kFountainTrail = 26;

// A drop: a trail of positions in 1/256 world units, point 0 its head.
struct FountainDrop {
    uint16_t phase; // 0 free, 1 flying, 2 landed
    uint16_t age;   // frames
    uint16_t pad;
    int32_t x[kFountainTrail], y[kFountainTrail], z[kFountainTrail];
    int32_t vx, vy, vz; // 1/256 world units per frame
};

// A splash ring on the ground, in world units.
struct FountainRing {
    uint16_t phase; // 0 free, 1 live
    uint16_t age;
    int32_t x, y, z;
    int32_t radius;
};

// Each drop draws its trail as four line segments.
inline constexpr int kFountainLinesPerDrop = 4;

struct FountainWork {
    static constexpr uint32_t kWorkBlock = 162'112; // the arena block the task takes
    int32_t x, y, z;
    FountainDrop drop[kFountainDrops];
    Prim3d trails; // kind 71
    PrimLn line[kFountainDrops * kFountainLinesPerDrop];
    FountainRing ring[kFountainRings];
    Prim3d rings; // kind 72
    PrimFt4 quad[kFountainRings];
};

void FountainInit(Gtsk* task);
