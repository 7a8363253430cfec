/*
 * Keeps a pool of particles whose motion the calling effect supplies. Init fixes the anchor, Run
 * passes particles to the caller's start and move functions, and Draw turns the pool's state into
 * billboards hung at the anchor.
 */
#include "battle/efct_spark.h"

#include "battle/efct_base.h"
#include "engine/math.h"
#include "engine/ot.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/scenery.h"

namespace {

constexpr uint32_t kSparkTag = PrimTagBlend(GFX_BLEND_SRCALPHA, GFX_BLEND_ONE, 21);

} // namespace

namespace spark {

SparkWork* Init(Gtsk* task) {
    auto* w = TaskAllocWork<SparkWork>(task);
    if (w == nullptr) return nullptr;
    *w = SparkWork{};
    const int32_t unit = task->param[2];
    if (unit >= 0 && unit < kChrGameCount) {
        const Chr& c = chr_game[unit];
        w->unit = unit;
        w->x = c.x;
        w->y = c.y;
        w->z = c.z;
    } else {
        w->unit = kChrNone;
        w->x = task->param[5];
        w->y = task->param[6];
        w->z = task->param[7];
    }
    return w;
}

SparkWork* Run(Gtsk* task, void (*move)(SparkParticle&), void (*start)(SparkParticle&)) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return nullptr;
    }
    SparkWork& w = *TaskWork<SparkWork>(task);
    int32_t started = 0;
    for (SparkParticle& s : w.p) {
        // A particle started in this pass first moves on the next frame.
        if (s.state == SPARK_LIVE) {
            move(s);
        } else if (s.state == SPARK_FREE && started < kSparkStartsPerFrame) {
            start(s);
            s.state = SPARK_LIVE;
            ++started;
        }
    }
    // The last frame still returns the work block and can be drawn; the request is acted on at the
    // next call.
    if (++w.frames == kSparkFrames) task->flag |= kTaskEndRequest;
    return &w;
}

void Draw(SparkWork& w, int32_t ty) {
    SceneryHang(&w.prim, kSparkTag, w.x, ty, w.z, w.bill, kSparkCount);
    for (int i = 0; i < kSparkCount; ++i) {
        const SparkParticle& s = w.p[i];
        PrimBill& b = w.bill[i];
        // Age 0 gives 255, age 63 gives 3, and from 64 on the clamp gives 0, which hides a
        // particle that is still live.
        const int32_t alpha = MathClamp(255 - 4 * s.age, 0, 256);
        if (s.state == SPARK_LIVE && alpha > 0) {
            b.color = {220, 100, 100, static_cast<uint8_t>(alpha)};
            b.p = {s.x, s.y, s.z};
        } else {
            // The primitive is hung with all 64 billboards, so those not showing are cleared and
            // parked.
            b.color = {};
            b.p = kEfctOutOfSight;
        }
        b.w = b.h = static_cast<int16_t>(s.size);
        b.u = 112;
        b.v = 0;
        b.uw = b.vh = 16;
    }
}

} // namespace spark
