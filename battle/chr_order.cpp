#include "battle/chr_order.h"

#include "battle/chr_move.h"
#include "battle/chr_use_skill.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/skl_tbl.h"

namespace {

struct Goal {
    int32_t x, z;
    int32_t reach;
};

// Where the order leads and how near counts as there; false for an idle character.
bool OrderGoal(const Chr& c, const Skl& row, Goal* g) {
    switch (c.tmode) {
    case TMODE_WALK: *g = {c.x1, c.z1, kChrArriveReach}; return true;
    case TMODE_UNIT: {
        const Chr& t = chr_game[c.id1]; // the caller keeps the target a field record
        *g = {t.x, t.z, row.range};
        return true;
    }
    case TMODE_POINT: *g = {c.x1, c.z1, row.range}; return true;
    default: return false;
    }
}

} // namespace

void ChrFollowOrder(Chr& c, int32_t id) {
    const Skl& row = SklGet(ChrCurrentSkillId(c));
    Goal g{};
    if (!OrderGoal(c, row, &g)) return;
    const int32_t d = ChrDistanceTo(c, g.x, g.z);
    c.yaw = ChrAngleTo(c, g.x, g.z);
    if (d > g.reach) {
        ChrStep(c, ChrGetStep(&c), c.yaw);
        return;
    }
    if (c.tmode == TMODE_WALK) {
        c.tmode = TMODE_IDLE;
        return;
    }
    if (c.cool != 0) return;
    if (c.tmode == TMODE_UNIT || row.cat == SKL_CAT_SUMMON || row.cat == SKL_CAT_DASH)
        ChrUseSkill(id);
}
