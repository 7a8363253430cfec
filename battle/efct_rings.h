// The ring effects: EfctRing (kind 53), three spinning rings under the
// selected unit in town and battle, and EfctPortal (kind 54), three rings
// over the battle's start point. Both pulse their colour over 128 frames and
// live until their end request.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kRingCount = 3;
inline constexpr int kRingQuads = 16;

struct RingsWork {
    int32_t falling;           // pulse direction: 0 rising, 1 falling
    int32_t counter;           // 0..63
    int32_t angle[kRingCount]; // about y, 4096 to a turn
    Prim3d prim[kRingCount];
    PrimGt4 quad[kRingCount][kRingQuads];
};
static_assert(std::is_standard_layout_v<RingsWork>);

void EfctRingInit(Gtsk* task);
void EfctRingMain(Gtsk* task);
void EfctPortalInit(Gtsk* task);
void EfctPortalMain(Gtsk* task);

// What the two effects share: the rings' shapes, their turning and pulse, and
// how they hang under the camera.
namespace rings {

// A ring's outer radius and height, inner radius and height.
struct Shape {
    int32_t r, yo, ri, yi;
};
// The texels of a quad's corners p0, p1, p2, p3.
using Texels = uint8_t[4][2];

// The work block with the rings laid out, or none when the arena had no room.
RingsWork* Init(Gtsk* task, const Shape (&shapes)[kRingCount], const Texels (&texels)[kRingCount],
                uint32_t tag);
// One frame of the rings' turning and of the pulse; the pulse value p: 1..63,
// 0, 63..1, 64 over 128 frames.
int32_t Turn(RingsWork& w);
// Every corner takes the colour, and the rings hang at the world point
// (x, ty, z), each turned by its angle.
void Place(RingsWork& w, Rgba color, int32_t x, int32_t ty, int32_t z);
// Queues the three rings at depth while z lies within 4096 of the camera.
void Queue(RingsWork& w, int32_t z, int32_t depth);

} // namespace rings
