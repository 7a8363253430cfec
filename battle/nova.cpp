/*
 * Plays a timed sequence, one state per stage: a ring, a pause, a second ring, a pause, the blast,
 * then the end request. NovaInit copies the parameters into the work block and hands the task to
 * NovaMain, which runs one state per call.
 */
#include "battle/nova.h"

#include "battle/efct_base.h"
#include "battle/efct_spawn.h"
#include "battle/skl_task.h"

namespace {

constexpr int32_t kRingHeight = -20;

// The shock rings: blue, then yellow, neither tumbling.
constexpr int32_t kFirstRing = EfctExpRingValue(0, false, 48, 1024);
constexpr int32_t kSecondRing = EfctExpRingValue(1, false, 32, 1536);

void Ring(const NovaWork& w, int32_t value) {
    const Vec3 at = {w.x, kRingHeight, w.z};
    EfctSpawn(EFCT_SPAWN_EXP_RING, value, &at);
}

} // namespace

void NovaInit(Gtsk* task) {
    auto* w = SklTaskAlloc<NovaWork>(task);
    if (w == nullptr) return;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    w->x = task->param[5];
    w->z = task->param[7];
    task->fn = NovaMain;
}

void NovaMain(Gtsk* task) {
    NovaWork& w = *TaskWork<NovaWork>(task);
    switch (w.state) {
    case NOVA_FIRST_RING:
        Ring(w, kFirstRing);
        w.state = NOVA_SECOND_RING;
        break;
    case NOVA_SECOND_RING:
        // The count rises before the test, so the second ring starts on run 17, sixteen runs after
        // the first, and the blast falls on run 33.
        if (++w.count < kNovaPause) break;
        Ring(w, kSecondRing);
        w.state = NOVA_BLAST;
        w.count = 0;
        break;
    case NOVA_BLAST:
        if (++w.count < kNovaPause) break;
        SklBlast(w.actor, w.skill, w.x, w.z, kNovaRadius);
        w.state = NOVA_DONE;
        w.count = 0;
        break;
    default: task->flag |= kTaskEndRequest; break;
    }
    EfctEndIfAsked(task);
}
