#include "battle/spell_summon.h"

#include "battle/battle_task_tbl.h"
#include "battle/spell_blast.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/cls_tbl.h"

namespace {

constexpr int kLifeSlot = 0;

// n level-ups, each paid from a fresh 8192 experience. The class is still
// the first one then, so the creature grows by that class's columns. Once a
// level costs more than that, no further level-up happens or draws.
void LevelUp(Chr& s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const int32_t lv = s.lv;
        s.exp = kSummonLevelExp;
        ChrLevelUp(&s);
        if (s.lv == lv) return;
    }
}

// Fills record s as the caster's creature of summon class index.
void Call(Chr& s, const Chr& caster, int32_t caster_id, int32_t index) {
    ChrInitNew(&s, SEX_ENEMY);
    ChrMakeRandomName(s.name);
    const auto drawn = static_cast<int32_t>(Rand(3));
    LevelUp(s, drawn + caster.lv / 2);
    ChrSetClass(&s, CLS_GOLEM + index);
    s.hp = s.max_hp;
    s.mp = s.max_mp / 3;
    s.exp = 0;
    s.team = TEAM_PLAYER;
    s.cost = 0;
    s.mode = CHR_MODE_APPEAR;
    s.efct_kind[kLifeSlot] = EFCT_SUMMON;
    s.efct_time[kLifeSlot] = kSummonLifeFrames;
    s.ai_m = s.ai_c = 0;
    s.sou_id = kChrSummonMaster + caster_id;
}

} // namespace

void SpellSummonInit(Gtsk* task) {
    auto* w = TaskAllocWork<SpellSummonWork>(task);
    if (w == nullptr) return;
    *w = SpellSummonWork{task->param[1], task->param[2], task->param[3]};
    task->fn = SpellSummonMain;
}

void SpellSummonMain(Gtsk* task) {
    const SpellSummonWork& w = *TaskWork<SpellSummonWork>(task);
    task->fn = TaskDie; // the creature's task then passes to this task's owner
    const Chr* c = ChrGetUsed(w.caster);
    if (c == nullptr) return;
    const int32_t x = c->x1, z = c->z1; // the point of the caster's order
    SpellBlastCross(x, z);
    if (w.index < 0 || w.index >= kSummonCount) return;
    const int32_t slot = ChrFindFreeGameSlot();
    if (slot == kChrNone) return; // the field is full: the caster has paid for nothing
    Chr& s = chr_game[slot];
    Call(s, *c, w.caster, w.index);
    Gtsk* unit = BattleTaskCreate(task, TASK_UNIT);
    if (unit == nullptr) { // no task could drive it: the record is given back
        ChrClear(&s, 1);
        return;
    }
    unit->param[2] = slot;
    s.x = s.x1 = x;
    s.z = s.z1 = z;
}
