/*
 * Runs one flying bullet wrapped in short-lived bolts. ThunderBallInit hands the task to
 * ThunderBallMain, which steps the bullet first, then ages or starts bolts in the work block's
 * fixed slots, then rebuilds every slot's quad. A bolt's shape is set once at its start; after
 * that only its age and picture change.
 */
#include "battle/thunder_ball.h"

#include <cstring>

#include "battle/efct_base.h"
#include "battle/skl_task.h"
#include "engine/mat.h"
#include "engine/math.h"
#include "engine/rand.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(21);
constexpr int32_t kHalfWidth = 80;
constexpr int32_t kHalfLength = 224; // give or take 64
constexpr int32_t kJitterStep[3] = {64, -32, 48};
constexpr uint8_t kHiddenUv[4][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};

void BoltStart(Bolt& bolt) {
    bolt.state = BOLT_LIVE;
    bolt.age = 0;
    bolt.frame = 0;
    const int32_t h = kHalfLength + RandSigned(64);
    bolt.corner[0] = {-kHalfWidth, 0, h};
    bolt.corner[1] = {kHalfWidth, 0, h};
    bolt.corner[2] = {-kHalfWidth, 0, -h};
    bolt.corner[3] = {kHalfWidth, 0, -h};
    const auto rx = static_cast<int32_t>(Rand(4096));
    const auto ry = static_cast<int32_t>(Rand(4096));
    const auto rz = static_cast<int32_t>(Rand(4096));
    Mat44 m;
    MatRotXYZ(m, rx, ry, rz);
    // One rotation for all four corners keeps the strip flat and centred on the ball.
    for (Vec3& c : bolt.corner) MatApply(m, c, c);
}

void BoltMove(Bolt& bolt) {
    bolt.frame = static_cast<uint16_t>((bolt.frame + 1) & 63);
    if (++bolt.age >= kBoltLife) bolt.state = BOLT_FREE;
}

void BoltsRun(ThunderBallWork& w) {
    SklSlotsRun(w.bolt, BulletEmits(w.emit, w.b), BoltMove, BoltStart);
    // The mask wraps negative steps too: y goes from 0 to 224, then 192.
    for (int k = 0; k < 3; ++k) w.jitter[k] = (w.jitter[k] + kJitterStep[k]) & 255;
}

void ThunderBallDraw(ThunderBallWork& w) {
    for (int i = 0; i < kBoltCount; ++i) {
        const Bolt& bolt = w.bolt[i];
        PrimFt4& q = w.quad[i];
        if (bolt.state == BOLT_LIVE) {
            // Held at the clamp's top up to age 32, then 8 less a frame: age 40 gives 192.
            const auto alpha = static_cast<uint8_t>(MathClamp((64 - bolt.age) * 8, 0, 256));
            q.color = {48, 32, 255, alpha};
            // Frames 3 to 5 give u 32 to 63; frame 12 is back at 0.
            const auto u0 = static_cast<uint8_t>(bolt.frame / 3 % 4 * 32);
            const auto u1 = static_cast<uint8_t>(u0 + 31);
            // Corners 0 and 1 share one end, so u runs along the bolt's length.
            const uint8_t uv[4][2] = {{u0, 144}, {u0, 128}, {u1, 144}, {u1, 128}};
            std::memcpy(q.uv, uv, sizeof(uv));
            std::memcpy(q.p, bolt.corner, sizeof(q.p));
        } else {
            // The draw below takes all the quads, so a free slot's must be blanked; its old
            // corners stay.
            q.color = {};
            std::memcpy(q.uv, kHiddenUv, sizeof(kHiddenUv));
        }
    }
    BulletDraw(w.b, w.prim, PRIM_FT4_3D, kTag, kThunderBallHeight, w.quad, kBoltCount,
               {w.jitter[0], w.jitter[1], w.jitter[2]});
}

} // namespace

void ThunderBallInit(Gtsk* task) { BulletStart<ThunderBallWork>(task, ThunderBallMain); }

void ThunderBallMain(Gtsk* task) {
    ThunderBallWork& w = *TaskWork<ThunderBallWork>(task);
    BulletStep(task, w.b, kBulletFade);
    BoltsRun(w);
    ThunderBallDraw(w);
    EfctEndIfAsked(task);
}
