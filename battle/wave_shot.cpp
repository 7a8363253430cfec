/*
 * Flies a point along a fixed heading and swings a second point around it, which is the one that
 * hits and leads the ribbon. WaveShotInit takes the heading once from both positions, so the shot
 * does not home. Each frame WaveShotMain counts the state, weaves, feeds the ribbon, moves the
 * base, tests for a hit and draws. Ribbon points are offsets from the base, so the whole ribbon
 * travels with it.
 */
#include "battle/wave_shot.h"

#include <algorithm>

#include "battle/chr_move.h"
#include "battle/efct_base.h"
#include "battle/skl_stages.h"
#include "battle/skl_task.h"
#include "engine/math.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "world/chr.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

namespace {

constexpr int32_t kHeadHalf = 22;    // the strands lie this far to either side
constexpr int32_t kPhaseStep = 128;  // a turn of the weave in 32 frames
constexpr int32_t kBlindFrames = 10; // of a state, in which it cannot hit
constexpr int32_t kStripColumn = 128;

// The radius may overshoot either limit by one step before it turns: 165 + 10 gives 175, and the
// next frame shrinks it. Slightly below 0 it merely flips the offset to the other side.
void WaveShotWeave(WaveShotWork& w) {
    const auto wobble = static_cast<int32_t>(Rand(4));
    if (w.weave_dir == WAVE_SHOT_OUTWARD) {
        w.radius += 8 + wobble;
        if (w.radius > kWaveShotRadiusMax) w.weave_dir = WAVE_SHOT_INWARD;
    } else {
        w.radius -= 8 + wobble;
        if (w.radius < 0) w.weave_dir = WAVE_SHOT_OUTWARD;
    }
    w.phase += kPhaseStep;
    w.ox = w.radius * SinAt(w.phase) / 4096;
    w.oz = w.radius * SinAt(w.phase + 1024) / 4096;
}

void WaveShotHitTest(WaveShotWork& w) {
    // The count restarts with the fade, so a shot that missed can still hit later in its fade,
    // which then starts over. Once stopped is set it never strikes again.
    if (w.stopped != 0 || w.count <= kBlindFrames) return;
    if (ChrHitTest(w.actor, w.target, w.base_x + w.ox, w.base_z + w.oz, kWaveShotHitHalf) == 0)
        return;
    SklStrike(CHR_DMG_PHYSICAL, w.actor, w.target, w.skill);
    w.state = WAVE_SHOT_FADE;
    w.count = 0;
    w.stopped = 1;
}

void WaveShotDraw(WaveShotWork& w) {
    // Each colour has two neighbouring strips, one per shade: colour 3 with shade 1 gives 128 + 16
    // * 7 = 240.
    const int32_t u = kStripColumn + 16 * (2 * w.colour + w.shade);
    const Ribbon& r = w.ribbon;
    for (int k = 0; k < w.length; ++k)
        RibbonQuad(w.quad[k], k, r.a[k], r.b[k], r.a[k + 1], r.b[k + 1], u);
    RibbonDraw(w.prim, w.quad, w.length, w.base_x, w.base_z);
}

} // namespace

void WaveShotInit(Gtsk* task) {
    // Checked before the id is used as an index into chr_game below.
    if (!ChrIsUnitId(task->param[3])) {
        task->fn = TaskDie;
        return;
    }
    auto* w = SklTaskAlloc<WaveShotWork>(task);
    if (w == nullptr) return;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    w->step = task->param[11];
    // Out-of-range words would pick texels off the strips.
    w->colour = MathClamp(task->param[18], 0, 4);
    w->shade = MathClamp(task->param[19], 0, 2);
    const Chr& a = chr_game[w->actor];
    const Chr& t = chr_game[w->target];
    w->aim = MathAtan2(t.x - a.x, t.z - a.z);
    w->phase = static_cast<int32_t>(Rand(4096));
    w->base_x = a.x;
    w->base_z = a.z;
    task->fn = WaveShotMain;
}

void WaveShotMain(Gtsk* task) {
    WaveShotWork& w = *TaskWork<WaveShotWork>(task);
    SklStagesCount(task, w.state, w.count, kWaveShotFlight, kWaveShotFade);
    if (w.stopped == 0) WaveShotWeave(w);
    RibbonHeads(w.ribbon, w.ox, w.oz, w.aim, kHeadHalf);
    // Only odd counts lengthen the ribbon, so it needs about 60 frames to reach its 30 sections.
    if (w.count % 2 != 0) {
        RibbonShift(w.ribbon, kRibbonPoints - 1);
        w.length = std::min(w.length + 1, kRibbonQuads);
    }
    ChrStepPoint(w.base_x, w.base_z, w.step, w.aim);
    WaveShotHitTest(w);
    WaveShotDraw(w);
    EfctEndIfAsked(task);
}
