// Fountain (kind 93): up to two drops leave the spout every frame, fall under
// gravity, splash into a widening ring and sink away.
#include "world/fountain.h"

#include "engine/rand.h"
#include "engine/task.h"
#include "world/field.h"
#include "world/scenery.h"

namespace {

constexpr int kLaunchesPerFrame = 2;
constexpr int32_t kGravity = 85;
constexpr int32_t kSpoutHeight = -4096; // 16 world units above the ground
constexpr uint16_t kDropLife = 384;
constexpr int32_t kSunkDepth = 256; // a landed drop is gone one unit below the ground

constexpr uint32_t kTrailTag = 2 << 20 | 5 << 16 | 0 << 8 | 2 | 1; // page 0, additive by alpha
constexpr uint32_t kRingTag = 2 << 20 | 5 << 16 | 21 << 8 | 2 | 1; // page 21, additive by alpha
constexpr int32_t kFountainDepthBase = 253;

enum DropPhase : uint16_t { DROP_FREE = 0, DROP_FLYING = 1, DROP_LANDED = 2 };

void Launch(const FountainWork& w, FountainDrop& d) {
    d.phase = DROP_FLYING;
    d.age = 0;
    d.vx = RandSignedAvg2(1024);
    const int32_t up = static_cast<int32_t>(RandAvg2(1024));
    d.vy = -up - 4096;
    d.vz = RandSignedAvg2(1024);
    for (int k = 0; k < kFountainTrail; ++k) {
        d.x[k] = w.x * 256;
        d.y[k] = kSpoutHeight;
        d.z[k] = w.z * 256;
    }
}

// The trail follows its head; the head moves by the velocity, then falls.
void Move(FountainDrop& d) {
    for (int k = kFountainTrail - 1; k >= 1; --k) {
        d.x[k] = d.x[k - 1];
        d.y[k] = d.y[k - 1];
        d.z[k] = d.z[k - 1];
    }
    d.x[0] += d.vx;
    d.y[0] += d.vy;
    d.z[0] += d.vz;
    d.vy += kGravity;
}

void Splash(FountainWork& w, const FountainDrop& d) {
    for (FountainRing& r : w.ring) {
        if (r.phase != 0) continue;
        r.phase = 1;
        r.age = 0;
        r.radius = 16;
        r.x = d.x[0] / 256;
        r.y = -2;
        r.z = d.z[0] / 256;
        return;
    }
}

void Age(FountainDrop& d) {
    if (++d.age >= kDropLife) d.phase = DROP_FREE;
}

void FountainDrops(FountainWork& w) {
    int launched = 0;
    for (FountainDrop& d : w.drop) {
        switch (d.phase) {
        case DROP_FREE:
            if (launched < kLaunchesPerFrame) {
                Launch(w, d);
                ++launched;
            }
            break;
        case DROP_FLYING:
            Move(d);
            if (d.y[0] >= 0) {
                d.phase = DROP_LANDED;
                Splash(w, d);
            }
            Age(d);
            break;
        default:
            Move(d);
            if (d.y[0] >= kSunkDepth)
                d.phase = DROP_FREE;
            else
                Age(d);
            break;
        }
    }
}

// A splash widens fast for 48 frames, then on every other frame, and is gone
// after 96: from 16 to 87 world units.
void FountainRings(FountainWork& w) {
    for (FountainRing& r : w.ring) {
        if (r.phase == 0) continue;
        ++r.age;
        if (r.age < 48 || (r.age & 1) != 0) ++r.radius;
        if (r.age > 96) r.phase = 0;
    }
}

// Both primitives hang from the camera with no offset of their own: their
// points are world positions less the camera target.
Vec3 TrailPoint(const FountainDrop& d, int k) {
    return {d.x[k] / 256 - g_field_x, d.y[k] / 256, d.z[k] / 256 - g_field_z};
}

// Trail points 0..20 in four segments, fading from light blue at the head;
// points 21..25 move along but are not drawn.
void FountainTrails(FountainWork& w) {
    SceneryHang(&w.trails, kTrailTag, g_field_x, 0, g_field_z, w.line,
                kFountainDrops * kFountainLinesPerDrop);
    for (int i = 0; i < kFountainDrops; ++i) {
        const FountainDrop& d = w.drop[i];
        for (int k = 0; k < kFountainLinesPerDrop; ++k) {
            PrimLn& ln = w.line[i * kFountainLinesPerDrop + k];
            if (d.phase == DROP_FREE) {
                ln = {};
                continue;
            }
            const auto fade = static_cast<uint8_t>(16 * k);
            const auto blue = static_cast<uint8_t>(32 * k);
            ln.c0 = {static_cast<uint8_t>(96 - fade), static_cast<uint8_t>(96 - fade),
                     static_cast<uint8_t>(255 - blue), 255};
            ln.c1 = {static_cast<uint8_t>(80 - fade), static_cast<uint8_t>(80 - fade),
                     static_cast<uint8_t>(223 - blue), 255};
            ln.p0 = TrailPoint(d, 5 * k);
            ln.p1 = TrailPoint(d, 5 * k + 5);
        }
    }
}

// Each live ring is a flat textured square of half-size radius, fading out
// over its last frames.
void FountainRingQuads(FountainWork& w) {
    SceneryHang(&w.rings, kRingTag, g_field_x, 0, g_field_z, w.quad, kFountainRings);
    for (int i = 0; i < kFountainRings; ++i) {
        const FountainRing& r = w.ring[i];
        PrimFt4& q = w.quad[i];
        if (r.phase == 0) {
            q.color = {0, 0, 0, 0};
            continue;
        }
        const int32_t x = r.x - g_field_x, z = r.z - g_field_z, h = r.radius;
        const auto alpha = static_cast<uint8_t>(r.age < 64 ? 128 : 385 - 4 * r.age);
        q.color = {255, 255, 255, alpha};
        q.uv[0][0] = 64;
        q.uv[0][1] = 64;
        q.uv[1][0] = 95;
        q.uv[1][1] = 64;
        q.uv[2][0] = 64;
        q.uv[2][1] = 95;
        q.uv[3][0] = 95;
        q.uv[3][1] = 95;
        q.p[0] = {x - h, r.y, z + h};
        q.p[1] = {x + h, r.y, z + h};
        q.p[2] = {x - h, r.y, z - h};
        q.p[3] = {x + h, r.y, z - h};
    }
}

void FountainMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    FountainWork& w = *TaskWork<FountainWork>(task);
    FountainDrops(w);
    FountainRings(w);
    FountainTrails(w);
    FountainRingQuads(w);
    SceneryQueue(&w.trails.head, PRIM_LN_3D, kFountainDepthBase, w.z);
    SceneryQueue(&w.rings.head, PRIM_FT4_3D, kFountainDepthBase, w.z);
}

} // namespace

void FountainInit(Gtsk* task) {
    FountainWork* w = TaskAllocWork<FountainWork>(task);
    if (w == nullptr) return;
    w->x = task->param[5];
    w->y = -2;
    w->z = task->param[7];
    for (FountainDrop& d : w->drop) {
        d.phase = DROP_FREE;
        d.pad = 0;
    }
    for (FountainRing& r : w->ring) r.phase = 0;
    task->fn = FountainMain;
}
