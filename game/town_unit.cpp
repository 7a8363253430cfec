#include "game/town_unit.h"

#include <array>

#include "battle/chr_frame.h"
#include "battle/chr_move.h"
#include "engine/math.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/scenery.h"

namespace {

// Sub-states (Chr.m0) of the walk-in and of the active mode.
enum TownEnter : int32_t { ENTER_START = 0, ENTER_PAUSE = 1, ENTER_WALK = 2 };
enum TownActive : int32_t { ACTIVE_STAND = 0, ACTIVE_WAIT = 1, ACTIVE_WANDER = 2 };

constexpr int32_t kPauseFrames = 64;  // at the centre, before the walk out
constexpr int32_t kWalkStep = 6;      // world units per frame of the walk out
constexpr int32_t kWalkFrames = 96;   // of the first sixteen; 64 more per sixteen ids
constexpr int32_t kStandFrames = 300; // after the walk out
constexpr uint32_t kTurnChance = 8;   // a draw below 3 of 8 starts or stops a wander
constexpr uint32_t kTurnBelow = 3;
constexpr int32_t kBlinkFrames = 180; // of a leaving visitor
constexpr int32_t kPushRange = 128;
constexpr int kPushTries = 4;

constexpr SceneryPicture kPicture = {192, 256, 0, 0, 24, 32};
constexpr std::array<int, 4> walk_column = {0, 1, 0, 2};
constexpr std::array<int, 4> facing_row = {0, 1, 1, 0};

void Enter(Chr& c, int32_t id) {
    switch (c.m0) {
    case ENTER_START:
        c.m0 = ENTER_PAUSE;
        c.c0 = 0;
        [[fallthrough]];
    case ENTER_PAUSE:
        if (++c.c0 > kPauseFrames) {
            c.m0 = ENTER_WALK;
            c.c0 = 0;
            c.yaw = (id * 256) & 4095; // sixteen directions by the unit id
        }
        break;
    case ENTER_WALK:
        ChrStep(c, kWalkStep, c.yaw);
        if (++c.c0 > id / 16 * 64 + kWalkFrames) {
            c.x1 = c.x;
            c.z1 = c.z;
            c.mode = CHR_MODE_ACTIVE;
            c.m0 = ACTIVE_STAND;
            c.c0 = 0;
        }
        break;
    default: break;
    }
}

// Every 32nd frame of waiting or wandering a draw may switch between the two.
bool TurnDraw(Chr& c) {
    c.c0 = (c.c0 + 1) & 31;
    if (c.c0 != 0) return false;
    return Rand(kTurnChance) < kTurnBelow;
}

void Act(Chr& c, TownUnitWork& w) {
    switch (c.m0) {
    case ACTIVE_STAND:
        c.yaw = 0;
        if (++c.c0 >= kStandFrames) {
            c.m0 = ACTIVE_WAIT;
            c.c0 = 0;
        }
        break;
    case ACTIVE_WAIT:
        c.yaw = 0;
        if (TurnDraw(c)) {
            c.yaw = static_cast<int32_t>(Rand(4096));
            const auto rate = static_cast<int32_t>(Rand(16));
            c.r0 = rate - 8;
            c.m0 = ACTIVE_WANDER;
            c.c0 = 0;
        }
        break;
    case ACTIVE_WANDER:
        ChrStep(c, MathClamp(c.speed / 2, 1, 10), c.yaw);
        c.yaw = (c.yaw + c.r0) & 4095;
        if (TurnDraw(c)) {
            c.m0 = ACTIVE_WAIT;
            c.c0 = 0;
        }
        break;
    default: break;
    }
    if (++w.active >= kTownVisitFrames && c.team != TEAM_PLAYER) {
        c.mode = CHR_MODE_DEAD;
        c.m0 = 0;
        c.c0 = 0;
    }
    ChrRegenerateMp(c);
}

// A visitor blinks for 180 frames, then its record is freed; one hired
// meanwhile stays.
bool Leave(Gtsk* task, Chr& c) {
    if (c.team == TEAM_PLAYER) {
        c.mode = CHR_MODE_ACTIVE;
        c.m0 = 0;
        c.c0 = 0;
        return true;
    }
    ++c.c0;
    if (c.c0 > kBlinkFrames) {
        task->flag |= kTaskEndRequest;
        c.f = 0;
    }
    return (c.c0 & 1) != 0;
}

// Back off a wall cell by a quarter of the speed on each axis in turn.
void Walls(Chr& c) {
    if (ChrCellBlocked(c.x, c.z) == 0) return;
    c.x = c.x < c.x0 ? c.x0 - c.speed / 4 : c.x0 + c.speed / 4;
    if (ChrCellBlocked(c.x, c.z0) != 0) c.x = c.x0;
    c.z = c.z < c.z0 ? c.z0 - c.speed / 4 : c.z0 + c.speed / 4;
    if (ChrCellBlocked(c.x, c.z) != 0) c.z = c.z0;
    c.y = c.y0;
}

// Every player-side character close by and this one step aside from each
// other, a quarter turn each way, until one step clears them or four tries
// have passed.
void Push(Chr& c) {
    for (Chr& p : chr_game) {
        if (&p == &c || p.f == 0 || p.team != TEAM_PLAYER) continue;
        int32_t d = ChrDistanceTo(c, p.x, p.z);
        for (int tries = 0; d <= kPushRange && tries < kPushTries; ++tries) {
            const int32_t s = MathClamp(-((d - 256) / 4), 0, 8);
            const int self_blocked = ChrPushStep(c, s, c.yaw + 1024);
            const int other_blocked = ChrPushStep(p, s + 1, c.yaw - 1024);
            if (self_blocked == 0 && other_blocked == 0) break;
            d = ChrDistanceTo(c, p.x, p.z);
        }
    }
}

void Draw(TownUnitWork& w, const Chr& c) {
    const Cls& row = ClsGet(c.cls);
    SceneryPicture pic = kPicture;
    pic.u = static_cast<uint8_t>(row.spr_u + 24 * walk_column[static_cast<size_t>(w.anim / 16)]);
    pic.v =
        static_cast<uint8_t>(row.spr_v + 32 * facing_row[static_cast<size_t>((c.yaw >> 10) & 3)]);
    SceneryBillboard(&w.prim, &w.bill, PrimTagOpaque(static_cast<uint32_t>(row.page + 4)), c.x,
                     c.y - g_field_y, c.z, pic);
}

void TownUnitMain(Gtsk* task) {
    auto& w = *TaskWork<TownUnitWork>(task);
    Chr& c = chr_game[w.id];
    c.x0 = c.x;
    c.y0 = c.y;
    c.z0 = c.z;
    bool drawn = true;
    switch (c.mode) {
    case CHR_MODE_APPEAR: Enter(c, w.id); break;
    case CHR_MODE_ACTIVE: Act(c, w); break;
    case CHR_MODE_DEAD: drawn = Leave(task, c); break;
    default: break;
    }
    if (c.cool != 0) --c.cool;
    Walls(c);
    if (c.mode != CHR_MODE_APPEAR) Push(c);
    w.anim = (w.anim + 1) & 63;
    c.y = 0;
    if (drawn) Draw(w, c);
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}

} // namespace

void TownUnitInit(Gtsk* task) {
    auto* w = TaskAllocWork<TownUnitWork>(task);
    if (w == nullptr) return;
    *w = TownUnitWork{};
    // An id off the field would walk a record that is not there.
    const int32_t id = task->param[2];
    if (id < 0 || id >= kChrGameCount) {
        task->fn = TaskDie;
        return;
    }
    w->id = id;
    Chr& c = chr_game[id];
    c.x = 0;
    c.y = 0;
    c.z = 0;
    c.mode = CHR_MODE_APPEAR;
    c.m0 = ENTER_START;
    c.c0 = 0;
    task->fn = TownUnitMain;
}
