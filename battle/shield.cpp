#include "battle/shield.h"

#include "battle/efct_base.h"
#include "engine/math.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/skl_tbl.h"

namespace {

constexpr uint32_t kTag = PrimTagOpaque(20);
constexpr int32_t kShieldHeight = -96;
constexpr int32_t kShieldNorth = -8; // hung a little in front of the unit
constexpr SceneryPicture kShieldPicture = {192, 128, 48, 64, 16, 16};

bool ShieldHolds(const ShieldWork& w, const Chr& a) {
    return SklGet(ChrCurrentSkillId(a)).cat == SKL_CAT_STATUS && a.id1 == w.caster &&
           a.efct_kind[w.slot] == EFCT_HALF && a.hp != 0 && a.mode != CHR_MODE_DEAD;
}

// Once the slot's timer has run out or a cure has cleared it, another effect
// may have taken the slot since: it is emptied only while it holds the shield.
void ShieldTakeDown(const ShieldWork& w, Chr& a) {
    if (a.efct_kind[w.slot] != EFCT_HALF) return;
    a.efct_kind[w.slot] = 0;
    a.efct_val[w.slot] = 0;
    a.efct_time[w.slot] = 0;
}

// Drawn wherever the caster is: the shield has no distance test of its own.
void ShieldDraw(ShieldWork& w) {
    const SceneryPicture& pic = kShieldPicture;
    SceneryHang(&w.prim, kTag, w.x, kShieldHeight, w.z + kShieldNorth, &w.bill, 1);
    w.bill.color = {255, 255, 255, 255};
    w.bill.w = pic.w;
    w.bill.h = pic.h;
    w.bill.u = pic.u;
    w.bill.v = pic.v;
    w.bill.uw = pic.uw;
    w.bill.vh = pic.vh;
    w.bill.p = {0, 0, 0};
    const int32_t band = MathClamp((w.z - g_field_z + 4096) / 32, 0, 256);
    OtAdd(&g_ot, PRIM_BILL_3D, &w.prim.head, kEfctDepthBase - band);
}

} // namespace

void ShieldInit(Gtsk* task) {
    const int32_t caster = task->param[2];
    if (!ChrIsUnitId(caster)) {
        task->fn = TaskDie;
        return;
    }
    Chr& a = chr_game[caster];
    int slot = ChrFindEffect(&a, EFCT_HALF);
    if (slot < 0) slot = ChrFindEffect(&a, 0);
    if (slot < 0) { // all 16 slots hold other effects
        task->fn = TaskDie;
        return;
    }
    auto* w = TaskAllocWork<ShieldWork>(task);
    if (w == nullptr) return;
    *w = ShieldWork{};
    w->caster = caster;
    w->slot = slot;
    a.efct_kind[slot] = EFCT_HALF;
    a.efct_val[slot] = 0;
    a.efct_time[slot] = kShieldFrames;
    task->fn = ShieldMain;
    ShieldMain(task);
}

void ShieldMain(Gtsk* task) {
    ShieldWork& w = *TaskWork<ShieldWork>(task);
    Chr& a = chr_game[w.caster];
    if (w.phase == SHIELD_START) {
        w.phase = SHIELD_HOLD;
        w.count = 0;
    } else {
        ++w.count;
    }
    if (!ShieldHolds(w, a)) {
        ShieldTakeDown(w, a);
        task->flag |= kTaskEndRequest;
    }
    w.x = a.x;
    w.z = a.z;
    ShieldDraw(w);
    EfctEndIfAsked(task);
}
