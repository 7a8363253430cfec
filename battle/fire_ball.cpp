/*
 * Runs a flying ball of flames as one task. FireBallInit passes FireBallMain to BulletStart; each
 * frame the shared bullet code steps the flight, the 16 flame slots are run through FlameMove and
 * FlameStart, and the result is drawn. Flames hold offsets from the ball, not world positions, so
 * they travel with it without being touched.
 */
#include "battle/fire_ball.h"

#include "battle/efct_base.h"
#include "battle/skl_task.h"
#include "engine/rand.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(22);
constexpr int32_t kStartSize = 192;
// A flame's rise gathers speed by kRise each frame, up to kFastestRise (in
// 1/256 units a frame; up is negative).
constexpr int32_t kRise = 28;
constexpr int32_t kFastestRise = -2048;

void FlameStart(FireFlame& f) {
    f.state = FIRE_FLAME_LIVE;
    f.age = 0;
    f.frame = 0;
    f.size = kStartSize;
    f.x = RandSignedAvg2(0x6000);
    f.y = RandSignedAvg2(8192);
    f.z = RandSignedAvg2(0x6000);
    f.vx = RandSignedAvg2(512);
    f.vz = RandSignedAvg2(512);
    f.vy = 0;
}

void FlameMove(FireFlame& f) {
    f.x = (f.x + f.vx) * 252 / 256; // drawn in toward the ball
    f.z = (f.z + f.vz) * 252 / 256;
    f.y += f.vy;
    // vy starts at 0 and changes after y has used it, so a life of 64 frames brings it to -1792,
    // or 7 units a frame.
    if (f.vy > kFastestRise) f.vy -= kRise;
    f.frame = (f.frame + 1) & 63;
    --f.size;
    if (++f.age >= kFireFlameLife) f.state = FIRE_FLAME_FREE;
}

void FireBallDraw(FireBallWork& w) {
    for (int i = 0; i < kFireBallFlames; ++i) {
        const FireFlame& f = w.flame[i];
        PrimBill& b = w.bill[i];
        if (f.state == FIRE_FLAME_LIVE) {
            // FlameMove frees a flame at age 64, so green never falls below 66 here and cannot
            // wrap the byte.
            b.color = {240, static_cast<uint8_t>(192 - 2 * f.age), 32, 255};
            b.p = {f.x / 256, f.y / 256, f.z / 256};
            b.w = static_cast<int16_t>(f.size / 2);
            b.h = static_cast<int16_t>(f.size);
            SklFlamePicture(b, f.frame);
        } else {
            // The whole bill array goes to BulletDraw whatever the states, so a free slot must
            // wipe its last flame.
            b.color = {};
            b.u = b.v = 0;
            b.uw = b.vh = 4;
        }
    }
    BulletDraw(w.b, w.prim, PRIM_BILL_3D, kTag, kBulletHeight, w.bill, kFireBallFlames);
}

} // namespace

void FireBallInit(Gtsk* task) { BulletStart<FireBallWork>(task, FireBallMain); }

void FireBallMain(Gtsk* task) {
    FireBallWork& w = *TaskWork<FireBallWork>(task);
    BulletStep(task, w.b, kBulletFade);
    SklSlotsRun(w.flame, BulletEmits(w.emit, w.b), FlameMove, FlameStart);
    FireBallDraw(w);
    EfctEndIfAsked(task);
}
