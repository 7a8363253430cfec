/*
 * Runs a sword swing as a small state machine and draws it. Each frame SwordMain advances the
 * phase and the blade angle, tests the blade's point against the target, then builds the blade and
 * its trail from the same angle history. Entry 0 of that history is the blade now and the later
 * entries are older samples, so stepping must come before testing and drawing. The hit state arms
 * when the wind-up ends and is spent by the first strike, which keeps a swing to one hit.
 */
#include "battle/sword.h"

#include <algorithm>

#include "battle/efct_base.h"
#include "battle/efct_rgb.h"
#include "battle/skl_task.h"
#include "engine/ot.h"
#include "engine/sin_tbl.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

namespace {

constexpr uint32_t kBladeTag = PrimTagOpaque(20);
constexpr uint32_t kTrailTag = EfctGlowTag(0); // untextured
constexpr int32_t kHeight = -64;
constexpr int32_t kShiftZ = 128; // the blade is drawn at the actor's feet
constexpr int32_t kTrailRadius = 272;
constexpr int32_t kTrailY = 2;
constexpr int32_t kTrailAlphaTop = 238; // of the newest element's older edge
constexpr int32_t kTrailAlphaStep = 17;

// The blade's corners before the turn: the hilt at the actor, the tip 256 out.
constexpr int32_t kBladeCorner[4][2] = {{-64, 0}, {64, 0}, {-64, -256}, {64, -256}};

// The direction on the ground of a sweep angle for an actor facing yaw.
int32_t Phi(int32_t angle, int32_t yaw) {
    // The sweep angle and yaw both count against the table angle, so they are subtracted; unsigned
    // arithmetic and the mask keep the result in 0..4095. Angle 1536 with yaw 0 gives 2560.
    return static_cast<int32_t>((0u - static_cast<uint32_t>(angle) - static_cast<uint32_t>(yaw)) &
                                0xfff);
}

void Shift(SwordWork& w) {
    // Entries 0..14 move to 1..15 and the oldest is dropped. The ranges overlap, so the copy must
    // run from the back; entry 0 stays, leaving entries 0 and 1 equal until the blade moves again.
    std::copy_backward(w.angle, w.angle + kSwordTrailQuads, w.angle + kSwordHistory);
}

bool PastEnd(const SwordWork& w) {
    return w.dir == 0 ? w.angle[0] <= kSwordEnd[0] : w.angle[0] >= kSwordEnd[1];
}

void SwordStep(Gtsk* task, SwordWork& w) {
    switch (w.phase) {
    case SWORD_START:
        // The whole history starts at one angle, so the trail has no width until the sweep begins.
        std::fill(std::begin(w.angle), std::end(w.angle), kSwordStart[w.dir]);
        w.hit = SWORD_HIT_OFF;
        w.count = 0;
        w.phase = SWORD_WIND_UP;
        break;
    case SWORD_WIND_UP:
        w.hit = SWORD_HIT_OFF;
        // A wind_up of 0 or 1 arms the blade on the first wind-up frame, and SwordTest already
        // runs at the start angle in that frame.
        if (++w.count < w.wind_up) break;
        w.hit = SWORD_HIT_ARMED;
        w.phase = SWORD_SWEEP;
        w.count = 0;
        break;
    case SWORD_SWEEP:
        w.angle[0] += w.dir == 0 ? -w.speed : w.speed;
        // The trail and the end test keep every other frame.
        if ((w.count & 1) != 0) {
            // Tested on odd counts only, so the blade may overshoot: at speed 1024 direction 0
            // reaches -1536 on the third frame, but ends on the fourth at -2560. The hold then
            // sets the exact end angle.
            Shift(w);
            if (PastEnd(w)) {
                w.phase = SWORD_HOLD;
                w.count = 0;
            }
        }
        ++w.count;
        break;
    default:
        w.hit = SWORD_HIT_OFF;
        w.angle[0] = kSwordEnd[w.dir];
        // Shifting goes on while the blade rests, so the trail closes up on it: after 15 shifts,
        // at count 29, all entries hold the end angle.
        if ((w.count & 1) != 0) Shift(w);
        if (++w.count >= kSwordHoldEnd) task->flag |= kTaskEndRequest;
        break;
    }
}

// The armed blade strikes its target once, where its test point passes.
void SwordTest(SwordWork& w, const Chr& a) {
    if (w.hit != SWORD_HIT_ARMED) return;
    const int32_t phi = Phi(w.angle[0], a.yaw);
    // SinAt is scaled by 4096 and a quarter turn more gives the cosine, so phi 0 puts the point
    // 288 toward -z and phi 1024 puts it 288 toward +x.
    const int32_t x = a.x + kSwordReach * SinAt(phi) / 4096;
    const int32_t z = a.z - kSwordReach * SinAt(phi + 1024) / 4096;
    if (ChrHitTest(w.actor, w.target, x, z, kSklHitHalf) == 0) return;
    w.hit = SWORD_HIT_DONE;
    SklStrike(CHR_DMG_PHYSICAL, w.actor, w.target, w.skill);
}

void DrawBlade(SwordWork& w, const Chr& a) {
    SceneryHang(&w.blade_prim, kBladeTag, a.x, kHeight, a.z + kShiftZ, &w.blade, 1);
    const int32_t phi = Phi(w.angle[0], a.yaw);
    const int32_t c = SinAt(phi + 1024), s = SinAt(phi);
    PrimFt4& b = w.blade;
    b.color = {255, 255, 255, 255};
    for (int k = 0; k < 4; ++k) {
        const int32_t lx = kBladeCorner[k][0], lz = kBladeCorner[k][1];
        // Turns the corner by phi in the same sense as the test point, so the drawn blade and the
        // hit agree in direction.
        b.p[k] = {(lx * c - lz * s) / 4096, 0, (lx * s + lz * c) / 4096};
        b.uv[k][0] = static_cast<uint8_t>(16 * w.picture + (k & 1) * 16);
        b.uv[k][1] = static_cast<uint8_t>(k < 2 ? 96 : 128);
    }
    const int32_t dz = a.z - g_field_z;
    if (dz > -4096 && dz < 4096) OtAdd(&g_ot, PRIM_FT4_3D, &w.blade_prim.head, kSwordBladeDepth);
}

Vec3 TrailEdge(int32_t angle, int32_t yaw) {
    const int32_t phi = Phi(angle, yaw);
    return {kTrailRadius * SinAt(phi) / 4096, kTrailY, -kTrailRadius * SinAt(phi + 1024) / 4096};
}

// A fan from the actor over the last angles, brighter toward the blade.
void DrawTrail(SwordWork& w, const Chr& a) {
    SceneryHang(&w.trail_prim, kTrailTag, a.x, kHeight, a.z + kShiftZ, w.trail, kSwordTrailQuads);
    for (int i = 0; i < kSwordTrailQuads; ++i) {
        PrimG4& q = w.trail[i];
        const Vec3 newer = TrailEdge(w.angle[i], a.yaw), older = TrailEdge(w.angle[i + 1], a.yaw);
        // Both inner corners meet at the actor, making each quad a triangle of the fan. Swapping
        // the outer two by direction keeps them running toward the smaller sweep angle either way.
        q.p[0] = q.p[1] = {0, kTrailY, 0};
        q.p[2] = w.dir == 0 ? older : newer;
        q.p[3] = w.dir == 0 ? newer : older;
        // Quad 0 fades from 255 to 238 and quad 14 from 17 to 0, so neighbouring quads match at
        // their shared edge.
        auto lo = static_cast<uint8_t>(kTrailAlphaTop - kTrailAlphaStep * i);
        auto hi = static_cast<uint8_t>(lo + kTrailAlphaStep);
        if (w.dir != 0) std::swap(lo, hi);
        if (w.dir != 0 && i == kSwordTrailQuads - 1) lo = hi = 0;
        q.c[0] = q.c[2] = EfctRgbColor(w.colour, lo);
        q.c[1] = q.c[3] = EfctRgbColor(w.colour, hi);
    }
    EfctQueue(&w.trail_prim, PRIM_G4_3D, a.z);
}

} // namespace

void SwordInit(Gtsk* task) {
    auto* w = SklTaskAlloc<SwordWork>(task);
    if (w == nullptr) return;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    // Any nonzero value becomes 1, since dir indexes the two-entry start and end tables.
    w->dir = task->param[1] == 0 ? 0 : 1;
    w->speed = std::max(task->param[11], 1); // a sweep always comes to its end
    w->wind_up = task->param[16];
    w->picture = task->param[17];
    w->colour = task->param[18];
    // The block was cleared, so phase is already SWORD_START and the first SwordMain frame sets up
    // the angles.
    task->fn = SwordMain;
}

void SwordMain(Gtsk* task) {
    SwordWork& w = *TaskWork<SwordWork>(task);
    const Chr& a = chr_game[w.actor];
    SwordStep(task, w);
    SwordTest(w, a);
    if (a.hp == 0) task->flag |= kTaskEndRequest; // a fallen actor's swing stops
    DrawBlade(w, a);
    DrawTrail(w, a);
    // Comes last, so an end asked for by this frame's step or by the actor's fall is seen in the
    // same frame.
    EfctEndIfAsked(task);
}
