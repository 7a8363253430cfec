/*
 * Lays out three concentric rings of textured quads and animates them. Init writes the geometry
 * and texels once; on a drawn frame Turn must come before Place, which copies its angles into the
 * primitives, and Place before Queue, which submits them.
 */
#include "battle/efct_rings.h"

#include "engine/ot.h"
#include "engine/sin_tbl.h"
#include "engine/task.h"
#include "world/scenery.h"

namespace {

constexpr int32_t kTurn[kRingCount] = {2, -6, 4}; // angle steps per frame
constexpr int32_t kPulseSteps = 64;
constexpr int32_t kQuadAngle = 4096 / kRingQuads;
constexpr int32_t kDrawnWithin = 4096;

// The quarter-turn offset of 1024 reads a cosine from the sine table, so angle 0 points along +z.
// The mask takes 4096 back to 0, closing the last quad onto the first.
Vec3 OnCircle(int32_t radius, int32_t y, int32_t a) {
    return {radius * sin_tbl[static_cast<size_t>(a & 4095)] / 4096, y,
            radius * sin_tbl[static_cast<size_t>((a + 1024) & 4095)] / 4096};
}

} // namespace

namespace rings {

RingsWork* Init(Gtsk* task, const Shape (&shapes)[kRingCount], const Texels (&texels)[kRingCount],
                uint32_t tag) {
    auto* w = TaskAllocWork<RingsWork>(task);
    if (w == nullptr) return nullptr;
    *w = RingsWork{};
    for (int r = 0; r < kRingCount; ++r) {
        const Shape& s = shapes[r];
        for (int i = 0; i < kRingQuads; ++i) {
            PrimGt4& q = w->quad[r][i];
            const int32_t a0 = kQuadAngle * i, a1 = kQuadAngle * (i + 1);
            q.p[0] = OnCircle(s.r, s.yo, a0);
            q.p[1] = OnCircle(s.r, s.yo, a1);
            q.p[2] = OnCircle(s.ri, s.yi, a0);
            q.p[3] = OnCircle(s.ri, s.yi, a1);
            for (int k = 0; k < 4; ++k) {
                q.uv[k][0] = texels[r][k][0];
                q.uv[k][1] = texels[r][k][1];
            }
        }
        w->prim[r].head.tag = tag;
    }
    return w;
}

int32_t Turn(RingsWork& w) {
    for (int r = 0; r < kRingCount; ++r) w.angle[r] = (w.angle[r] + kTurn[r]) & 4095;
    w.counter = (w.counter + 1) % kPulseSteps;
    const int32_t p = w.falling == 0 ? w.counter : kPulseSteps - w.counter;
    // Flipped after p is taken, so the wrapping frame still uses the old direction: a rise ends
    // 62, 63, 0 and a fall ends 2, 1, 64.
    if (w.counter == 0) w.falling ^= 1;
    return p;
}

void Place(RingsWork& w, Rgba color, int32_t x, int32_t ty, int32_t z) {
    for (int r = 0; r < kRingCount; ++r) {
        Prim3d& prim = w.prim[r];
        SceneryHang(&prim, prim.head.tag, x, ty, z, w.quad[r], kRingQuads);
        prim.coord.ry = w.angle[r];
        for (PrimGt4& q : w.quad[r])
            for (Rgba& c : q.c) c = color;
    }
}

void Queue(RingsWork& w, int32_t z, int32_t depth) {
    // Widened to 64 bits so that far-apart coordinates cannot overflow the subtraction.
    const int64_t dz = int64_t{z} - g_field_z;
    if (dz <= -kDrawnWithin || dz >= kDrawnWithin) return;
    for (Prim3d& prim : w.prim) OtAdd(&g_ot, PRIM_GT4_3D, &prim.head, depth);
}

} // namespace rings
