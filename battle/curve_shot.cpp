/*
 * Moves one shot along a curve worked out anew each frame from where the target is now, and drags
 * a two-strand ribbon behind it. CurveShotMain counts the stage first, then advances the path,
 * feeds the ribbon, tests for a hit and draws. The field stopped links these steps: a hit or the
 * burst sets it, and from then on the path stands still and no second strike can land.
 */
#include "battle/curve_shot.h"

#include <algorithm>

#include "battle/efct_base.h"
#include "battle/skl_burst.h"
#include "battle/skl_stages.h"
#include "battle/skl_task.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/sin_tbl.h"
#include "world/chr.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

namespace {

constexpr int32_t kHeadHalf = 32; // the strands lie this far to either side
constexpr float kTStep = 1.0f / 64;
constexpr int32_t kStripColumn = 128;

// The offset of this frame's point on the curve through the start, the middle
// point and the target's current position.
void CurveShotPath(CurveShotWork& w) {
    const Chr& t = chr_game[w.target];
    const int32_t tx = t.x - w.start_x, tz = t.z - w.start_z;
    w.aim = MathAtan2(tx, tz) & 4095;
    // Angles run 4096 to a turn, so adding 1024 makes the sine a cosine; dividing by 4096 removes
    // the table's scale.
    const int32_t a = w.aim + w.bend;
    const int32_t px = -kCurveShotReach * SinAt(a) / 4096;
    const int32_t pz = -kCurveShotReach * SinAt(a + 1024) / 4096;
    w.ox =
        static_cast<int32_t>(CurveQuad3(w.t, 0.0f, static_cast<float>(px), static_cast<float>(tx)));
    w.oz =
        static_cast<int32_t>(CurveQuad3(w.t, 0.0f, static_cast<float>(pz), static_cast<float>(tz)));
    // Stepped after use, so the first frame sits on the start; 32 steps of 1/64 give exactly 1/2.
    w.t += kTStep;
}

void CurveShotHitTest(CurveShotWork& w) {
    if (w.stopped != 0) return;
    if (ChrHitTest(w.actor, w.target, w.start_x + w.ox, w.start_z + w.oz, kSklHitHalf) == 0) return;
    SklStrike(CHR_DMG_PHYSICAL, w.actor, w.target, w.skill);
    // A hit leaves state and count alone, so the flight's count runs on while the shot hangs here.
    w.stopped = 1;
}

// Each section twice, the strands swapped in the second, so that the ribbon
// shows however it turns.
void CurveShotDraw(CurveShotWork& w) {
    const int32_t u = kStripColumn + 32 * w.colour;
    const Ribbon& r = w.ribbon;
    for (int q = 0; q < w.length; ++q) {
        // Quads 4 and 5 both take section 2, between points 2 and 3.
        const int k = q / 2;
        if (q % 2 == 0)
            RibbonQuad(w.quad[q], k, r.a[k], r.b[k], r.a[k + 1], r.b[k + 1], u);
        else
            RibbonQuad(w.quad[q], k, r.b[k], r.a[k], r.b[k + 1], r.a[k + 1], u);
    }
    RibbonDraw(w.prim, w.quad, w.length, w.start_x, w.start_z);
}

} // namespace

void CurveShotInit(Gtsk* task) {
    if (!ChrIsUnitId(task->param[3])) {
        task->fn = TaskDie;
        return;
    }
    auto* w = SklTaskAlloc<CurveShotWork>(task);
    if (w == nullptr) return;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    // An out-of-range word would pick texels off the strips.
    w->colour = MathClamp(task->param[18], 0, 3);
    w->bend = task->param[19];
    w->start_x = chr_game[w->actor].x;
    w->start_z = chr_game[w->actor].z;
    task->fn = CurveShotMain;
}

void CurveShotMain(Gtsk* task) {
    CurveShotWork& w = *TaskWork<CurveShotWork>(task);
    if (SklStagesCount(task, w.state, w.count, kCurveShotFlight, kCurveShotTail)) {
        w.stopped = 1;
        SklBurst(task, w.start_x + w.ox, w.start_z + w.oz);
    }
    if (w.stopped == 0) CurveShotPath(w);
    RibbonHeads(w.ribbon, w.ox, w.oz, w.aim, kHeadHalf);
    if (w.count % 2 != 0) {
        RibbonShift(w.ribbon, kCurveShotPoints - 1);
        // Grows only along with a shift, so no section reaches a point not yet filled. 15 shifts
        // give all 30 quads.
        w.length = std::min(w.length + 2, kRibbonQuads);
    }
    CurveShotHitTest(w);
    CurveShotDraw(w);
    EfctEndIfAsked(task);
}
