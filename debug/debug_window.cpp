/*
 * Fills a debug window's record from constant tables, then serves its frame in three steps:
 * drawing with click detection, texts queued at the window's depth, and closing. The DebugWinFrame
 * returned by the first step must reach the last one.
 */
#include "debug/debug_window.h"

#include "engine/sys.h"
#include "engine/task.h"

namespace {

constexpr int32_t kFontPlain = 1;

int16_t I16(int v) { return static_cast<int16_t>(v); }

} // namespace

void DebugWinOpen(MWin* win, MWinBlk* blk, const DebugWinShape& shape, const DebugRect* buttons,
                  int n) {
    win->attr = 0;
    win->mode = 0;
    win->open = 1;
    win->ofs_x = 0;
    win->ofs_y = 0;
    win->x0 = shape.x0;
    win->y0 = shape.y0;
    win->blk = blk;
    MWinBlk& body = blk[MWIN_BLK_BODY];
    body.x = shape.x0;
    body.y = shape.y0;
    body.w = shape.w;
    body.h = shape.h;
    blk[MWIN_BLK_TITLE].w = shape.title_w;
    // The caller's block array needs MWIN_BLK_ITEM + n entries; button i goes to MWIN_BLK_ITEM + i
    // and keeps its relative position.
    for (int i = 0; i < n; ++i) {
        MWinBlk& b = blk[MWIN_BLK_ITEM + i];
        b.x = buttons[i].x;
        b.y = buttons[i].y;
        b.w = buttons[i].w;
        b.h = buttons[i].h;
    }
    win->hndl = MWinRegister(win);
}

DebugWinFrame DebugWinDraw(MWin* win, const char* title, const char* const* labels, int32_t n) {
    DebugWinFrame f;
    f.closed = MWinDrawFrame(win, title);
    f.item = MWinDrawMenu(win, labels, n);
    f.act = f.item != kMWinNone && g_sys->mtrg_l != 0 && f.closed != 1 ? f.item : kMWinNone;
    return f;
}

// The position is added to the window's current corner on each call, so texts follow a dragged
// window.
void DebugWinText(const MWin* win, PrimText* prim, int x, int y, const char* text) {
    PolyTextSet(prim, kFontPlain, I16(win->x0 + x), I16(win->y0 + y), text);
    OtAdd(&g_ot, PRIM_TEXT, &prim->head, MWinContentDepth(win));
}

void DebugWinClose(Gtsk* task, MWin* win, const DebugWinFrame& frame) {
    if (frame.closed != 1) return;
    MWinUnregister(win->hndl);
    task->fn = TaskDie;
}
