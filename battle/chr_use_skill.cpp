#include "battle/chr_use_skill.h"

#include <algorithm>
#include <array>

#include "battle/efct_spawn.h"
#include "battle/skl_plan.h"
#include "engine/math.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/skl_tbl.h"

namespace {

constexpr int32_t kOne = 4096;          // 1.0 in fixed point
constexpr int32_t kSubShield = 14;      // the status sub-kind that raises the shield
constexpr int32_t kSubLastSpell = 13;   // status sub-kinds 0..13 are cast as spells
constexpr int32_t kHealLevelBonus = 16; // the heal's amount grows from level + 16
// The heal's amount per level point, by sub-kind.
constexpr std::array<int32_t, 2> heal_step_tbl = {2048, 4096};

void AddExp(Chr& a, int32_t n) { a.exp = ChrWrap(int64_t{a.exp} + n); }

// The experience of the uses that act on one other unit: the mean of both levels.
int32_t MeanLevel(const Chr& a, const Chr& t) { return ChrWrap((int64_t{t.lv} + a.lv) / 2); }

bool Heal(Chr& a, int32_t sub, Chr* t) {
    if (t == nullptr || sub < 0 || sub >= static_cast<int32_t>(heal_step_tbl.size())) return false;
    if (t->hp >= t->max_hp || t->team != a.team || t->hp < kOne) return false;
    AddExp(a, MathClamp(a.lv / 3, 1, 16));
    const int64_t amount =
        (int64_t{a.lv} + kHealLevelBonus) * heal_step_tbl[static_cast<size_t>(sub)];
    t->hp = ChrWrap(std::min<int64_t>(t->hp + amount, t->max_hp));
    return true;
}

bool Status(Chr& a, int32_t sub) {
    if (sub == kSubShield) {
        if (ChrHasEffect(&a, EFCT_HALF) != 0) return false; // a shield is already up
        AddExp(a, MathClamp(a.lv / 4, 1, 100));
    } else if (sub >= 0 && sub <= kSubLastSpell) {
        AddExp(a, MathClamp(a.lv / 2, 1, 100));
    }
    return true;
}

bool Resurrect(Chr& a, const Chr* t) {
    if (t == nullptr || t->hp != 0) return false;
    AddExp(a, MeanLevel(a, *t));
    return true;
}

// Clears the target's lowest used effect slot and raises a spark column on it.
bool Cure(Chr& a, Chr* t, int32_t target_id) {
    if (t == nullptr) return false;
    const auto used = std::find_if(std::begin(t->efct_kind), std::end(t->efct_kind),
                                   [](int32_t kind) { return kind != 0; });
    if (used == std::end(t->efct_kind)) return false;
    const auto slot = static_cast<size_t>(used - std::begin(t->efct_kind));
    t->efct_kind[slot] = 0;
    t->efct_val[slot] = 0;
    t->efct_time[slot] = 0;
    EfctSpawn(EFCT_SPAWN_COLUMN, target_id, nullptr);
    AddExp(a, MeanLevel(a, *t));
    return true;
}

// What the use does to the records itself, before its tasks are made; false
// when it fails and is not paid for.
bool Apply(Chr& a, const Skl& row) {
    switch (row.cat) {
    case SKL_CAT_WAIT:
        if (a.team == TEAM_ENEMY) a.tmode = TMODE_IDLE;
        return true;
    case SKL_CAT_HEAL: return Heal(a, row.sub, ChrGetUsed(a.id1));
    case SKL_CAT_STATUS: return Status(a, row.sub);
    case SKL_CAT_SUMMON:
        AddExp(a, MathClamp(a.lv / 4, 1, 100));
        a.tmode = TMODE_IDLE;
        return true;
    case SKL_CAT_DASH:
        AddExp(a, MathClamp(a.lv / 2, 1, 64));
        a.mode = CHR_MODE_RUN;
        a.tmode = TMODE_IDLE;
        return true;
    case SKL_CAT_WATER:
        AddExp(a, MathClamp(a.lv / 2, 1, 64));
        a.tmode = TMODE_IDLE;
        return true;
    case SKL_CAT_RESURRECTION: return Resurrect(a, ChrGetUsed(a.id1));
    case SKL_CAT_CURE: return Cure(a, ChrGetUsed(a.id1), a.id1);
    default: return true;
    }
}

} // namespace

void ChrUseSkill(int32_t actor_id) {
    Chr* a = ChrGetUsed(actor_id);
    if (a == nullptr) return;
    const int32_t skill_id = ChrCurrentSkillId(*a);
    const Skl& row = SklGet(skill_id);
    const int32_t cost = row.cost * kOne;
    if (a->mp < cost) return;
    if (!Apply(*a, row)) return;
    SklCreateTasks(SklPlanTasks(*a, actor_id, skill_id));
    a->mp = std::max(a->mp - cost, 0);
    a->cool = row.cool;
}
