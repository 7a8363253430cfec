#include "battle/unit_summon.h"

#include "battle/chr_find_near.h"
#include "battle/chr_move.h"
#include "battle/item.h"
#include "engine/rand.h"
#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/skl_tbl.h"

namespace {

void ActOn(Chr& c, int32_t target) {
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = TMODE_UNIT;
    c.id1 = target;
}

// Gives the creature its class's own target; false when there is none.
bool FindOwnTarget(Chr& c, int32_t id) {
    switch (c.cls) {
    case CLS_GOLEM: { // it gathers the loot
        int32_t at[3] = {};
        if (ItemFindNearest(c.x, c.z, at) == 0) return false;
        c.tmode = TMODE_WALK;
        c.mode = CHR_MODE_ACTIVE;
        c.x1 = at[0];
        c.z1 = at[2];
        return true;
    }
    case CLS_SKELTON:
    case CLS_FIRE_ELM:
    case CLS_EARTH_ELM:
    case CLS_AIR_ELM: {
        const int32_t e = ChrFindEnemyNear(c.x, c.z);
        if (!ChrIsUnitId(e)) return false;
        ActOn(c, e);
        return true;
    }
    case CLS_WATER_ELM: { // it tends the side; the lowest ally near it may be itself
        const int32_t a = ChrFindAllyNear(c.x, c.z);
        if (!ChrIsUnitId(a) || a == id) return false;
        ActOn(c, a);
        return true;
    }
    default: return false;
    }
}

// Walks back toward a living master of our side that has been left behind.
void FollowMaster(Chr& c) {
    const int64_t master_id = int64_t{c.sou_id} - kChrSummonMaster;
    if (master_id < 0 || master_id >= kChrGameCount) return;
    const Chr* master = ChrGetUsed(static_cast<int32_t>(master_id));
    if (master == nullptr || master->team != TEAM_PLAYER) return;
    if (ChrDistanceTo(c, master->x, master->z) < kUnitSummonStray) return;
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = TMODE_WALK;
    c.id1 = static_cast<int32_t>(master_id);
    const auto dx = static_cast<int32_t>(RandAvg2(kUnitSummonSpread));
    c.x1 = ChrWrap(int64_t{master->x} + dx);
    const auto dz = static_cast<int32_t>(RandAvg2(kUnitSummonSpread));
    c.z1 = ChrWrap(int64_t{master->z} + dz);
}

} // namespace

void UnitSummonThink(Chr& c, int32_t id) {
    c.ai_c = ChrWrap(int64_t{c.ai_c} + 1) & (kUnitSummonThinkFrames - 1);
    if (c.ai_c != 0) return;
    // A creature told to wait only ever follows its master.
    const bool waits = SklGet(ChrCurrentSkillId(c)).cat == SKL_CAT_WAIT;
    if (!waits && FindOwnTarget(c, id)) return;
    FollowMaster(c);
}
