#include "battle/skl_hit.h"

#include "engine/math.h"
#include "world/chr.h"
#include "world/chr_damage.h"
#include "world/skl_tbl.h"

int32_t SklHit(int32_t form, int32_t actor, int32_t target, int32_t skill) {
    // A missile may outlive its caster's record; the record's stats still aim it.
    if (!ChrIsUnitId(actor)) return 0;
    Chr* t = ChrGetUsed(target);
    if (t == nullptr) return 0;
    // The fraction of the damage is dropped before the power scales it.
    const int32_t whole = ChrCalcDamage(form, actor, target) / 4096;
    const int32_t n = MathClamp(SklGet(skill).power * whole / 4096, 1, 100);
    t->dmg = ChrWrap(int64_t{t->dmg} + n * 4096);
    t->dmg_id = actor;
    return n;
}
