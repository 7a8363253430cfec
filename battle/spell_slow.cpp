#include "battle/spell_slow.h"

#include <algorithm>

#include "battle/battle_task_tbl.h"
#include "battle/spell_blast.h"
#include "battle/spell_slot.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/chr_effect.h"

namespace {

int32_t LongerTimer(int32_t timer, int32_t add, int32_t max) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{timer} + add, max));
}

// A bonus or malus adds up with what the slot holds: a malus and a bonus of
// one stat share the slot and cancel out.
void AddStat(Chr& t, int slot, int32_t kind, int32_t amount) {
    t.efct_kind[slot] = kind;
    int32_t v = ChrWrap(int64_t{t.efct_val[slot]} + amount);
    if (kind == EFCT_SPEED && v >= kSlowSpeedMax) v = kSlowSpeedMax;
    t.efct_val[slot] = v;
    t.efct_time[slot] = LongerTimer(t.efct_time[slot], kSlowStatFrames, kSlowStatMaxFrames);
}

// Holding, weakening and draining make their caster stand where it is while
// it casts; the amount replaces what the slot held.
void SetState(Chr& t, int slot, int32_t kind, int32_t amount, int32_t caster) {
    if (Chr* c = ChrGetUsed(caster)) {
        c->tmode = TMODE_IDLE;
        c->x1 = c->x;
        c->z1 = c->z;
    }
    t.efct_kind[slot] = kind;
    t.efct_val[slot] = amount;
    t.efct_time[slot] = LongerTimer(t.efct_time[slot], kSlowStateFrames, kSlowStateMaxFrames);
}

} // namespace

void SpellSlowInit(Gtsk* task) {
    auto* w = TaskAllocWork<SpellSlowWork>(task);
    if (w == nullptr) return;
    *w = SpellSlowWork{task->param[0], task->param[2], task->param[3], task->param[11]};
    task->fn = SpellSlowMain;
}

void SpellSlowMain(Gtsk* task) {
    const SpellSlowWork& w = *TaskWork<SpellSlowWork>(task);
    task->fn = TaskDie;
    Chr* t = ChrGetUsed(w.target);
    if (t == nullptr) return;
    const bool stat = w.kind >= EFCT_SPEED && w.kind <= EFCT_DEX;
    const bool state = w.kind >= EFCT_HOLD && w.kind <= EFCT_HP;
    bool fresh = false;
    const int slot = stat || state ? SpellTakeSlot(*t, w.kind, &fresh) : -1;
    if (slot >= 0 && stat) AddStat(*t, slot, w.kind, w.amount);
    if (slot >= 0 && state) SetState(*t, slot, w.kind, w.amount, w.caster);
    SpellBlast(t->x, t->z);
    if (!fresh) return; // a recast keeps the sign it has
    Gtsk* sign = BattleTaskCreateOnAnchor(TASK_ENC_SIGN);
    if (sign == nullptr) return;
    sign->param[2] = w.target;
    sign->param[19] = slot;
}
