/*
 * Flies a cluster of eight sparkles as a bullet and leaves a second effect where it hits.
 * LightBallMain scatters the sparkles while the bullet is in its start state, steps the bullet,
 * creates the Nova task when that step reports a hit, and draws. The sparkles keep their offsets;
 * only the three shared angles change.
 */
#include "battle/light_ball.h"

#include <array>

#include "battle/battle_task_tbl.h"
#include "battle/efct_base.h"
#include "battle/skl_task.h"
#include "engine/rand.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(21);
constexpr int32_t kSpread = 0x4800; // of a sparkle from the centre, per axis
constexpr int16_t kSize = 192;

// By slot index modulo 4: orange, green, blue, and none for the fourth.
constexpr std::array<Rgba, 4> sparkle_color_tbl = {{
    {240, 128, 32, 0},
    {32, 240, 128, 0},
    {32, 128, 240, 0},
    {0, 0, 0, 0},
}};
constexpr uint8_t kAlphaOdd = 128, kAlphaEven = 16;
constexpr size_t kUnlit = 3;

void SparklesStart(LightBallWork& w) {
    for (LightSparkle& s : w.sparkle) {
        s.state = LIGHT_SPARKLE_LIT;
        s.x = RandSignedAvg2(kSpread);
        s.y = RandSignedAvg2(kSpread);
        s.z = RandSignedAvg2(kSpread);
    }
}

// Also advances the turn, so it must run once a frame. The mask wraps both ways: ry goes from 0 to
// 3940.
void LightBallDraw(LightBallWork& w) {
    w.rx = (w.rx + 128) & 0xfff;
    w.ry = (w.ry - 156) & 0xfff;
    w.rz = (w.rz + 96) & 0xfff;
    for (size_t i = 0; i < kLightSparkles; ++i) {
        const LightSparkle& s = w.sparkle[i];
        PrimBill& b = w.bill[i];
        const size_t tint = i % sparkle_color_tbl.size();
        b.color = sparkle_color_tbl[tint];
        // Slots 1 and 5, the green ones, get 128; slots 0, 2, 4 and 6 get 16; slots 3 and 7 keep
        // alpha 0.
        if (s.state == LIGHT_SPARKLE_LIT && tint != kUnlit)
            b.color.a = i % 2 != 0 ? kAlphaOdd : kAlphaEven;
        b.p = {s.x / 256, s.y / 256, s.z / 256};
        b.w = b.h = kSize;
        b.u = 0;
        b.v = 96;
        b.uw = b.vh = 16;
    }
    BulletDraw(w.b, w.prim, PRIM_BILL_3D, kTag, kBulletHeight, w.bill, kLightSparkles,
               {w.rx, w.ry, w.rz});
}

// The blast on the struck target's ground.
void LeaveNova(const Bullet& b) {
    Gtsk* nova = BattleTaskCreateOnAnchor(TASK_NOVA);
    if (nova == nullptr) return;
    // The Nova is placed at the target's own position, not the ball's, and inherits the ball's
    // actor and skill.
    const Chr& t = chr_game[b.target]; // a hit target is a field record
    nova->param[2] = b.actor;
    nova->param[3] = b.target;
    nova->param[4] = b.skill;
    nova->param[5] = t.x;
    nova->param[7] = t.z;
}

} // namespace

void LightBallInit(Gtsk* task) { BulletStart<LightBallWork>(task, LightBallMain); }

void LightBallMain(Gtsk* task) {
    LightBallWork& w = *TaskWork<LightBallWork>(task);
    // Tested ahead of BulletStep, which is handed w.b and may move the state on.
    if (w.b.state == BULLET_START) SparklesStart(w);
    if (BulletStep(task, w.b, kLightBallFade)) LeaveNova(w.b);
    LightBallDraw(w);
    EfctEndIfAsked(task);
}
