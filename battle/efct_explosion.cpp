/*
 * Plays a sheet of pictures on one billboard at a fixed point, advancing after each draw, and dies
 * once the sheet has run through.
 */
#include "battle/efct_explosion.h"

#include "battle/efct_base.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(24);
constexpr int32_t kHeight = -256; // the fireball hangs above the ground it strikes
constexpr int16_t kSize = 256;

void EfctExplosionDraw(EfctExplosionWork& w) {
    SceneryHang(&w.prim, kTag, w.x, kHeight, w.z, &w.bill, 1);
    // A counter of 21 gives picture 10, the third cell of the second row: u = 64, v = 32.
    const int32_t pic = w.picture / 2; // eight pictures of 32 by 32 to a row
    w.bill.color = {255, 255, 255, 255};
    w.bill.w = w.bill.h = kSize;
    w.bill.u = static_cast<uint8_t>(pic % 8 * 32);
    w.bill.v = static_cast<uint8_t>(pic / 8 * 32);
    w.bill.uw = w.bill.vh = 31;
    w.bill.p = {0, 0, 0};
    EfctQueue(&w.prim, PRIM_BILL_3D, w.z);
    w.picture = (w.picture + 1) & 63;
}

} // namespace

void EfctExplosionInit(Gtsk* task) {
    auto* w = TaskAllocWork<EfctExplosionWork>(task);
    if (w == nullptr) return;
    *w = EfctExplosionWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = EfctExplosionMain;
}

void EfctExplosionMain(Gtsk* task) {
    EfctExplosionWork& w = *TaskWork<EfctExplosionWork>(task);
    // The 64th frame asks for the end but is still drawn, so the last picture gets its second
    // frame.
    if (++w.count == kEfctExplosionFrames) task->flag |= kTaskEndRequest;
    EfctExplosionDraw(w);
    EfctEndIfAsked(task);
}
