#include "battle/resrection.h"

#include <array>

#include "battle/efct_spawn.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "world/chr.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(21);
constexpr uint16_t kSparkleLife = 63;
constexpr int32_t kSparkleSize = 96;
constexpr int32_t kSparkleHeight = -32 * 256; // where a sparkle starts, 1/256 units
constexpr int32_t kSparkleRise = -16 * 256;   // 16 units a frame
constexpr int32_t kRingHeight = -384;

// One shock ring of the spell: the spell frame it starts on and what it looks like.
struct RingBurst {
    int32_t frame;
    int32_t color;
    int32_t tumble; // 1: the ring turns as it spreads
    int32_t frames; // to its largest radius
    int32_t radius;
};

constexpr std::array<RingBurst, 7> ring_burst_tbl = {{
    {56, 0, 1, 32, 512},
    {56, 1, 1, 32, 512},
    {56, 3, 1, 32, 512},
    {64, 0, 1, 48, 768},
    {64, 1, 1, 48, 768},
    {64, 3, 1, 48, 768},
    {70, 2, 0, 64, 1024},
}};

// The spawner's word of a shock ring.
constexpr int32_t RingWord(const RingBurst& r) {
    return r.color | r.tumble << 4 | r.frames << 8 | (r.radius / 32) << 16;
}

void SpawnRings(const ResrectionWork& w) {
    const Vec3 at = {w.x, kRingHeight, w.z};
    for (const RingBurst& r : ring_burst_tbl)
        if (r.frame == w.count) EfctSpawn(EFCT_SPAWN_EXP_RING, RingWord(r), &at);
}

// Gives the fallen target its sign to rise, unless it was raised, healed or
// freed meanwhile, or has changed sides.
void Revive(const ResrectionWork& w) {
    Chr* t = ChrGetUsed(w.target);
    if (t != nullptr && t->team == chr_game[w.caster].team && t->hp == 0) t->hp = kResrectionHp;
}

void ResrectionStep(Gtsk* task, ResrectionWork& w) {
    ++w.count;
    if (w.phase == RESRECTION_SPARK) {
        SpawnRings(w);
        if (w.count == kResrectionSparkFrames) {
            w.phase = RESRECTION_WAIT;
            w.count = 0;
        }
    } else if (w.count == kResrectionWaitFrames) {
        Revive(w);
        task->flag |= kTaskEndRequest;
    }
}

// Sparkles spiral outward as they rise and fade.
void SparkleMove(Sparkle& s) {
    s.alpha = 3 * (64 - s.age);
    ++s.size;
    s.x = s.x * 260 / 256;
    s.z = s.z * 260 / 256;
    s.y += s.vy;
    if (++s.age >= kSparkleLife) s.state = SPARKLE_FREE;
}

void SparkleStart(Sparkle& s) {
    s.state = SPARKLE_LIVE;
    s.age = 0;
    s.alpha = 0;
    s.size = kSparkleSize;
    const auto a = static_cast<int32_t>(Rand(4096));
    const int32_t r = (static_cast<int32_t>(RandAvg2(32)) + 128) * 256;
    s.x = r * SinAt(a) / 4096;
    s.z = r * SinAt(a + 1024) / 4096;
    s.y = kSparkleHeight;
    s.vy = kSparkleRise;
}

void SparklesStep(ResrectionWork& w) {
    for (Sparkle& s : w.sparkle)
        if (s.state == SPARKLE_LIVE) SparkleMove(s);
    if (w.phase != RESRECTION_SPARK) return;
    for (Sparkle& s : w.sparkle) {
        if (s.state != SPARKLE_FREE) continue;
        SparkleStart(s);
        break;
    }
}

void ResrectionDraw(ResrectionWork& w) {
    SceneryHang(&w.prim, kTag, w.x, 0, w.z, w.bill, kResrectionSparkles);
    for (int i = 0; i < kResrectionSparkles; ++i) {
        const Sparkle& s = w.sparkle[i];
        PrimBill& b = w.bill[i];
        b.w = b.h = static_cast<int16_t>(s.size);
        if (s.state == SPARKLE_LIVE) {
            // A flicker: red and blue dip on odd ages, green on a four-frame beat.
            b.color = {static_cast<uint8_t>(255 - 31 * (s.age & 1)),
                       static_cast<uint8_t>(255 - 8 * (s.age & 3)),
                       static_cast<uint8_t>(255 - 24 * (s.age & 1)), static_cast<uint8_t>(s.alpha)};
            b.p = {s.x / 256, s.y / 256, s.z / 256};
            b.u = 32;
            b.v = 64;
            b.uw = b.vh = 31;
        } else {
            b.color = {};
            b.p = kEfctOutOfSight;
            b.u = 0;
            b.v = 96;
            b.uw = b.vh = 16;
        }
    }
    EfctQueue(&w.prim, PRIM_BILL_3D, w.z);
}

} // namespace

void ResrectionInit(Gtsk* task) {
    const int32_t caster = task->param[2];
    const int32_t target = task->param[3];
    if (!ChrIsUnitId(caster) || !ChrIsUnitId(target)) {
        task->fn = TaskDie;
        return;
    }
    auto* w = TaskAllocWork<ResrectionWork>(task);
    if (w == nullptr) return;
    *w = ResrectionWork{};
    w->caster = caster;
    w->target = target;
    // The sparkles stay where the target lay, even if it is moved.
    const Chr& t = chr_game[target];
    w->x = t.x;
    w->y = t.y;
    w->z = t.z;
    task->fn = ResrectionMain;
}

void ResrectionMain(Gtsk* task) {
    ResrectionWork& w = *TaskWork<ResrectionWork>(task);
    ResrectionStep(task, w);
    SparklesStep(w);
    ResrectionDraw(w);
    EfctEndIfAsked(task);
}
