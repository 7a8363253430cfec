// The slot list that the save and the load window share: a row for each of
// the five slots with the date of a used slot, the window's action ("Save" or
// "Load") and "Cancel", and an outline round the chosen slot.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "game/save.h"

inline constexpr int kMWinSlotItems = kSaveSlotCount + 2;

// The items past the slot rows, which are items 0..4.
enum MWinSlotItem : int32_t {
    MWIN_SLOT_ACTION = kSaveSlotCount, // "Save" or "Load"
    MWIN_SLOT_CANCEL = kSaveSlotCount + 1,
};

inline constexpr int kMWinSlotRowTexts = 4; // year, month, "/", day

struct MWinSlotWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMWinSlotItems]; // body, title bar, close box, items
    int32_t slot;                                // the chosen slot, 0..4
    SaveHeader head[kSaveSlotCount];             // read on opening, and again after a save
    SaveFile image;                              // the file image of a save or a load
    PrimText row_text[kSaveSlotCount][kMWinSlotRowTexts];
    PrimBox chosen; // the outline round the chosen slot's row
};
static_assert(std::is_standard_layout_v<MWinSlotWork>);

// Reads the five headers, chooses slot 0 and opens the window at (x, y).
void MWinSlotOpen(MWinSlotWork* w, int16_t x, int16_t y);
// Draws the frame and the items labelled `labels` (the five rows, the action
// and "Cancel"); a click on a row chooses its slot. The item clicked this
// frame, MWIN_SLOT_ACTION or MWIN_SLOT_CANCEL (the close box too), else
// kMWinNone.
int32_t MWinSlotInput(MWinSlotWork* w, const char* title, const char* const* labels);
// Draws each row's date, or dashes for an empty slot, and the outline.
void MWinSlotDraw(MWinSlotWork* w);
