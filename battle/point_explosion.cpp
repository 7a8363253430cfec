/*
 * Runs a fixed pool of fragments as a small particle burst. PointExplosionInit stores the point
 * and colour, then each PointExplosionMain call steps the burst state, moves or starts fragments,
 * and rewrites every point before queuing them. The burst state comes first because it decides
 * whether free fragments may start.
 */
#include "battle/point_explosion.h"

#include "battle/efct_base.h"
#include "battle/efct_burst.h"
#include "engine/rand.h"

namespace {

constexpr int kStartsPerFrame = 4;
// In 1/256 units, so -2048 is 8 units up; FragmentStart also uses it as the upward starting speed.
constexpr int32_t kStartHeight = -2048;
constexpr int32_t kSpread = 1024;

void FragmentStart(const PointExplosionWork& w, Fragment& f) {
    f.state = BURST_PIECE_LIVE;
    f.age = 0;
    f.x = 256 * w.x;
    f.y = kStartHeight;
    f.z = 256 * w.z;
    f.vx = RandSignedAvg2(kSpread);
    f.vz = RandSignedAvg2(kSpread);
    f.vy = kStartHeight;
}

void FragmentsStep(PointExplosionWork& w) {
    int started = 0;
    for (Fragment& f : w.fragment) {
        // A fragment started here is first moved on the next run, and one that expires stays free
        // until then.
        if (f.state == BURST_PIECE_LIVE) {
            BurstFall(f.x, f.y, f.z, f.vx, f.vy, f.vz);
            if (++f.age == kBurstPieceLife) f.state = BURST_PIECE_FREE;
        } else if (w.state == BURST_BURSTING && started < kStartsPerFrame) {
            FragmentStart(w, f);
            ++started;
        }
    }
}

void PointExplosionDraw(PointExplosionWork& w) {
    EfctHangAtCamera(&w.prim, kEfctOpaqueTag, w.pt, kFragmentCount);
    for (int i = 0; i < kFragmentCount; ++i) {
        const Fragment& f = w.fragment[i];
        PrimPt& p = w.pt[i];
        if (f.state == BURST_PIECE_LIVE) {
            p.color = {w.r, w.g, w.b, 255};
            p.p = {f.x / 256 - g_field_x, f.y / 256, f.z / 256 - g_field_z};
        } else {
            // Opaque points ignore the vertex alpha: out of sight, too.
            p.color = {};
            p.p = kEfctOutOfSight;
        }
    }
    EfctQueue(&w.prim, PRIM_PT_3D, w.z);
}

} // namespace

void PointExplosionInit(Gtsk* task) {
    auto* w = TaskAllocWork<PointExplosionWork>(task);
    if (w == nullptr) return;
    *w = PointExplosionWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    // Unsigned, lowest byte first: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    const auto rgb = static_cast<uint32_t>(task->param[20]);
    w->r = static_cast<uint8_t>(rgb);
    w->g = static_cast<uint8_t>(rgb >> 8);
    w->b = static_cast<uint8_t>(rgb >> 16);
    task->fn = PointExplosionMain;
}

void PointExplosionMain(Gtsk* task) {
    PointExplosionWork& w = *TaskWork<PointExplosionWork>(task);
    BurstStep(task, w.state, w.count);
    FragmentsStep(w);
    PointExplosionDraw(w);
    EfctEndIfAsked(task);
}
