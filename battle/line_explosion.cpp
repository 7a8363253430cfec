/*
 * Throws sparks up from a point and draws the path each has lately flown. LineExplosionMain steps
 * the burst's state, lets SparksStep move live sparks and start at most one new one, then turns
 * the trails into line segments. Trails are kept in world positions and made relative to the
 * camera only when drawn, so a moving camera does not bend them.
 */
#include "battle/line_explosion.h"

#include <algorithm>

#include "battle/efct_base.h"
#include "battle/efct_burst.h"
#include "engine/rand.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(0);
constexpr int32_t kStartHeight = -2048;
constexpr int32_t kSpread = 1024;
constexpr int kSegmentPoints = 5;

void SparkStart(const LineExplosionWork& w, LineSpark& s) {
    s.state = BURST_PIECE_LIVE;
    s.age = 0;
    s.vx = RandSignedAvg2(kSpread);
    s.vz = RandSignedAvg2(kSpread);
    // The same number serves as speed and height: 8 units a frame upward, from 8 units above the
    // ground.
    s.vy = kStartHeight;
    // The whole trail starts at the one point, so a new or reused slot draws no line from an old
    // position.
    std::fill(std::begin(s.x), std::end(s.x), 256 * w.x);
    std::fill(std::begin(s.y), std::end(s.y), kStartHeight);
    std::fill(std::begin(s.z), std::end(s.z), 256 * w.z);
}

void SparkMove(LineSpark& s) {
    // Runs from the tail to the head; the other way round, point 0 would be copied into every
    // place. Point 0 is saved in point 1 before BurstFall changes it.
    for (int k = kLineTrailPoints - 1; k >= 1; --k) {
        s.x[k] = s.x[k - 1];
        s.y[k] = s.y[k - 1];
        s.z[k] = s.z[k - 1];
    }
    BurstFall(s.x[0], s.y[0], s.z[0], s.vx, s.vy, s.vz);
    if (++s.age == kBurstPieceLife) s.state = BURST_PIECE_FREE;
}

void SparksStep(LineExplosionWork& w) {
    bool started = false;
    for (LineSpark& s : w.spark) {
        if (s.state == BURST_PIECE_LIVE) {
            SparkMove(s);
        } else if (w.state == BURST_BURSTING && !started) {
            SparkStart(w, s);
            started = true;
        }
    }
}

// The trail darkens from red toward its tail: along each segment, from its
// first end (0) to its second (1), and from one segment to the next.
constexpr Rgba TrailColor(int seg, int end) {
    // End 1 of a segment equals end 0 of the next, so no step shows at the joints: both (0, 1) and
    // (1, 0) give red 223 and 80 for the others.
    const int r = 255 - 32 * seg - 32 * end, gb = 96 - 16 * seg - 16 * end;
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(gb), static_cast<uint8_t>(gb), 255};
}
static_assert(TrailColor(3, 1).r == 127 && TrailColor(3, 1).g == 32);

Vec3 TrailPoint(const LineSpark& s, int k) {
    // EfctHangAtCamera places the prim at the camera, hence the subtraction of the field position
    // in x and z.
    return {s.x[k] / 256 - g_field_x, s.y[k] / 256, s.z[k] / 256 - g_field_z};
}

void LineExplosionDraw(LineExplosionWork& w) {
    EfctHangAtCamera(&w.prim, kTag, w.line, kLineSparkCount * kLineSegments);
    for (int i = 0; i < kLineSparkCount; ++i) {
        const LineSpark& s = w.spark[i];
        for (int seg = 0; seg < kLineSegments; ++seg) {
            PrimLn& l = w.line[i * kLineSegments + seg];
            if (s.state != BURST_PIECE_LIVE) {
                l = PrimLn{};
                continue;
            }
            l.c0 = TrailColor(seg, 0);
            l.c1 = TrailColor(seg, 1);
            l.p0 = TrailPoint(s, kSegmentPoints * seg);
            // The last segment ends at point 20 of 0 to 25. A fifth segment would reach 25, and a
            // sixth would read past the trail.
            l.p1 = TrailPoint(s, kSegmentPoints * seg + kSegmentPoints);
        }
    }
    EfctQueue(&w.prim, PRIM_LN_3D, w.z);
}

} // namespace

void LineExplosionInit(Gtsk* task) {
    auto* w = TaskAllocWork<LineExplosionWork>(task);
    if (w == nullptr) return;
    *w = LineExplosionWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = LineExplosionMain;
}

void LineExplosionMain(Gtsk* task) {
    LineExplosionWork& w = *TaskWork<LineExplosionWork>(task);
    BurstStep(task, w.state, w.count);
    SparksStep(w);
    LineExplosionDraw(w);
    EfctEndIfAsked(task);
}
