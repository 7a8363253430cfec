// Bonus (kind 95): a result banner. It slides in from the right edge in one of
// 16 rows, types its title, shows what it announces, pays its bonus
// experience to the living player units one point a frame, and fades; the
// conquest banner then leaves the clear banner in its row, which stays until
// the battle ends. Each banner writes its event into the battle log when it
// starts.
//
// The battle controller keeps the rows' timers and raises the banners of its
// kill events through BonusRaise, ticking the timers with BonusRowsTick.
#pragma once
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/prim.h"

struct Gtsk;

// The banner's type: param[0].
enum BonusType : int32_t {
    BONUS_KILLS = 0,       // a kill milestone; value: the kill count
    BONUS_CLASS_WIPED = 1, // the last enemy of a class fell; value: the class
    BONUS_ALL_WIPED = 2,   // the last enemy of the field fell
    BONUS_CLEAR = 3,       // left by the conquest banner
};
inline constexpr int kBonusTypeCount = 4;

inline constexpr int kBonusRows = 16;           // rows 0..8 lie on the screen
inline constexpr int32_t kBonusRowFrames = 512; // a raised banner holds its row this long

// BonusWork.state
enum BonusState : int32_t {
    BONUS_START = 0,
    BONUS_SLIDE = 1,  // in from the right edge
    BONUS_TITLE = 2,  // typed one character a frame
    BONUS_RESULT = 3, // what it announces, then the bonus paid
    BONUS_FADE = 4,
    BONUS_HOLD = 8, // the clear banner, until the battle ends
};

inline constexpr int kBonusDetails = 3;

struct BonusWork {
    int32_t type;  // BonusType
    int32_t value; // param[19]
    int32_t row;
    int32_t state; // BonusState
    int32_t cnt;   // frames in the state
    int32_t alpha; // of the background, 0..130
    int32_t remaining;
    int32_t shown; // the bonus as computed
    int16_t x, y;
    PrimTile back;
    PrimText title;
    PrimText detail[kBonusDetails];
    PrimText bonus_label;
    PrimText bonus_value;
};
static_assert(std::is_standard_layout_v<BonusWork>);

// Reads the type (param[0]), the row (param[2]) and the value (param[19]),
// writes the type's battle log record and plays its sound. A type outside
// 0..3 ends the banner at once.
void BonusInit(Gtsk* task);
void BonusMain(Gtsk* task);

// Raises a banner of the type and value in the lowest free row (timer 0),
// right behind the field-object anchor and owned by it, and holds the row for
// kBonusRowFrames. With every row busy, or no room for the task, nothing is
// raised, so the event is not logged either. The banner, or none.
Gtsk* BonusRaise(std::span<int32_t, kBonusRows> row_timer, int32_t type, int32_t value);
// One frame of the row timers: each busy row's timer falls by 1.
void BonusRowsTick(std::span<int32_t, kBonusRows> row_timer);
