/*
 * Composes boxes and lists from single grid cells and strings, and runs the list cursor as a small
 * state machine kept in the TextRect. TextRectSet and TextRectReset prepare a rectangle, and
 * TextBoxPrintList draws its frame and entries. TextListCursor then has to run each frame to time
 * the key repeat and redraw the marker.
 */
#include "engine/text_widget.h"

#include "engine/sys.h"
#include "engine/text_grid.h"

namespace {

constexpr int kUpFirstDelay = 30;   // frames past which Up repeats
constexpr int kDownFirstDelay = 20; // Down repeats sooner
constexpr int kRepeatDelay = 2;     // then every third frame
constexpr uint16_t kCursorCell = TEXT_CELL_CURSOR | TEXT_GLYPH_CURSOR;
constexpr uint16_t kCursorClearCell = TEXT_CELL_CURSOR | TEXT_GLYPH_BLANK;

int8_t I8(int v) { return static_cast<int8_t>(v); }

void StepUp(TextRect* r) { r->cursor = r->cursor - 1 < 0 ? I8(r->count - 1) : I8(r->cursor - 1); }

// Testing with >= also returns a cursor beyond a shortened list to 0, since TextRectSet leaves the
// cursor alone.
void StepDown(TextRect* r) { r->cursor = r->cursor + 1 >= r->count ? 0 : I8(r->cursor + 1); }

// Counts the frame and steps once the timer passes `delay`, going on in
// `next`; the list goes idle once the key is let go.
void Repeat(TextRect* r, bool held, void (*step)(TextRect*), int delay, TextListState next) {
    r->timer = I8(r->timer + g_sys->frame_step);
    // At most one step is taken per call, however large frame_step is; at one per frame, a delay
    // of 2 steps on the third call.
    if (r->timer > delay) {
        step(r);
        r->state = next;
        r->timer = 0;
    }
    if (!held) r->state = TEXT_LIST_IDLE;
}

void MoveCursor(TextRect* r, uint16_t held) {
    const bool up = (held & PAD_UP) != 0, down = (held & PAD_DOWN) != 0;
    switch (r->state) {
    case TEXT_LIST_IDLE:
        if (up) {
            StepUp(r);
            r->state = TEXT_LIST_UP_DELAY;
            r->timer = 0;
        }
        // This is not an else: with both keys down the cursor goes up and back, and the Down
        // timing takes over.
        if (down) {
            StepDown(r);
            r->state = TEXT_LIST_DOWN_DELAY;
            r->timer = 0;
        }
        return;
    case TEXT_LIST_UP_DELAY: Repeat(r, up, StepUp, kUpFirstDelay, TEXT_LIST_UP_REPEAT); return;
    case TEXT_LIST_DOWN_DELAY:
        Repeat(r, down, StepDown, kDownFirstDelay, TEXT_LIST_DOWN_REPEAT);
        return;
    case TEXT_LIST_UP_REPEAT: Repeat(r, up, StepUp, kRepeatDelay, TEXT_LIST_UP_REPEAT); return;
    case TEXT_LIST_DOWN_REPEAT:
        Repeat(r, down, StepDown, kRepeatDelay, TEXT_LIST_DOWN_REPEAT);
        return;
    default: return;
    }
}

} // namespace

void TextBoxDraw(int x, int y, int w, int h) {
    const int right = x + w - 1, bottom = y + h - 1;
    TextGridPutCell(x, y, TEXT_GLYPH_TOP_LEFT);
    TextGridPutCell(right, y, TEXT_GLYPH_TOP_RIGHT);
    TextGridPutCell(x, bottom, TEXT_GLYPH_BOTTOM_LEFT);
    TextGridPutCell(right, bottom, TEXT_GLYPH_BOTTOM_RIGHT);
    for (int c = x + 1; c < right; ++c) {
        TextGridPutCell(c, y, TEXT_GLYPH_TOP);
        TextGridPutCell(c, bottom, TEXT_GLYPH_BOTTOM);
    }
    for (int r = y + 1; r < bottom; ++r) {
        TextGridPutCell(x, r, TEXT_GLYPH_LEFT);
        TextGridPutCell(right, r, TEXT_GLYPH_RIGHT);
    }
    // The blank is a drawn glyph, unlike the empty 0 that TextAreaClear writes, and it replaces
    // earlier text inside the box.
    for (int r = y + 1; r < bottom; ++r)
        for (int c = x + 1; c < right; ++c) TextGridPutCell(c, r, TEXT_GLYPH_BLANK);
}

void TextAreaClear(int x, int y, int w, int h) {
    for (int j = 0; j <= h; ++j)
        for (int i = 0; i <= w; ++i) TextGridPutCell(x + i, y + j, 0);
}

void TextRectSet(TextRect* rect, int x, int y, int w, int h, int count) {
    rect->x = I8(x);
    rect->y = I8(y);
    rect->w = I8(w);
    rect->h = I8(h);
    rect->count = I8(count);
}

void TextRectReset(TextRect* rect) {
    rect->cursor = 0;
    // The timer may keep its old value, because leaving the idle state sets it to 0.
    rect->state = TEXT_LIST_IDLE;
}

void TextRectDrawBox(const TextRect* rect) { TextBoxDraw(rect->x, rect->y, rect->w, rect->h); }

void TextRectClear(const TextRect* rect) { TextAreaClear(rect->x, rect->y, rect->w, rect->h); }

void TextBoxPrintList(const TextRect* rect, const char* const* entries) {
    TextRectDrawBox(rect);
    // Column x + 1 stays free for the cursor. Entries are not clipped: more than w - 3 characters
    // run over the right border.
    for (int i = 0; i < rect->count; ++i) TextGridPrint(rect->x + 2, rect->y + 1 + i, entries[i]);
}

void TextListCursor(TextRect* rect, int pad) {
    const uint16_t held = pad == 0 || pad == 1 ? g_sys->pad[pad] : 0;
    if (rect->count <= 0) {
        rect->cursor = 0;
    } else {
        MoveCursor(rect, held);
    }
    // The previous row is not remembered, so the whole inner column is cleared before the marker
    // is set.
    for (int r = rect->y + 1; r <= rect->y + rect->h - 2; ++r)
        TextGridPutCell(rect->x + 1, r, kCursorClearCell);
    TextGridPutCell(rect->x + 1, rect->y + 1 + rect->cursor, kCursorCell);
}
