/*
 * Counts frames through two states, starting rings in the first and dealing the blast in the
 * second, then asks for the task's end. RingBlastInit copies the user's position once, so rings
 * and blast share one centre even if the user walks on. Each ring is a separate task that
 * RingBlastRing creates and fills through its parameters.
 */
#include "battle/ring_blast.h"

#include "battle/battle_task_tbl.h"
#include "battle/efct_base.h"
#include "battle/skl_task.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "world/chr.h"

namespace {

constexpr int32_t kRingHeight = -20;
constexpr int32_t kRingWidth = 16;
constexpr int32_t kLastRingCount = 16;
constexpr int32_t kBlastCount = 12;

// A ring of a random colour started on this count: later rings spread slower.
void RingBlastRing(Gtsk* task, const RingBlastWork& w) {
    // Drawn before the task is created, so the random sequence advances even when no ring can be
    // made.
    const auto colour = static_cast<int32_t>(Rand(4));
    Gtsk* ring = BattleTaskCreate(task, TASK_EFCT_EXP_RING);
    if (ring == nullptr) return;
    ring->param[5] = w.x;
    ring->param[6] = kRingHeight;
    ring->param[7] = w.z;
    ring->param[13] = kRingBlastRadius;
    ring->param[14] = kRingWidth;
    // Counts 4, 10 and 16 give 66, 90 and 114.
    ring->param[16] = 4 * w.count + 50;
    ring->param[18] = colour;
    ring->param[19] = 0; // no tumble
}

} // namespace

void RingBlastInit(Gtsk* task) {
    auto* w = SklTaskAlloc<RingBlastWork>(task);
    if (w == nullptr) return;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    w->x = chr_game[w->actor].x;
    w->z = chr_game[w->actor].z;
    task->fn = RingBlastMain;
}

void RingBlastMain(Gtsk* task) {
    RingBlastWork& w = *TaskWork<RingBlastWork>(task);
    switch (w.state) {
    case RING_BLAST_RINGS:
        ++w.count;
        if (w.count == 4 || w.count == 10 || w.count == kLastRingCount) RingBlastRing(task, w);
        if (w.count == kLastRingCount) {
            w.state = RING_BLAST_WAIT;
            w.count = 0;
        }
        break;
    case RING_BLAST_WAIT:
        // The count was zeroed with the last ring, so the blast comes 12 runs after it.
        if (++w.count == kBlastCount) {
            SklBlast(w.actor, w.skill, w.x, w.z, kRingBlastRadius);
            w.state = RING_BLAST_DONE;
            w.count = 0;
        }
        break;
    default: task->flag |= kTaskEndRequest; break;
    }
    EfctEndIfAsked(task);
}
