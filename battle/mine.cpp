#include "battle/mine.h"

#include "battle/chr_move.h"
#include "battle/efct_base.h"
#include "battle/skl_burst.h"
#include "battle/skl_hit.h"
#include "battle/skl_task.h"
#include "world/chr.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

namespace {

// Lying on the ground as standing billboards do.
constexpr SceneryPicture kPicture = {256, 256, 32, 32, 32, 32};

// The first foe of the user with hit points on the mine, or kChrNone.
int32_t MineFindFoe(const MineWork& w) {
    for (int32_t id = 0; id < kChrGameCount; ++id)
        if (ChrHitTest(w.actor, id, w.x, w.z, kMineTrigger) != 0) return id;
    return kChrNone;
}

void MineStep(Gtsk* task, MineWork& w) {
    switch (w.state) {
    case MINE_START: {
        const Chr& a = chr_game[w.actor];
        w.x = a.x;
        w.z = a.z;
        w.heading = a.yaw;
        w.state = MINE_SLIDE;
        w.count = 0;
        break;
    }
    case MINE_SLIDE:
        ChrStepPoint(w.x, w.z, w.step, w.heading);
        if (++w.count % 2 == 0) --w.step;
        // A step word of 0 or less lies down at once rather than sliding back.
        if (w.step <= 0) {
            w.state = MINE_LIE;
            w.count = 0;
        }
        break;
    default: {
        const int32_t foe = MineFindFoe(w);
        if (foe != kChrNone) {
            SklHit(CHR_DMG_PHYSICAL, w.actor, foe, w.skill);
            SklBurst(task, w.x, w.z);
            task->flag |= kTaskEndRequest;
        }
        if (++w.count == kMineLieFrames) task->flag |= kTaskEndRequest;
        break;
    }
    }
}

} // namespace

void MineInit(Gtsk* task) {
    auto* w = SklTaskAlloc<MineWork>(task);
    if (w == nullptr) return;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    w->step = task->param[11];
    task->fn = MineMain;
}

void MineMain(Gtsk* task) {
    MineWork& w = *TaskWork<MineWork>(task);
    MineStep(task, w);
    SceneryBillboard(&w.prim, &w.bill, PrimTagOpaque(20), w.x, 0, w.z, kPicture);
    EfctEndIfAsked(task);
}
