#include "battle/enc_sign.h"

#include "battle/spell_slot.h"
#include "engine/ot.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/scenery.h"

namespace {

constexpr uint32_t kSkillIconPage = 26;
constexpr uint32_t kTag = PrimTagOpaque(kSkillIconPage);
constexpr uint8_t kCell = 32;      // icon cells are 32 texels apart
constexpr uint8_t kIcon = 31;      // and 31 wide and high
constexpr uint8_t kStatRow = 128;  // the bonus and malus icons, two rows of eight
constexpr uint8_t kStateRow = 160; // hold, weaken and drain, from cell 2 of the row

// The icon of a slot: each stat's malus, then its bonus; then the states.
void SetIcon(PrimBill& b, int32_t kind, int32_t value) {
    if (kind <= EFCT_DEX) {
        const int32_t i = 2 * (kind - EFCT_SPEED) + (value >= 0 ? 1 : 0);
        b.u = static_cast<uint8_t>(kCell * (i % 8));
        b.v = static_cast<uint8_t>(kStatRow + kCell * (i / 8));
    } else {
        b.u = static_cast<uint8_t>(kCell * (kind - EFCT_HOLD + 2));
        b.v = kStateRow;
    }
    b.uw = b.vh = kIcon;
}

} // namespace

bool EncSignKind(int32_t kind) { return kind >= EFCT_SPEED && kind <= EFCT_HP; }

void EncSignInit(Gtsk* task) {
    auto* w = TaskAllocWork<EncSignWork>(task);
    if (w == nullptr) return;
    *w = EncSignWork{};
    w->unit = task->param[2];
    w->slot = task->param[19];
    const bool valid = ChrIsUnitId(w->unit) && w->slot >= 0 && w->slot < kChrEfctSlots;
    task->fn = valid ? EncSignMain : TaskDie;
}

void EncSignMain(Gtsk* task) {
    EncSignWork& w = *TaskWork<EncSignWork>(task);
    const Chr& u = chr_game[w.unit];
    w.pos = {u.x, u.y, ChrWrap(int64_t{u.z} + kEncSignLift)};
    int32_t before = 0; // used slots ahead of this one
    for (int i = 0; i < w.slot; ++i) before += u.efct_kind[i] != 0 ? 1 : 0;
    const int32_t kind = u.efct_kind[w.slot];
    const bool shown = SpellSlotShown(u, w.slot) && EncSignKind(kind);
    if (SpellSlotGone(u, w.slot, EncSignKind)) task->flag |= kTaskEndRequest;

    SceneryHang(&w.prim, kTag, w.pos.x, w.pos.y, w.pos.z, &w.bill, 1);
    w.bill.color = {255, 255, 255, 255};
    w.bill.p = {kEncSignStep * (before + 1), kEncSignHeight, 0};
    w.bill.w = w.bill.h = kEncSignSize;
    if (EncSignKind(kind)) SetIcon(w.bill, kind, u.efct_val[w.slot]);
    if (shown) SceneryQueue(&w.prim.head, PRIM_BILL_3D, kSceneryBillDepth, w.pos.z);

    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}
