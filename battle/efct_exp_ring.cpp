/*
 * Draws a ring of 32 quads whose radius grows by a fixed step each frame while its alpha climbs
 * and then falls. Each frame works out the radius and alpha, advances the tumble angles and then
 * rebuilds the quads, in that order, since the drawing reads what the first two leave. The counter
 * restarts when the fade-in ends, so each phase measures its own time.
 */
#include "battle/efct_exp_ring.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "battle/efct_base.h"
#include "engine/math.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(20);
constexpr int32_t kHeight = -32; // the ring lies just above the ground
constexpr int32_t kQueueDepth = 8;
constexpr int32_t kSegmentAngle = 4096 / kExpRingSegments;

constexpr std::array<Rgba, 4> exp_ring_color_tbl = {{
    {128, 128, 255, 0},
    {255, 255, 128, 0},
    {255, 128, 128, 0},
    {128, 255, 128, 0},
}};
constexpr Rgba kOtherColor = {128, 128, 128, 0};

// The ring strip of the weapon page, stretched over every segment.
constexpr uint8_t kSegmentUv[4][2] = {{64, 192}, {80, 192}, {64, 224}, {80, 224}};

Vec3 RingPoint(int32_t r, int32_t a) {
    return {r * SinAt(a) / 4096, kHeight, r * SinAt(a + 1024) / 4096};
}

// Radius and alpha of this frame; the count is the one before its step.
int32_t ExpRingStep(Gtsk* task, EfctExpRingWork& w) {
    const int32_t c = w.count;
    // Both states use this whole-number step, so the growth does not jump between them: r_max 640
    // over 32 frames gives 20, and the fade-in's last radius of 140 is followed by 160.
    const int32_t grow = w.r_max / w.frames;
    int32_t alpha = 0;
    if (w.state == EXP_RING_FADE_IN) {
        alpha = MathClamp(32 * c, 0, 256);
        w.radius = grow * c;
        if (++w.count == kExpRingFadeInFrames) {
            w.state = EXP_RING_SPREAD;
            w.count = 0;
        }
    } else {
        w.radius = grow * (c + kExpRingFadeInFrames);
        // The division comes first, in whole numbers: over 32 frames the alpha loses 8 a frame,
        // from 255 down to 7 on the last.
        alpha = MathClamp(255 - 256 / w.frames * c, 0, 256);
        if (++w.count == w.frames) task->flag |= kTaskEndRequest;
    }
    return alpha;
}

void ExpRingTumble(EfctExpRingWork& w) {
    if (w.tumble == 0) return;
    w.rx = (w.rx + 64) & 4095;
    w.ry = (w.ry + 48) & 4095;
    // The mask also wraps a negative angle: 0 - 32 becomes 4064.
    w.rz = (w.rz - 32) & 4095;
}

void ExpRingDraw(EfctExpRingWork& w, int32_t alpha) {
    SceneryHang(&w.prim, kTag, w.x, kHeight, w.z + 64, w.quad, kExpRingSegments);
    w.prim.coord.rx = w.rx;
    w.prim.coord.ry = w.ry;
    w.prim.coord.rz = w.rz;
    Rgba color = ExpRingColor(w.color);
    color.a = static_cast<uint8_t>(alpha);
    const int32_t outer = w.radius;
    // While the radius is smaller than the width the ring is a filled disc: radius 20 with width
    // 64 gives an inner radius of 0, not -44.
    const int32_t inner = MathClamp(outer - w.width, 0, outer);
    for (int k = 0; k < kExpRingSegments; ++k) {
        PrimGt4& q = w.quad[k];
        const int32_t a0 = kSegmentAngle * k, a1 = a0 + kSegmentAngle;
        q.p[0] = RingPoint(outer, a0);
        q.p[1] = RingPoint(outer, a1);
        q.p[2] = RingPoint(inner, a0);
        q.p[3] = RingPoint(inner, a1);
        std::fill(std::begin(q.c), std::end(q.c), color);
    }
    const int32_t dz = w.z - g_field_z;
    // The depth is fixed, so the distance from the camera decides whether the ring is drawn, not
    // what it covers.
    if (dz > -4096 && dz < 4096) OtAdd(&g_ot, PRIM_GT4_3D, &w.prim.head, kQueueDepth);
}

} // namespace

Rgba ExpRingColor(int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(exp_ring_color_tbl.size())) return kOtherColor;
    return exp_ring_color_tbl[static_cast<size_t>(type)];
}

void EfctExpRingInit(Gtsk* task) {
    auto* w = TaskAllocWork<EfctExpRingWork>(task);
    if (w == nullptr) return;
    *w = EfctExpRingWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    w->r_max = task->param[13];
    w->width = task->param[14];
    // The radius and the fade step are shares of the duration.
    w->frames = std::max(task->param[16], 1);
    w->color = task->param[18];
    w->tumble = task->param[19];
    // Set once here, because the drawing rewrites just the points and colours.
    for (PrimGt4& q : w->quad) std::memcpy(q.uv, kSegmentUv, sizeof(q.uv));
    // A ring that does not tumble keeps its zero angles and lies flat.
    if (w->tumble != 0) {
        w->rx = static_cast<int32_t>(Rand(4096));
        w->ry = static_cast<int32_t>(Rand(4096));
        w->rz = static_cast<int32_t>(Rand(4096));
    }
    task->fn = EfctExpRingMain;
}

void EfctExpRingMain(Gtsk* task) {
    EfctExpRingWork& w = *TaskWork<EfctExpRingWork>(task);
    const int32_t alpha = ExpRingStep(task, w);
    ExpRingTumble(w);
    ExpRingDraw(w, alpha);
    EfctEndIfAsked(task);
}
