/*
 * Sends a row of copies of the attacker's sprite in an arc toward the target, each fainter than
 * the one before and starting later. EfctAttackMain advances the copies, then draws them as one
 * primitive hung at the attacker. Both positions are read again each frame, so the arc follows
 * either of them when it moves.
 */
#include "battle/efct_attack.h"

#include "battle/efct_base.h"
#include "engine/math.h"
#include "engine/sin_tbl.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

constexpr int32_t kStep = 128;      // of 4096, per frame
constexpr int32_t kFramesApart = 4; // between two images' starts
constexpr int32_t kVanishAt = 3328; // of the way to the target
constexpr int32_t kArcHeight = 256; // at half way
constexpr int32_t kSpriteScale = 8; // world units per texel

bool IsFieldId(int32_t id) { return id >= 0 && id < kChrGameCount; }

void AttackStep(Gtsk* task, EfctAttackWork& w) {
    // Uses count before it is raised: image 0 first moves at count 4, image 1 at count 8.
    const int32_t moving = MathClamp(w.count / kFramesApart, 0, kAfterImageCount);
    for (int32_t i = 0; i < moving; ++i) w.progress[i] += kStep;
    if (++w.count == kEfctAttackFrames) task->flag |= kTaskEndRequest;
}

void AttackDraw(EfctAttackWork& w) {
    const Chr& a = chr_game[w.attacker];
    const Chr& t = chr_game[w.target];
    const Cls& cls = ClsGet(a.cls);
    const auto page = static_cast<uint32_t>(cls.page + kClsSheetPageBase);
    SceneryHang(&w.prim, EfctGlowTag(page), a.x, 0, a.z, w.bill, kAfterImageCount);
    const int32_t dx = t.x - a.x, dz = t.z - a.z;
    for (int i = 0; i < kAfterImageCount; ++i) {
        const int32_t p = w.progress[i];
        PrimBill& b = w.bill[i];
        // Progress 0 means not yet started. At 128 a step, the 26th step reaches 3328 and hides
        // the image.
        if (p > 0 && p < kVanishAt) {
            b.color = {255, 255, 255, static_cast<uint8_t>(255 - 32 * i)};
            // Halving p maps the whole way onto half a turn: p = 2048 gives SinAt(1024), the peak,
            // so y is -256, up being negative.
            b.p = {dx * p / 4096, -kArcHeight * SinAt(p / 2) / 4096, dz * p / 4096};
        } else {
            b.color = {};
            b.p = kEfctOutOfSight;
        }
        b.w = static_cast<int16_t>(cls.sx * kSpriteScale);
        b.h = static_cast<int16_t>(cls.sy * kSpriteScale);
        b.u = static_cast<uint8_t>(cls.spr_u);
        b.v = static_cast<uint8_t>(cls.spr_v);
        b.uw = static_cast<uint8_t>(cls.sx);
        b.vh = static_cast<uint8_t>(cls.sy);
    }
    EfctQueue(&w.prim, PRIM_BILL_3D, a.z);
}

} // namespace

void EfctAttackInit(Gtsk* task) {
    const int32_t attacker = task->param[2], target = task->param[3];
    if (!IsFieldId(attacker) || !IsFieldId(target)) {
        task->fn = TaskDie;
        return;
    }
    auto* w = TaskAllocWork<EfctAttackWork>(task);
    if (w == nullptr) return;
    *w = EfctAttackWork{};
    w->attacker = attacker;
    w->target = target;
    task->fn = EfctAttackMain;
}

void EfctAttackMain(Gtsk* task) {
    EfctAttackWork& w = *TaskWork<EfctAttackWork>(task);
    AttackStep(task, w);
    AttackDraw(w);
    EfctEndIfAsked(task);
}
