/*
 * Throws 32 pieces up from a point and draws them as additive billboards hung there. Each frame
 * steps the pieces first and then rewrites the billboards from them, so the picture shows the new
 * positions. A piece goes from free to flying to spent and never back, and the zeroed work is what
 * makes them start out free.
 */
#include "battle/efct_debris.h"

#include "battle/efct_base.h"
#include "engine/math.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(21);
constexpr int32_t kHeight = -64;
constexpr int32_t kQueueDepth = 8; // every frame, wherever the camera is
constexpr int kStartsPerFrame = 4;
constexpr uint16_t kLife = 256;
constexpr int32_t kFarChance = 20; // in 256: a piece thrown far
constexpr int32_t kFarSpeed = 32, kNearSpeed = 12;

void DebrisMove(DebrisPiece& p) {
    p.x += p.vx;
    p.y += p.vy;
    p.vy += 1;
    p.z += p.vz;
    if (p.y > 0) { // it has landed
        p.state = DEBRIS_SPENT;
        return;
    }
    if (p.size > 0) --p.size;
    if (++p.age > kLife) p.state = DEBRIS_SPENT;
}

void DebrisStart(DebrisPiece& p) {
    p.state = DEBRIS_FLYING;
    p.age = 0;
    p.x = p.z = 0;
    p.y = -16;
    const auto d = static_cast<int32_t>(Rand(4096));
    const int32_t speed = Rand(256) < kFarChance ? kFarSpeed : kNearSpeed;
    p.vx = SinAt(d) * speed / 4096;
    p.vz = SinAt(d + 1024) * speed / 4096;
    const auto up = static_cast<int32_t>(Rand(6));
    // With vy growing by 1 a frame, this sets the flight time: from y = -16, a start speed of -14
    // brings y to 15 on the 31st move, where the piece lands.
    p.vy = -(14 + up);
    p.size = 192;
}

void DebrisStep(EfctDebrisWork& w) {
    // At four a frame the 32 pieces are out after 8 frames. A new piece is drawn at its start
    // point and first moves on the next frame.
    int started = 0;
    for (DebrisPiece& p : w.piece) {
        if (p.state == DEBRIS_FLYING) {
            DebrisMove(p);
        } else if (p.state == DEBRIS_FREE && started < kStartsPerFrame) {
            DebrisStart(p);
            ++started;
        }
    }
}

void DebrisDraw(EfctDebrisWork& w) {
    SceneryHang(&w.prim, kTag, w.x, kHeight, w.z, w.bill, kDebrisCount);
    for (int i = 0; i < kDebrisCount; ++i) {
        const DebrisPiece& p = w.piece[i];
        PrimBill& b = w.bill[i];
        // Age 63 still gives 3, but 64 gives -1, clamped to 0, so a piece is dark well before
        // kLife.
        const int32_t alpha = MathClamp(255 - 4 * p.age, 0, 256);
        if (p.state == DEBRIS_FLYING && alpha > 0) {
            b.color = {220, 64, 64, static_cast<uint8_t>(alpha)};
            b.p = {p.x, p.y, p.z};
        } else {
            b.color = {};
            b.p = kEfctOutOfSight;
        }
        b.w = b.h = static_cast<int16_t>(p.size);
        b.u = 0;
        b.v = 96;
        b.uw = b.vh = 16;
    }
    OtAdd(&g_ot, PRIM_BILL_3D, &w.prim.head, kQueueDepth);
}

} // namespace

void EfctDebrisInit(Gtsk* task) {
    auto* w = TaskAllocWork<EfctDebrisWork>(task);
    if (w == nullptr) return;
    *w = EfctDebrisWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = EfctDebrisMain;
}

void EfctDebrisMain(Gtsk* task) {
    EfctDebrisWork& w = *TaskWork<EfctDebrisWork>(task);
    DebrisStep(w);
    if (++w.count == kEfctDebrisFrames) task->flag |= kTaskEndRequest;
    DebrisDraw(w);
    EfctEndIfAsked(task);
}
