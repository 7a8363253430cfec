// The two-strand ribbons that the weaving and the curving shots trail: two
// strands of points on either side of the shot's recent path, joined into
// additive quads that grow darker toward the tail.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

inline constexpr int kRibbonPoints = 32;
inline constexpr int kRibbonQuads = 30;
inline constexpr int32_t kRibbonHeight = -64; // the strands' corners, and the ribbon's lift

struct RibbonPoint {
    int32_t x, z;
};

// Point 0 of each strand is the newest.
struct Ribbon {
    RibbonPoint a[kRibbonPoints];
    RibbonPoint b[kRibbonPoints];
};
static_assert(std::has_unique_object_representations_v<Ribbon>);

// Point 0 of both strands, `half` units to either side of (ox, oz) across the aim.
void RibbonHeads(Ribbon& r, int32_t ox, int32_t oz, int32_t aim, int32_t half);

// Points `last` down to 1 of both strands take the point before them.
void RibbonShift(Ribbon& r, int last);

// The quad of the ribbon's k-th section with the corners p0 p1 p2 p3: shaded
// 247 - 8k, showing the strip whose left texel column is u.
void RibbonQuad(PrimFt4& q, int k, const RibbonPoint& p0, const RibbonPoint& p1,
                const RibbonPoint& p2, const RibbonPoint& p3, int32_t u);

// Hangs the ribbon's n quads from the world point (x, z) and queues them,
// nearer ribbons over farther ones, while there is one.
void RibbonDraw(Prim3d& prim, const PrimFt4* quad, int32_t n, int32_t x, int32_t z);
