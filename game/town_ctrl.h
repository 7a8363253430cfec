// TownCtrl (kind 36): the town scene. It resets the view and the field
// characters (starting a new game when the title asked for one), places the
// selection rings and the fountain, fades in, lets the roster walk in from
// the centre in waves, opens the town's windows and starts the clock; while
// advertisement boards stand, recruits for hire walk in. An end request
// starts the leave: a fade to black, the end of every town task and the next
// controller, a battle or the title.
#pragma once
#include <cstdint>
#include <type_traits>

struct Gtsk;

// Where the town's leave goes: 0 a battle, 1 the title. The return window's
// "Title" sets it, the place window's "Assult" clears it.
extern int32_t g_ret_title;

enum TownState : int32_t {
    TOWN_ENTER = 0,      // 4 frames under black, then the tune and the fade in
    TOWN_WAVE_FIRST = 1, // states 1..5: a wave of walkers every 32 frames
    TOWN_WAVE_LAST = 5,
    TOWN_SETTLE = 6,  // 24 frames
    TOWN_OPEN = 7,    // 16 frames, then the windows and the clock
    TOWN_RECRUIT = 8, // recruits every 512th frame while boards stand
};

enum TownLeaveState : int32_t {
    TOWN_LEAVE_FADE = 0, // one frame: the fade to black starts
    TOWN_LEAVE_END = 1,  // 72 frames, then the town's tasks end
    TOWN_LEAVE_NEXT = 2, // 4 frames, then the next controller
};

struct TownCtrlWork {
    int32_t state;   // TownState, or TownLeaveState during the leave
    int32_t counter; // frames in the state
};
static_assert(std::is_standard_layout_v<TownCtrlWork>);

// Reads g_townin_mode: TOWNIN_NEW_GAME starts a new game, any other value
// keeps the roster, the calendar, the gold and the clear counts.
void TownCtrlInit(Gtsk* task);
// Whether a town controller is in its leave.
bool TownCtrlLeaving(const Gtsk* task);
