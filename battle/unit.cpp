#include "battle/unit.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "battle/battle_task_tbl.h"
#include "battle/chr_frame.h"
#include "battle/chr_move.h"
#include "battle/chr_order.h"
#include "battle/chr_sprite.h"
#include "battle/efct_spawn.h"
#include "battle/unit_summon.h"
#include "engine/rand.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/time.h"

namespace {

constexpr int32_t kAppearStep = 6;  // world units per frame of the walk in
constexpr int32_t kPushReach = 128; // characters this near are pushed apart
constexpr int32_t kPushSelf = 7;    // the unit steps this far to its side
constexpr int32_t kPushOther = 8;   // and the other this far to the other side
constexpr int kPushesPerPair = 4;   // a pair stuck on a wall is pushed no more often
constexpr int32_t kQuarterTurn = 1024;
constexpr int16_t kCellW = 24; // texels of a unit's sprite cell
constexpr int16_t kCellH = 32;
constexpr int32_t kDashStep = 8;         // world units per frame of the forced run
constexpr int32_t kDashFlashFrames = 64; // a flash every this many frames of the run

enum UnitAppearStep : int32_t {
    APPEAR_START = 0, // the spark column
    APPEAR_STAND = 1,
    APPEAR_WALK = 2,
};

Chr& UnitChr(const UnitWork& w) { return chr_game[w.id]; }

void Fall(Gtsk* task, Chr& c) {
    ChrFall(c);
    task->fn = UnitDead;
}

// An act order on an enemy ends once that enemy is gone or fallen; one on a
// fallen unit of our own side stands, so that a healer walks on to it. An
// order naming no record at all ends as well.
void DropLostTarget(Chr& c) {
    if (c.tmode != TMODE_UNIT) return;
    if (!ChrIsUnitId(c.id1)) {
        c.tmode = TMODE_IDLE;
        return;
    }
    const Chr& t = chr_game[c.id1];
    if (t.team == TEAM_ENEMY && (t.f == 0 || t.mode == CHR_MODE_DEAD)) c.tmode = TMODE_IDLE;
}

// The spark column, a stand, then a short walk in a random direction, after
// which the unit is active and faces angle 0.
void Appear(Chr& c, int32_t id) {
    switch (c.m0) {
    case APPEAR_START:
        EfctSpawn(EFCT_SPAWN_COLUMN, id, nullptr);
        c.m0 = APPEAR_STAND;
        c.c0 = 0;
        return;
    case APPEAR_STAND:
        if (++c.c0 <= kUnitAppearFrames) return;
        c.yaw = static_cast<int32_t>(Rand(4096));
        c.m0 = APPEAR_WALK;
        c.c0 = 0;
        return;
    case APPEAR_WALK:
        ChrStep(c, kAppearStep, c.yaw);
        if (++c.c0 <= kUnitAppearFrames) return;
        c.x1 = c.x;
        c.z1 = c.z;
        c.tmode = TMODE_IDLE;
        c.yaw = 0;
        c.mode = CHR_MODE_ACTIVE;
        c.c0 = 0;
        c.m0 = 0;
        return;
    default: return;
    }
}

void Act(Chr& c, int32_t id) {
    ChrFollowOrder(c, id);
    if (c.cool > 0) --c.cool;
    ChrRegenerateMp(c);
}

// Within kPushReach but not on the same spot; the axis test spares the root
// of the far ones.
bool Overlaps(const Chr& c, const Chr& p) {
    const int64_t dx = int64_t{p.x} - c.x;
    const int64_t dz = int64_t{p.z} - c.z;
    if (dx < -kPushReach || dx > kPushReach || dz < -kPushReach || dz > kPushReach) return false;
    const int32_t d = ChrDistanceTo(c, p.x, p.z);
    return d > 0 && d <= kPushReach;
}

// Characters standing on one another move apart sideways across the unit's
// facing; a pair that a wall keeps together is pushed again, four times at most.
void PushApart(Chr& c, int32_t id) {
    for (int32_t i = 0; i < kChrGameCount; ++i) {
        Chr& p = chr_game[i];
        if (p.f == 0 || i == id) continue;
        for (int pushes = 1; Overlaps(c, p); ++pushes) {
            const bool self_blocked =
                ChrPushStep(c, kPushSelf, ChrWrap(int64_t{c.yaw} + kQuarterTurn)) != 0;
            const bool other_blocked =
                ChrPushStep(p, kPushOther, ChrWrap(int64_t{c.yaw} - kQuarterTurn)) != 0;
            if ((!self_blocked && !other_blocked) || pushes == kPushesPerPair) break;
        }
    }
}

// A hit far from the camera is heard, so that a unit attacked off screen is
// noticed. A unit that falls by a hit loses half its experience; whether it fell.
bool TakeDamage(Gtsk* task, Chr& c) {
    if (c.dmg == 0) return false;
    if (std::abs(int64_t{g_field_z} - c.z) > kUnitFarHitDistance) SndPlay(kUnitSndFarHit);
    if (ChrApplyPendingDamage(c) == 0) return false;
    c.exp /= 2;
    Fall(task, c);
    return true;
}

// UnitDead's sub-states.
enum UnitDeadStep : int32_t {
    DEAD_LYING = 0,
    DEAD_RISING = 1, // raised: active again on the next frame
};

bool FirstFrameOfTheHour() { return g_minute == 0 && g_second == 0; }

// A fallen summon leaves the field in a spark column.
void Vanish(Gtsk* task, Chr& c, int32_t id) {
    EfctSpawn(EFCT_SPAWN_COLUMN, id, nullptr);
    c.f = 0;
    task->flag |= kTaskEndRequest;
}

// Up again where it fell, facing as before, with no order, no pending hit
// and every effect gone.
void Rise(Gtsk* task, Chr& c) {
    c.x1 = c.x;
    c.z1 = c.z;
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = TMODE_WALK;
    c.c0 = 0;
    c.m0 = 0;
    c.dmg = 0;
    std::fill(std::begin(c.efct_kind), std::end(c.efct_kind), 0);
    task->fn = UnitMain;
}

// The forced run is over: the unit stands where it ran to, and what hit it
// on the way is dropped.
void EndDash(Gtsk* task, Chr& c) {
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = TMODE_WALK;
    c.x1 = c.x;
    c.z1 = c.z;
    c.c0 = 0;
    c.m0 = 0;
    c.dmg = 0;
    task->fn = UnitMain;
}

// A flash on the running unit, behind its task and owned by it.
void DashFlash(Gtsk* task, const Chr& c) {
    Gtsk* flash = BattleTaskCreate(task, TASK_EFCT_FLASH);
    if (flash == nullptr) return;
    flash->param[5] = c.x;
    flash->param[6] = c.y;
    flash->param[7] = c.z;
}

} // namespace

