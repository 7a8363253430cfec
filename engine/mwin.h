// The window manager: every menu window is a task whose work block holds a
// window record, registered in a list of 32 slots and ranked by depth 3..28
// (28 in front). Only the frontmost window under the pointer, g_cr_win, takes
// the mouse.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim.h"

struct Gtsk;

inline constexpr int kMWinListSize = 32;
inline constexpr int32_t kMWinNone = 99;   // no window under the pointer, no item hovered
inline constexpr int16_t kMWinNoSlot = -1; // what a window gets when all 32 slots are taken

// attr bits
inline constexpr uint32_t MWIN_ATTR_NO_CLOSE = 1;
inline constexpr uint32_t MWIN_ATTR_NO_DRAG = 2;
// mode bits
inline constexpr uint16_t MWIN_MODE_DRAG = 1;

// Widget blocks of a window, in this order behind `blk`.
inline constexpr int MWIN_BLK_BODY = 0;
inline constexpr int MWIN_BLK_TITLE = 1;
inline constexpr int MWIN_BLK_CLOSE = 2;
inline constexpr int MWIN_BLK_ITEM = 3; // menu item n is block 3 + n

// One widget: its rectangle and the three primitives that draw it. The body,
// title bar and close box are in screen pixels; menu items relative to the
// window's corner.
struct MWinBlk {
    int16_t x, y, w, h;
    PrimTile fill;
    PrimBox line;
    PrimText text;
};
static_assert(std::is_standard_layout_v<MWinBlk>);

struct MWin {
    uint32_t attr; // MWIN_ATTR_*
    uint16_t mode; // MWIN_MODE_DRAG while being dragged
    int16_t open;  // non-zero while taking part in ranking and hit testing
    int16_t pri;   // depth 3..28, 28 in front
    int16_t hndl;  // slot in mwin_list, or kMWinNoSlot
    int16_t ofs_x; // pointer position relative to the window while dragging
    int16_t ofs_y;
    int16_t x0, y0; // top-left corner of the body on screen
    MWinBlk* blk;   // body, title bar, close box, menu items
};
static_assert(std::is_standard_layout_v<MWin>);

// How a window opens: its body size, title-bar width and attr bits.
struct MWinLayout {
    int16_t w, h;
    int16_t title_w;
    uint32_t attr;
};

// A menu item's rectangle, relative to the window's corner.
struct MWinRect {
    int16_t x, y, w, h;
};

extern MWin* mwin_list[kMWinListSize]; // none = free
extern int32_t g_cr_win;               // slot of the window under the pointer, or kMWinNone

// Draw-list depths of a window: its frame, and its contents over it.
constexpr int32_t MWinFrameDepth(const MWin* win) { return win->pri * 2 + 128; }
constexpr int32_t MWinContentDepth(const MWin* win) { return win->pri * 2 + 129; }

void MWinListClear();
// Fills a window record to open at (x, y), not being dragged, with its blocks
// at `blk` (body, title bar, close box, then the items), and registers it,
// keeping the slot in `hndl`.
void MWinOpen(MWin* win, MWinBlk* blk, int16_t x, int16_t y, const MWinLayout& layout);
// Sets the rectangles of menu items first .. first + n - 1.
void MWinSetItems(MWin* win, int first, const MWinRect* rects, int n);
// The slot taken (the lowest free one), or kMWinNoSlot when every slot is in
// use: such a window is drawn, at the back, but never hovered.
int16_t MWinRegister(MWin* win);
void MWinToFront(MWin* win);
// Frees a slot; slots outside 0..31 are ignored.
void MWinUnregister(int32_t slot);
// The frontmost open window whose body or title bar holds the pointer, or kMWinNone.
int32_t MWinHitTest();
// Draws the frame, drags and raises the window; 1 when its close box was clicked.
int32_t MWinDrawFrame(MWin* win, const char* title);
// Draws n menu items; the item under the pointer, or kMWinNone.
int32_t MWinDrawMenu(MWin* win, const char* const* texts, int32_t n);

// Opens the window of a task at the position its creator wrote into param[5]
// and param[6], kept so that its corner stays on the screen (x 0..559, y 0..449).
void MWinOpenAtCreator(Gtsk* task, MWin* win, MWinBlk* blk, const MWinLayout& layout);
// The last step of a window's frame: on its task's end request the window
// leaves the window list and the task ends.
void MWinEndOnRequest(Gtsk* task, const MWin& win);
