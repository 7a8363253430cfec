// BattleCtrl (kind 38): the scene controller of a battle. Its init sets the
// battle up on the place and level chosen in town: start point and camera,
// the stopped clock, a battle tune, the generated field, the enemies with
// their tasks, the per-class counts, the battle log's first records, the
// rings and the portal. Each frame it opens the system menu (first frame
// only), gathers the units around camp fires at 22:00, counts kills and
// raises the result banners, and on the player's retreat ends the battle's
// tasks, writes the replay pages, books a clear when no enemy is left,
// returns the units to the roster and fades out to the town. A battle has no
// other end.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>

#include "battle/bonus.h"

struct Gtsk;

inline constexpr int kBattleClsCount = 128;       // per-class counts, by Chr.cls
inline constexpr int32_t kBattleLeaveFrames = 64; // of the fade out, then the town
// The camera's x looking at a unit: in the top view the unit then stands about
// 205 pixels right of the screen's centre, clear of the windows on the left.
inline constexpr int32_t kBattleCameraOffsetX = -1638;

// BattleCtrlWork.state in the main state.
enum BattleCtrlState : int32_t {
    BATTLE_FIRST_FRAME = 0,
    BATTLE_RUNNING = 1,
};
// BattleCtrlWork.state in the leave.
enum BattleLeaveState : int32_t {
    BATTLE_LEAVE_START = 0,  // the fade out not yet started
    BATTLE_LEAVE_FADING = 1, // counting leave_cnt up to the town
};

struct BattleCtrlWork {
    int32_t state;     // BattleCtrlState, then BattleLeaveState
    int32_t leave_cnt; // frames of the fade out
    int32_t kill_cnt;  // kill events counted in this battle
    // Enemies of each class placed at the start; 0 once the class was
    // announced as wiped out.
    int32_t cls_cnt[kBattleClsCount];
    std::array<int32_t, kBonusRows> row_timer; // the banner rows, for BonusRaise
};
static_assert(std::is_standard_layout_v<BattleCtrlWork>);

// The start point's z by place (0..3) and level (0..7); values outside read
// as the nearest place and level.
int32_t BattleStartZ(int32_t place, int32_t level);

void BattleCtrlInit(Gtsk* task);
void BattleCtrlMain(Gtsk* task);
// In the one frame a day whose clock reads 22:00:00, each living player unit
// not yet gathered lights a fire beside it and calls up to three neighbours
// within 1536 of the fire to stand around it.
void BattleCtrlCampFire();
void BattleCtrlLeave(Gtsk* task);