void UnitInit(Gtsk* task) {
    Chr* chr = ChrTaskStart(task);
    if (chr == nullptr) return;
    Chr& c = *chr;
    if (c.sou_id < kChrSouCount) {
        c.x = g_start_x;
        c.y = 0;
        c.z = g_start_z;
    }
    c.mode = CHR_MODE_APPEAR;
    c.m0 = 0;
    c.c0 = 0;
    c.cool = 0;
    c.tmode = TMODE_IDLE;
    task->fn = UnitMain;
}

void UnitMain(Gtsk* task) {
    UnitWork& w = *TaskWork<UnitWork>(task);
    Chr& c = UnitChr(w);
    DropLostTarget(c);
    c.x0 = c.x;
    c.y0 = c.y;
    c.z0 = c.z;
    switch (c.mode) {
    case CHR_MODE_APPEAR: Appear(c, w.id); break;
    case CHR_MODE_ACTIVE: Act(c, w.id); break;
    case CHR_MODE_RUN:
        task->fn = UnitDash;
        c.c0 = 0;
        c.m0 = 0;
        break;
    default: break;
    }
    if (c.mode != CHR_MODE_DEAD && c.mode != CHR_MODE_RUN) ChrWallSlide(c);
    PushApart(c, w.id);
    if (c.mode != CHR_MODE_DEAD && TakeDamage(task, c)) return;
    switch (ChrRunEffects(c, CHR_HOLD_BY_POINTER)) {
    case CHR_EFFECTS_HP_FALL: // poison takes all the experience
        c.exp = 0;
        task->fn = UnitDead;
        return;
    case CHR_EFFECTS_LIFE_ENDS: task->fn = UnitDead; break; // it vanishes on its next frame
    default: break;
    }
    if (c.mode == CHR_MODE_ACTIVE && ChrHasEffect(&c, EFCT_SUMMON) != 0) UnitSummonThink(c, w.id);
    w.counter = (w.counter + 1) & 63;
    UnitDraw(task, 0);
    ChrTaskEndIfAsked(task);
}

void UnitDead(Gtsk* task) {
    UnitWork& w = *TaskWork<UnitWork>(task);
    Chr& c = UnitChr(w);
    switch (c.m0) {
    case DEAD_LYING:
        if (FirstFrameOfTheHour() && c.exp > 0) --c.exp;
        if (ClsIsSummon(c.cls)) {
            Vanish(task, c, w.id);
            break;
        }
        if (c.hp >= 1) { // something raised it
            c.m0 = DEAD_RISING;
            c.c0 = 0;
            c.hp = c.max_hp / 2;
        }
        UnitDraw(task, 1);
        break;
    case DEAD_RISING: Rise(task, c); break;
    default: UnitDraw(task, 1); break;
    }
    ChrTaskEndIfAsked(task);
}

// Straight to the point, over walls and water, untouchable: no pending
// damage, no effect slots, no cool-down or MP regeneration. The unit blinks.
void UnitDash(Gtsk* task) {
    UnitWork& w = *TaskWork<UnitWork>(task);
    Chr& c = UnitChr(w);
    const int32_t d = ChrDistanceTo(c, c.x1, c.z1);
    c.yaw = ChrAngleTo(c, c.x1, c.z1);
    if (d > kUnitArriveReach) {
        ChrStep(c, kDashStep, c.yaw);
        c.c0 = ChrWrap(int64_t{c.c0} + 1) & (kDashFlashFrames - 1);
        if (c.c0 == 0) DashFlash(task, c);
    } else {
        EndDash(task, c);
    }
    if ((c.c0 & 1) != 0) UnitDraw(task, 0);
    ChrTaskEndIfAsked(task);
}

void UnitDraw(Gtsk* task, int dead) {
    UnitWork& w = *TaskWork<UnitWork>(task);
    Chr& c = UnitChr(w);
    c.y = 0;
    if (dead != 0) {
        ChrSpriteFallen(&w.prim, &w.bill, c);
        return;
    }
    ChrSpriteStanding(&w.prim, &w.bill, c, w.counter, kCellW, kCellH);
}
