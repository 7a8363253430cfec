#include "battle/enemy.h"

#include "battle/battle_task_tbl.h"
#include "battle/chr_frame.h"
#include "battle/chr_move.h"
#include "battle/chr_order.h"
#include "battle/chr_sprite.h"
#include "battle/efct_spawn.h"
#include "battle/enemy_ai.h"
#include "battle/enemy_loot.h"
#include "engine/rand.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

EnemyWork& Work(Gtsk* task) { return *TaskWork<EnemyWork>(task); }

// An act order ends once its target is gone or dead, whichever side it is
// on; so does one naming no field record.
void DropLostTarget(Chr& c) {
    if (c.tmode != TMODE_UNIT) return;
    const Chr* t = ChrGetUsed(c.id1);
    if (t == nullptr || t->mode == CHR_MODE_DEAD) c.tmode = TMODE_IDLE;
}

// The burst of a death by a hit: fragments and trailing sparks from the
// ground point, and red sparks over the enemy.
void Burst(const Chr& c, int32_t id) {
    const Vec3 at{c.x, c.y, c.z};
    EfctSpawn(EFCT_SPAWN_POINT_EXPLOSION, kEnemyDeathColour, &at);
    Gtsk* line = BattleTaskCreateOnAnchor(TASK_LINE_EXPLOSION);
    if (line != nullptr) {
        line->param[5] = c.x;
        line->param[7] = c.z;
    }
    EfctSpawn(EFCT_SPAWN_BURST, id, nullptr);
}

// Killed by a hit: the burst, the loot, the killer's reward and a cry.
void DieByHit(Gtsk* task, Chr& c, int32_t id) {
    Burst(c, id);
    EnemyDropLoot(c);
    EnemyPayKiller(c);
    ChrFall(c);
    task->fn = EnemyDie;
    const int snd = kEnemySndDeath + static_cast<int>(Rand(kEnemySndDeathCount));
    SndPlay(snd);
}

// An enemy that has stepped onto a blocked cell all the same goes back.
void KeepOffBlocked(Chr& c) {
    if (ChrCellBlocked(c.x, c.z) == 0) return;
    c.x = c.x0;
    c.y = c.y0;
    c.z = c.z0;
}

// The sprite, in the class's own cell size (the dragons are larger).
void Draw(Gtsk* task, Chr& c) {
    EnemyWork& w = Work(task);
    w.counter = (w.counter + 1) & 63;
    c.y = 0;
    const Cls& cls = ClsGet(c.cls);
    ChrSpriteStanding(&w.prim, &w.bill, c, w.counter, cls.sx, cls.sy);
}

} // namespace

void EnemyInit(Gtsk* task) {
    Chr* c = ChrTaskStart(task);
    if (c == nullptr) return;
    c->ai_m = CHR_AI_START;
    c->ai_c = 0;
    task->fn = EnemyMain;
}

void EnemyMain(Gtsk* task) {
    const int32_t id = Work(task).id;
    Chr& c = ChrTaskChr(task);
    c.x0 = c.x;
    c.y0 = c.y;
    c.z0 = c.z;
    EnemyMove(task);
    EnemyAiRun(c, id);
    if (c.mode != CHR_MODE_DEAD && ChrApplyPendingDamage(c) != 0) {
        DieByHit(task, c, id);
        return;
    }
    // A hold or weaken keeps the enemy where it stands whatever its
    // behaviour says; deaths by the slots are quiet.
    switch (ChrRunEffects(c, CHR_HOLD_IN_PLACE)) {
    case CHR_EFFECTS_HP_FALL: task->fn = EnemyDie; return;
    case CHR_EFFECTS_LIFE_ENDS: task->fn = EnemyDie; break;
    default: break;
    }
    KeepOffBlocked(c);
    Draw(task, c);
    ChrTaskEndIfAsked(task);
}

void EnemyDie(Gtsk* task) {
    Chr& c = ChrTaskChr(task);
    if (c.m0 == 0) {
        c.c0 = ChrWrap(int64_t{c.c0} + 1);
        if (c.c0 >= kEnemyDeadFrames) {
            g_enemy_down = 1;
            c.f = 0;
            task->flag |= kTaskEndRequest;
        }
    }
    ChrTaskEndIfAsked(task);
}

void EnemyMove(Gtsk* task) {
    const int32_t id = Work(task).id;
    Chr& c = ChrTaskChr(task);
    DropLostTarget(c);
    c.x0 = c.x;
    c.y0 = c.y;
    c.z0 = c.z;
    if (c.mode == CHR_MODE_ACTIVE) {
        ChrFollowOrder(c, id);
        if (c.cool > 0) --c.cool;
    }
    if (c.mode == CHR_MODE_DEAD) return;
    ChrRegenerateMp(c);
    ChrWallSlide(c);
}
