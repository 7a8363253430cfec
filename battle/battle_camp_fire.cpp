// The night camp: at 22:00 the player's units gather around fires.
#include <array>
#include <cstddef>

#include "battle/battle_ctrl.h"
#include "battle/battle_task_tbl.h"
#include "battle/chr_move.h"
#include "engine/sin_tbl.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/time.h"

namespace {

constexpr int32_t kCampHour = 22;
// The fire is lit this far beside the unit that lights it.
constexpr int32_t kFireOffsetX = 256, kFireOffsetZ = -288;
constexpr int32_t kSeatRadius = 256;      // the seats around a fire
constexpr int32_t kGatherRange = 1536;    // neighbours nearer than this join
constexpr int32_t kLighterSeat = 2048;    // the lighter's seat: the fire's +z side
constexpr int32_t kSeatStep = 1024;       // the neighbours' seats from angle 0 on
constexpr int32_t kSeatsAfterLast = 3072; // three neighbours at most

using Taken = std::array<bool, kChrGameCount>;

// Alive player-side units: roster copies and summons.
bool CanCamp(const Chr& c) {
    return c.f != 0 && c.team == TEAM_PLAYER && c.hp != 0 && c.mode != CHR_MODE_DEAD;
}

void WalkTo(Chr& c, int32_t x, int32_t z) {
    c.x1 = x;
    c.z1 = z;
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = TMODE_WALK;
}

void LightFire(int32_t x, int32_t z) {
    Gtsk* t = BattleTaskCreateOnAnchor(TASK_CAMP_FIRE);
    if (t == nullptr) return;
    t->param[5] = x;
    t->param[7] = z;
}

// The neighbours of fire (fx, fz) not yet taken take the seats at angles 0,
// 1024 and 2048 in record order; one standing on the fire point stays.
void CallNeighbours(Taken& taken, int32_t lighter, int32_t fx, int32_t fz) {
    int32_t a = 0;
    for (int32_t i = 0; i < kChrGameCount && a < kSeatsAfterLast; ++i) {
        Chr& r = chr_game[i];
        if (i == lighter || taken[static_cast<size_t>(i)] || !CanCamp(r)) continue;
        const int32_t d = ChrDistanceTo(r, fx, fz);
        if (d <= 0 || d >= kGatherRange) continue;
        WalkTo(r, fx - kSeatRadius * SinAt(a - 1024) / 4096, fz - kSeatRadius * SinAt(a) / 4096);
        taken[static_cast<size_t>(i)] = true;
        a += kSeatStep;
    }
}

} // namespace

void BattleCtrlCampFire() {
    if (g_time != kCampHour || g_minute != 0 || g_second != 0) return;
    Taken taken{};
    for (int32_t i = 0; i < kChrGameCount; ++i) {
        Chr& l = chr_game[i];
        if (taken[static_cast<size_t>(i)] || !CanCamp(l)) continue;
        const int32_t fx = l.x + kFireOffsetX, fz = l.z + kFireOffsetZ;
        WalkTo(l, fx - kSeatRadius * SinAt(kLighterSeat) / 4096,
               fz - kSeatRadius * SinAt(kLighterSeat + 1024) / 4096);
        taken[static_cast<size_t>(i)] = true;
        LightFire(fx, fz);
        CallNeighbours(taken, i, fx, fz);
    }
}
