/*
 * Runs a set of rising puffs around a fixed centre in two states: one that starts puffs and one
 * that lets the last of them die out. CroudInit copies the target's position once, so the cloud
 * does not follow a target that walks away. Each frame CroudMain steps the state and the puffs,
 * then queues all the puffs as one primitive. SklBlast runs only when a puff starts, not as it
 * rises.
 */
#include "battle/croud.h"

#include <algorithm>
#include <cstdlib>

#include "battle/efct_base.h"
#include "battle/efct_rgb.h"
#include "battle/skl_task.h"
#include "engine/rand.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(22);
constexpr int32_t kStartSize = 240;
constexpr int32_t kGrowth = 4;
constexpr int32_t kStartY = -16;
constexpr int32_t kRise = 256;                 // one world unit a frame
constexpr int32_t kMaxSpread = 0x7fffff / 256; // the offset in 1/256 units stays in range

// A puff starts over the ground and hurts the foes around that spot.
void PuffStart(CroudWork& w, Puff& p) {
    p.state = PUFF_LIVE;
    p.age = 0;
    p.frame = 0;
    p.size = kStartSize;
    p.x = RandSignedAvg2(w.spread * 256);
    p.y = kStartY;
    p.z = RandSignedAvg2(w.spread * 256);
    p.vy = kRise;
    SklBlast(w.actor, w.skill, w.x + p.x / 256, w.z + p.z / 256, kPuffRadius);
}

// After 63 moves the size is 240 + 63 * 4 = 492; the 64th frees the slot before CroudDraw sees it.
void PuffMove(Puff& p) {
    p.frame = (p.frame + 1) & 63;
    p.size += kGrowth;
    p.y -= p.vy;
    if (++p.age >= kPuffLife) p.state = PUFF_FREE;
}

void CroudStep(Gtsk* task, CroudWork& w) {
    if (w.state == CROUD_RAIN) {
        if (++w.count >= w.duration) {
            w.state = CROUD_TAIL;
            w.count = 0;
        }
    } else if (++w.count >= kCroudTail) {
        task->flag |= kTaskEndRequest;
    }
    // Only odd counts start a puff: a duration of 5 starts them at counts 1 and 3, and the fifth
    // frame already belongs to the tail.
    const bool start_one = w.state == CROUD_RAIN && (w.count & 1) != 0;
    SklSlotsRun(w.puff, start_one, PuffMove, [&w](Puff& p) { PuffStart(w, p); });
}

void CroudDraw(CroudWork& w) {
    for (int i = 0; i < kPuffCount; ++i) {
        const Puff& p = w.puff[i];
        PrimBill& b = w.bill[i];
        if (p.state == PUFF_LIVE) {
            b.color = EfctRgbColor(w.colour, kPuffAlpha);
            b.p = {p.x / 256, p.y / 256, p.z / 256};
            b.w = b.h = static_cast<int16_t>(p.size);
            SklFlamePicture(b, p.frame);
        } else {
            // The whole array is queued, so a free slot has to be hidden: no colour and a place
            // out of sight.
            b.color = {};
            b.p = kEfctOutOfSight;
            b.u = 0;
            b.v = 96;
            b.uw = b.vh = 16;
        }
    }
    SceneryHang(&w.prim, kTag, w.x, 0, w.z, w.bill, kPuffCount);
    EfctQueue(&w.prim, PRIM_BILL_3D, w.z);
}

} // namespace

void CroudInit(Gtsk* task) {
    const int32_t actor = task->param[2], target = task->param[3];
    if (!ChrIsUnitId(actor) || !ChrIsUnitId(target) ||
        std::abs(int64_t{chr_game[target].z} - chr_game[actor].z) >= kCroudReachZ) {
        task->fn = TaskDie; // neither rains nor draws
        return;
    }
    auto* w = SklTaskAlloc<CroudWork>(task);
    if (w == nullptr) return;
    w->actor = actor;
    w->target = target;
    w->skill = task->param[4];
    w->spread = std::clamp(task->param[13], 1, kMaxSpread);
    w->duration = task->param[16];
    w->colour = task->param[18];
    w->x = chr_game[target].x;
    w->z = chr_game[target].z;
    task->fn = CroudMain;
}

void CroudMain(Gtsk* task) {
    CroudWork& w = *TaskWork<CroudWork>(task);
    CroudStep(task, w);
    CroudDraw(w);
    EfctEndIfAsked(task);
}
