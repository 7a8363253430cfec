/*
 * Keeps a list of save slots in a work block owned by the window that uses it. Opening reads the
 * slot headers into the block, input turns clicks into a chosen slot or an item for the owner to
 * act on, and drawing shows the dates and the choice from that same block. Input goes before
 * drawing in a frame, so that a new choice, or a header reread by a save in between, shows at
 * once.
 */
#include "game/mwin_slot.h"

#include <array>
#include <cstddef>

#include "engine/ot.h"
#include "engine/str.h"
#include "engine/sys.h"

namespace {

// A close box, and it can be dragged.
constexpr MWinLayout kLayout = {200, 160, 80, 0};

// The five rows, 20 apart, then the action and "Cancel".
constexpr int16_t kRowStep = 20;
// An item's index here is also the number the menu gives back, so the order must match the labels
// and MWinSlotItem. Row 4 starts at 20 + 20 * 4 = 100 and ends at 120, which leaves 10 free above
// the buttons at 130.
constexpr std::array<MWinRect, kMWinSlotItems> ItemRects() {
    std::array<MWinRect, kMWinSlotItems> rects{};
    for (int s = 0; s < kSaveSlotCount; ++s)
        rects[static_cast<size_t>(s)] = {4, static_cast<int16_t>(20 + kRowStep * s), 100, 20};
    rects[MWIN_SLOT_ACTION] = {24, 130, 68, 20};
    rects[MWIN_SLOT_CANCEL] = {94, 130, 68, 20};
    return rects;
}
constexpr std::array<MWinRect, kMWinSlotItems> item_rect = ItemRects();

// A row's date, relative to the window: three right-aligned digits each.
constexpr int16_t kRowTextY = 22;
constexpr int16_t kYearX = 80, kMonthX = 112, kSlashX = 144, kDayX = 152;
constexpr const char* kEmptyRow = "-----------";
constexpr int32_t kFontRow = 1;

constexpr int16_t kChosenX = 4, kChosenW = 180, kChosenH = 16;
constexpr Rgba kChosenColor = {250, 230, 180, 128};

int16_t At(int16_t origin, int offset) { return static_cast<int16_t>(origin + offset); }

} // namespace

void MWinSlotOpen(MWinSlotWork* w, int16_t x, int16_t y) {
    for (int s = 0; s < kSaveSlotCount; ++s) SaveReadHeader(s, &w->head[s]);
    w->slot = 0;
    MWinOpen(&w->win, w->blk, x, y, kLayout);
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinSlotItems);
}

int32_t MWinSlotInput(MWinSlotWork* w, const char* title, const char* const* labels) {
    const int32_t close = MWinDrawFrame(&w->win, title);
    const int32_t item = MWinDrawMenu(&w->win, labels, kMWinSlotItems);
    if (close != 0) return MWIN_SLOT_CANCEL;
    // The menu also reports an item that the pointer merely rests on, so mtrg_l decides whether it
    // counts as a click.
    if (g_sys->mtrg_l == 0 || item == kMWinNone) return kMWinNone;
    if (item < kSaveSlotCount) {
        w->slot = item;
        return kMWinNone;
    }
    return item;
}

void MWinSlotDraw(MWinSlotWork* w) {
    const MWin& win = w->win;
    const int32_t depth = MWinContentDepth(&win);
    for (int s = 0; s < kSaveSlotCount; ++s) {
        const int16_t y = At(win.y0, kRowTextY + kRowStep * s);
        PrimText* text = w->row_text[s];
        // An unreadable slot has an all-zero header and lands here too. Only the first of the
        // row's four texts is set and added.
        if (w->head[s].used == 0) {
            PolyTextSet(&text[0], kFontRow, At(win.x0, kYearX), y, kEmptyRow);
            OtAdd(&g_ot, PRIM_TEXT, &text[0].head, depth);
            continue;
        }
        char year[4], month[4], day[4];
        StrDec3Abs(year, w->head[s].year);
        StrDec3Abs(month, w->head[s].month);
        StrDec3Abs(day, w->head[s].day);
        PolyTextSet(&text[0], kFontRow, At(win.x0, kYearX), y, year);
        PolyTextSet(&text[1], kFontRow, At(win.x0, kMonthX), y, month);
        PolyTextSet(&text[2], kFontRow, At(win.x0, kSlashX), y, "/");
        PolyTextSet(&text[3], kFontRow, At(win.x0, kDayX), y, day);
        for (int t = 0; t < kMWinSlotRowTexts; ++t) OtAdd(&g_ot, PRIM_TEXT, &text[t].head, depth);
    }
    PrimBox& box = w->chosen;
    box.head.tag = PrimTagOpaque(0);
    box.color = kChosenColor;
    box.x = At(win.x0, kChosenX);
    // The first row lies one step down, so slot 0 gives 20 and slot 4 gives 100, the tops of their
    // item rectangles.
    box.y = At(win.y0, kRowStep * (w->slot + 1));
    box.w = kChosenW;
    box.h = kChosenH;
    OtAdd(&g_ot, PRIM_BOX, &box.head, depth);
}
