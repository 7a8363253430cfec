#include "battle/efct_barrior.h"

#include <array>

#include "battle/spell_slot.h"
#include "engine/math.h"
#include "engine/ot.h"
#include "engine/sin_tbl.h"
#include "engine/task.h"
#include "engine/vec.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/scenery.h"

namespace {

constexpr uint32_t kTag = PrimTagBlend(GFX_BLEND_SRCALPHA, GFX_BLEND_ONE, 21);
constexpr int32_t kDepthBase = 255;
constexpr int32_t kShiftZ = 64;       // the dome stands a little toward +z of the unit
constexpr int32_t kRingTop = 1024;    // the first ring's upper latitude angle
constexpr int32_t kRingStep = 256;    // latitude angle per ring
constexpr int32_t kSegmentStep = 409; // longitude angle per segment
constexpr int32_t kHalfTurn = 2048;   // rotation per variant
constexpr int32_t kScrollPhase = 4;   // scroll start per variant
constexpr int32_t kPulsePhase = 64;   // pulse start per variant
constexpr int32_t kStripeV = 144;     // the stripes' first texel row on the glow page
constexpr int32_t kStripeHeight = 16; // texel rows per ring
constexpr uint8_t kStripeWidth = 32;

struct Tint {
    int32_t r, g, b;
};
// Red, green, blue and yellow by variant; grey for any other.
constexpr std::array<Tint, 4> tint_tbl = {{
    {255, 128, 128},
    {128, 255, 128},
    {128, 128, 255},
    {255, 255, 128},
}};
constexpr Tint kOtherTint = {128, 128, 128};

// A point on the dome at latitude angle a (1024 the top, 2048 the ground)
// and longitude l.
Vec3 DomePoint(int32_t a, int32_t l) {
    const int32_t r = kBarriorRadius * SinAt(a - kRingTop) / 4096;
    const int32_t h = -kBarriorRadius * SinAt(a) / 4096;
    return {r * SinAt(l + 1024) / 4096, h, r * SinAt(l) / 4096};
}

// Light from straight above: full tint on top, half at the ground.
Rgba Lit(const Tint& tint, const Vec3& corner) {
    Vec3 light{0, -4096, 0};
    VecNormalize(light);
    Vec3 n = corner;
    VecNormalize(n);
    const int32_t k = MathClamp(VecDot(light, n) / 2 + 2048, 0, 4096);
    const auto channel = [k](int32_t c) {
        return static_cast<uint8_t>(MathClamp(c * k / 4096, 0, 256));
    };
    return {channel(tint.r), channel(tint.g), channel(tint.b), 255};
}

void BuildDome(EfctBarriorWork& w) {
    const Tint& tint = w.variant >= 0 && w.variant < static_cast<int32_t>(tint_tbl.size())
                           ? tint_tbl[static_cast<size_t>(w.variant)]
                           : kOtherTint;
    for (int ring = 0; ring < kBarriorRings; ++ring) {
        const int32_t a = kRingTop + kRingStep * ring;
        for (int j = 0; j < kBarriorSegments; ++j) {
            PrimGt4& q = w.quad[ring * kBarriorSegments + j];
            const int32_t l0 = kSegmentStep * j, l1 = kSegmentStep * (j + 1);
            q.p[0] = DomePoint(a, l0);
            q.p[1] = DomePoint(a, l1);
            q.p[2] = DomePoint(a + kRingStep, l0);
            q.p[3] = DomePoint(a + kRingStep, l1);
            for (int k = 0; k < 4; ++k) q.c[k] = Lit(tint, q.p[k]);
        }
    }
}

// 126 up to 252 and back over 128 frames.
uint8_t PulseAlpha(int32_t pulse) {
    return static_cast<uint8_t>(pulse < 64 ? 2 * pulse + 126 : 2 * (190 - pulse));
}

// Every other ring's stripes run half a picture behind.
void ScrollStripes(EfctBarriorWork& w, uint8_t alpha) {
    for (int ring = 0; ring < kBarriorRings; ++ring) {
        const int32_t v = (w.scroll - kStripeHeight * (ring & 1)) & 31;
        const auto top = static_cast<uint8_t>(v + kStripeV);
        const auto bottom = static_cast<uint8_t>(v + kStripeV + kStripeHeight);
        for (int j = 0; j < kBarriorSegments; ++j) {
            PrimGt4& q = w.quad[ring * kBarriorSegments + j];
            q.uv[0][0] = 0;
            q.uv[0][1] = top;
            q.uv[1][0] = kStripeWidth;
            q.uv[1][1] = top;
            q.uv[2][0] = 0;
            q.uv[2][1] = bottom;
            q.uv[3][0] = kStripeWidth;
            q.uv[3][1] = bottom;
            for (Rgba& c : q.c) c.a = alpha;
        }
    }
}

bool IsBarrier(int32_t kind) { return kind == EFCT_BARRIER; }

} // namespace

void EfctBarriorInit(Gtsk* task) {
    auto* w = TaskAllocWork<EfctBarriorWork>(task);
    if (w == nullptr) return;
    *w = EfctBarriorWork{};
    w->variant = task->param[18];
    w->unit = task->param[2];
    w->slot = task->param[19];
    w->rot = ChrWrap(int64_t{w->variant} * kHalfTurn);
    w->scroll = ChrWrap(int64_t{w->variant} * kScrollPhase);
    w->pulse = MathClamp(ChrWrap(int64_t{w->variant} * kPulsePhase), 0, 256);
    BuildDome(*w);
    const bool valid = ChrIsUnitId(w->unit) && w->slot >= 0 && w->slot < kChrEfctSlots;
    task->fn = valid ? EfctBarriorMain : TaskDie;
}

void EfctBarriorMain(Gtsk* task) {
    EfctBarriorWork& w = *TaskWork<EfctBarriorWork>(task);
    const Chr& u = chr_game[w.unit];
    w.pos = {u.x, u.y, u.z};
    const bool shown = SpellSlotShown(u, w.slot);
    if (SpellSlotGone(u, w.slot, IsBarrier)) task->flag |= kTaskEndRequest;
    w.scroll = (w.scroll + 1) & 31;
    w.pulse = (w.pulse + 1) & 127;
    ScrollStripes(w, PulseAlpha(w.pulse));

    SceneryHang(&w.prim, kTag, u.x, 0, ChrWrap(int64_t{u.z} + kShiftZ), w.quad, kBarriorQuads);
    w.prim.coord.ry = w.rot;
    if (shown) SceneryQueue(&w.prim.head, PRIM_GT4_3D, kDepthBase, u.z);

    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}
