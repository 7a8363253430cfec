// MWinSave (kind 45): the town's save window. It brings the roster up to date
// when it opens, and "Save" writes the chosen slot, shows the slot's new date
// and, once the whole slot is written, says so in the guide window.
#pragma once
#include <cstdint>
#include <type_traits>

#include "game/mwin_slot.h"

struct Gtsk;

inline constexpr int32_t kMesGameSaved = 46; // the guide message of a save
inline constexpr int32_t kMWinSaveMesFrames = 340;

struct MWinSaveWork {
    MWinSlotWork list;
    int32_t mes_timer; // frames the guide message of the last save still stands
};
static_assert(std::is_standard_layout_v<MWinSaveWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinSaveInit(Gtsk* task);
