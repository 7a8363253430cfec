/*
 * Runs a blow as a three-phase task: it starts the after-image task, waits, then tests the target
 * and strikes at most once, and asks to end a frame later. Side, life and reach are judged at the
 * moment of the blow, not at the start.
 */
#include "battle/attack.h"

#include "battle/battle_task_tbl.h"
#include "battle/skl_task.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

namespace {

// Whether the blow lands: the target a living unit of another side, 1..1024
// from the attacker.
bool Lands(const AttackWork& w) {
    const Chr* t = ChrGetUsed(w.target);
    const Chr& a = chr_game[w.actor];
    return t != nullptr && t->hp != 0 && t->team != a.team &&
           ChrInReach(*t, a.x, a.z, kAttackReach);
}

} // namespace

void AttackInit(Gtsk* task) {
    auto* w = SklTaskAlloc<AttackWork>(task);
    if (w == nullptr) return;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    task->fn = AttackMain;
}

void AttackMain(Gtsk* task) {
    AttackWork& w = *TaskWork<AttackWork>(task);
    switch (w.phase) {
    case ATTACK_RUSH:
        // A failed creation costs only the picture; the blow still comes.
        if (Gtsk* rush = BattleTaskCreateOnAnchor(TASK_EFCT_ATTACK)) {
            rush->param[2] = w.actor;
            rush->param[3] = w.target;
        }
        w.phase = ATTACK_WIND_UP;
        w.count = 0;
        break;
    case ATTACK_WIND_UP:
        if (++w.count < kAttackWindUp) break;
        if (Lands(w)) SklStrike(CHR_DMG_PHYSICAL, w.actor, w.target, w.skill);
        w.phase = ATTACK_DONE;
        w.count = 0;
        break;
    default: task->flag |= kTaskEndRequest; break;
    }
    // Stands after the switch, so a blow due in the same frame as an outside end request is still
    // struck.
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}
