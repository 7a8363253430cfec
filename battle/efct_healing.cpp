/*
 * Surrounds a unit with sparkles that drift inward on a turning ring. Each frame moves the live
 * sparkles, starts a new one on odd counts, turns the ring and then draws it at the unit's current
 * position. Sparkles are kept relative to the unit, so they follow it when it moves. A slot is
 * used once, the last at count 63, which leaves the later frames for the fading.
 */
#include "battle/efct_healing.h"

#include <array>

#include "battle/efct_base.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "world/chr.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(21);
constexpr uint16_t kLife = 192;
constexpr int32_t kFadeInAges = 32;
constexpr int32_t kRiseSpeed = -2048; // the fastest a sparkle rises
constexpr int32_t kTopSpinSpeed = 64;

constexpr std::array<Rgba, 4> healing_color_tbl = {{
    {240, 128, 128, 0},
    {128, 240, 128, 0},
    {128, 128, 240, 0},
    {240, 240, 128, 0},
}};

void SparkleMove(Sparkle& s) {
    if (s.age < kFadeInAges) {
        s.alpha = 8 * s.age;
    } else {
        // Takes over from 248 at age 31 with 255 at age 32 and reaches -1 at age 160, so a sparkle
        // fades out before kLife is met.
        s.alpha = 319 - 2 * s.age;
        if (s.alpha <= 0) { // faded out
            s.state = SPARKLE_SPENT;
            return;
        }
    }
    ++s.size;
    // A distance of 512 units, held as 131072, becomes 129024, or 504 units, in one frame.
    s.x = s.x * 252 / 256; // closing in on the unit
    s.z = s.z * 252 / 256;
    s.y += s.vy;
    if (s.vy > kRiseSpeed) s.vy -= 64;
    if (++s.age > kLife) s.state = SPARKLE_SPENT;
}

void SparkleStart(Sparkle& s) {
    s.state = SPARKLE_LIVE;
    s.age = 0;
    s.alpha = 0;
    s.size = 80;
    const auto d = static_cast<int32_t>(Rand(4096));
    const int32_t rho = 512 + static_cast<int32_t>(RandAvg2(42));
    s.x = SinAt(d) * (256 * rho) / 4096;
    s.z = SinAt(d + 1024) * (256 * rho) / 4096;
    const auto high = static_cast<int32_t>(RandAvg2(32));
    s.y = -256 * (176 + high);
    // Positive is downward: 8 units a frame at first, a quarter unit less each frame. The sparkle
    // sinks 132 units over 32 moves before it rises, so one started at height 176 turns at 44.
    s.vy = 2048;
}

void HealingStep(EfctHealingWork& w) {
    for (Sparkle& s : w.sparkle)
        if (s.state == SPARKLE_LIVE) SparkleMove(s);
    if ((w.count & 1) != 0) {
        for (Sparkle& s : w.sparkle) {
            if (s.state != SPARKLE_FREE) continue;
            SparkleStart(s);
            break;
        }
    }
    // The speed climbs from 0 to 64, where a full turn takes 64 frames.
    w.spin = (w.spin + w.spin_speed) & 4095;
    if (w.spin_speed < kTopSpinSpeed) ++w.spin_speed;
}

void HealingDraw(EfctHealingWork& w) {
    SceneryHang(&w.prim, kTag, w.cx, 0, w.cz, w.bill, kSparkleCount);
    w.prim.coord.ry = w.spin;
    // No channel in the table is below 128, so the flicker's dips of up to 16 cannot wrap the
    // byte.
    const Rgba base = HealingColor(w.color);
    for (int i = 0; i < kSparkleCount; ++i) {
        const Sparkle& s = w.sparkle[i];
        PrimBill& b = w.bill[i];
        if (s.state == SPARKLE_LIVE) {
            // A flicker: the colour dips on odd ages, green on a four-frame beat.
            b.color = {static_cast<uint8_t>(base.r - 16 * (s.age & 1)),
                       static_cast<uint8_t>(base.g - 4 * (s.age & 3)),
                       static_cast<uint8_t>(base.b - 8 * (s.age & 1)),
                       static_cast<uint8_t>(s.alpha)};
            b.p = {s.x / 256, s.y / 256, s.z / 256};
        } else {
            b.color = {};
            b.p = kEfctOutOfSight;
        }
        b.w = b.h = static_cast<int16_t>(s.size);
        b.u = 0;
        b.v = 96;
        b.uw = b.vh = 16;
    }
    EfctQueue(&w.prim, PRIM_BILL_3D, w.cz);
}

} // namespace

Rgba HealingColor(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(healing_color_tbl.size())) index = 0;
    return healing_color_tbl[static_cast<size_t>(index)];
}

void EfctHealingInit(Gtsk* task) {
    const int32_t unit = task->param[3];
    // Tested before any work is allocated, since the main function indexes chr_game with this id
    // each frame without testing it again.
    if (unit < 0 || unit >= kChrGameCount) {
        task->fn = TaskDie;
        return;
    }
    auto* w = TaskAllocWork<EfctHealingWork>(task);
    if (w == nullptr) return;
    *w = EfctHealingWork{};
    w->unit = unit;
    w->color = task->param[18];
    task->fn = EfctHealingMain;
}

void EfctHealingMain(Gtsk* task) {
    EfctHealingWork& w = *TaskWork<EfctHealingWork>(task);
    if (++w.count == kEfctHealingFrames) task->flag |= kTaskEndRequest;
    HealingStep(w);
    w.cx = chr_game[w.unit].x;
    w.cz = chr_game[w.unit].z;
    HealingDraw(w);
    EfctEndIfAsked(task);
}
