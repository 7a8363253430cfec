/*
 * Rains droplets over a fixed spot and heals the player's units near it. HealSpringInit copies the
 * centre from the task's words once; HealSpringMain then counts the stage, moves the drops, heals
 * on every eighth count and draws. The stage is counted first because both the refilling of drops
 * and the healing read it in the same frame.
 */
#include "battle/heal_spring.h"

#include <algorithm>

#include "battle/efct_base.h"
#include "battle/skl_stages.h"
#include "engine/rand.h"
#include "world/chr.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(0);
constexpr int kStartsPerFrame = 2;
constexpr int32_t kFall = 10; // world units a frame
constexpr uint16_t kDropLife = 48;
constexpr int32_t kSpread = 384;
constexpr int32_t kStreak = 85; // the streak's length above its drop
constexpr Rgba kHeadColor = {64, 64, 192, 255};
constexpr Rgba kTailColor = {48, 48, 128, 255};
// The rain is drawn 128 further along z than its centre.
constexpr int32_t kHangAlongZ = 128;

void DropStart(HealDrop& d) {
    d.state = HEAL_DROP_FALLING;
    d.age = 0;
    d.x = RandSignedAvg2(kSpread);
    const auto above = static_cast<int32_t>(Rand(128));
    d.y = -(512 + above);
    d.z = RandSignedAvg2(kSpread);
}

// A drop that starts at -512 has fallen 480 after 48 frames, so its age ends it at -32, above the
// ground.
void DropFall(HealDrop& d) {
    d.y += kFall;
    if (d.y >= 0) d.state = HEAL_DROP_FREE;
    if (++d.age == kDropLife) d.state = HEAL_DROP_FREE;
}

void HealSpringDrops(HealSpringWork& w) {
    int started = 0;
    for (HealDrop& d : w.drop) {
        if (d.state != HEAL_DROP_FREE) {
            DropFall(d);
        } else if (w.state == HEAL_SPRING_RAIN && started < kStartsPerFrame) {
            // Two starts a frame fill the 64 slots in 32 frames; the next start then waits for a
            // drop to finish its 48 frames. A drop does not fall in the frame it starts.
            DropStart(d);
            ++started;
        }
    }
}

bool Within(int32_t a, int32_t b) {
    // Widened so that far-apart coordinates cannot overflow; a distance of 511 is inside and 512
    // is outside.
    const int64_t d = int64_t{a} - b;
    return d > -kHealSpringHalf && d < kHealSpringHalf;
}

void HealSpringHeal(const HealSpringWork& w) {
    for (Chr& u : chr_game) {
        if (u.f == 0 || u.team != TEAM_PLAYER || u.hp == 0) continue;
        // A unit already at or above its maximum is passed over, so the min below never lowers
        // anyone's hit points.
        if (!Within(u.x, w.x) || !Within(u.z, w.z) || u.hp >= u.max_hp) continue;
        u.hp = static_cast<int32_t>(std::min(int64_t{u.hp} + kHealSpringGain, int64_t{u.max_hp}));
    }
}

void HealSpringDraw(HealSpringWork& w) {
    SceneryHang(&w.prim, kTag, w.x, 0, w.z + kHangAlongZ, w.streak, kHealSpringDrops);
    for (int i = 0; i < kHealSpringDrops; ++i) {
        const HealDrop& d = w.drop[i];
        PrimLn& s = w.streak[i];
        if (d.state == HEAL_DROP_FREE) {
            s = PrimLn{};
            continue;
        }
        s.c0 = kHeadColor;
        s.c1 = kTailColor;
        s.p0 = {d.x, d.y, d.z};
        s.p1 = {d.x, d.y - kStreak, d.z};
    }
    EfctQueue(&w.prim, PRIM_LN_3D, w.z);
}

} // namespace

void HealSpringInit(Gtsk* task) {
    auto* w = TaskAllocWork<HealSpringWork>(task);
    if (w == nullptr) return;
    *w = HealSpringWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = HealSpringMain;
}

void HealSpringMain(Gtsk* task) {
    HealSpringWork& w = *TaskWork<HealSpringWork>(task);
    SklStagesCount(task, w.state, w.count, kHealSpringRain, kHealSpringTail);
    HealSpringDrops(w);
    if (w.count % kHealSpringPeriod == 0) HealSpringHeal(w);
    HealSpringDraw(w);
    EfctEndIfAsked(task);
}
