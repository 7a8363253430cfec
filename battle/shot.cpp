/*
 * Flies a single glowing billboard: the shared bullet code starts and steps the flight, while this
 * code sets size and alpha from the fade count and draws the result.
 */
#include "battle/shot.h"

#include "battle/efct_base.h"
#include "battle/skl_task.h"
#include "engine/math.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(20);
constexpr int32_t kSize = 256;

void ShotDraw(ShotWork& w) {
    PrimBill& b = w.bill;
    b.color = {255, 255, 255, static_cast<uint8_t>(w.alpha)};
    b.w = b.h = static_cast<int16_t>(w.size);
    b.u = 0;
    b.v = 32;
    b.uw = b.vh = 32;
    b.p = {0, 0, 0};
    BulletDraw(w.b, w.prim, PRIM_BILL_3D, kTag, kBulletHeight, &w.bill, 1);
}

} // namespace

void ShotInit(Gtsk* task) {
    auto* w = BulletStart<ShotWork>(task, ShotMain);
    if (w == nullptr) return;
    w->size = kSize;
    w->alpha = 255;
}

void ShotMain(Gtsk* task) {
    ShotWork& w = *TaskWork<ShotWork>(task);
    if (w.b.state == BULLET_FADE) { // shrinking and fading by the frames faded so far
        const int32_t t = w.b.count;
        // At t = 8 alpha is 191 and size 192; at t = 32 alpha would be -1, which the byte cast
        // would turn into 255 without the clamp.
        w.alpha = MathClamp(255 - 8 * t, 0, 256);
        w.size = MathClamp((32 - t) * 8, 0, 256);
    }
    BulletStep(task, w.b, kBulletFade);
    ShotDraw(w);
    EfctEndIfAsked(task);
}
