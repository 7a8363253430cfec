#include "engine/mwin.h"

#include "engine/math.h"
#include "engine/sys.h"
#include "engine/task.h"

MWin* mwin_list[kMWinListSize];
int32_t g_cr_win = kMWinNone;

namespace {

constexpr int16_t kPriFront = 28;
constexpr int16_t kPriBack = 3;
constexpr int16_t kPriAgeFloor = 4; // windows at this depth or below no longer age

constexpr Rgba kDark = {140, 70, 50, 128};
constexpr Rgba kLight = {250, 230, 180, 128};
constexpr uint32_t kTagOpaque = 1;

constexpr int16_t kTitleH = 16;
constexpr int16_t kCloseSize = 14;
constexpr char kCloseMark[] = {0x10, 0};

constexpr int32_t kFontPlain = 1;
constexpr int32_t kFontLight = 2;

int16_t I16(int v) { return static_cast<int16_t>(v); }

// Left and top edges belong to a rectangle, right and bottom edges do not.
bool PointerIn(int x, int y, int w, int h) {
    const int mx = g_sys->mx, my = g_sys->my;
    return mx >= x && mx < x + w && my >= y && my < y + h;
}

bool PointerInBlk(const MWinBlk& b) { return PointerIn(b.x, b.y, b.w, b.h); }

bool Clicked() { return g_sys->mtrg_l != 0; }

void SetTile(PrimTile* p, int x, int y, int w, int h, Rgba c) {
    PrimRectSet(p, kTagOpaque, x, y, w, h, c);
}

void SetBox(PrimBox* p, int x, int y, int w, int h, Rgba c) {
    PrimRectSet(p, kTagOpaque, x, y, w, h, c);
}

// A block filled with one colour and outlined one pixel outside in the other.
void SetPanel(MWinBlk* b, Rgba fill, Rgba line) {
    SetTile(&b->fill, b->x, b->y, b->w, b->h, fill);
    SetBox(&b->line, b->x - 1, b->y - 1, b->w + 1, b->h + 1, line);
}

void Age() {
    for (MWin* w : mwin_list) {
        if (w != nullptr && w->open != 0 && w->pri > kPriAgeFloor) --w->pri;
    }
}

// Hands out the depths 28, 27, ... (never below 3) by falling depth, a tie
// going to the later slot, so every open window keeps its place in the order.
void ReRank() {
    bool marked[kMWinListSize];
    for (int s = 0; s < kMWinListSize; ++s)
        marked[s] = mwin_list[s] != nullptr && mwin_list[s]->open != 0;
    int16_t depth = kPriFront;
    for (;;) {
        int top = -1;
        for (int s = 0; s < kMWinListSize; ++s) {
            if (marked[s] && (top < 0 || mwin_list[s]->pri >= mwin_list[top]->pri)) top = s;
        }
        if (top < 0) return;
        marked[top] = false;
        mwin_list[top]->pri = depth;
        if (depth > kPriBack) --depth;
    }
}

bool IsCurrent(const MWin* win) { return g_cr_win == win->hndl; }

// A press on the title bar of the window under the pointer starts a drag,
// which then follows the pointer until the button is released, wherever the
// pointer goes.
void Drag(MWin* win) {
    if ((win->attr & MWIN_ATTR_NO_DRAG) != 0) return;
    const bool dragging = (win->mode & MWIN_MODE_DRAG) != 0;
    if (!IsCurrent(win) && !dragging) return;
    if (!dragging && !(PointerInBlk(win->blk[MWIN_BLK_TITLE]) && Clicked())) return;
    if (win->mode == 0) {
        MWinToFront(win);
        win->mode |= MWIN_MODE_DRAG;
        win->ofs_x = I16(g_sys->mx - win->blk[MWIN_BLK_BODY].x);
        win->ofs_y = I16(g_sys->my - win->blk[MWIN_BLK_BODY].y);
    }
    win->x0 = I16(g_sys->mx - win->ofs_x);
    win->y0 = I16(g_sys->my - win->ofs_y);
}

// The title bar stands 4 pixels out to the left and above the body.
void PlaceTitle(MWin* win) {
    MWinBlk& title = win->blk[MWIN_BLK_TITLE];
    title.x = I16(win->x0 - 4);
    title.y = I16(win->y0 - 4);
    title.h = kTitleH;
}

void PlaceBlocks(MWin* win) {
    MWinBlk& body = win->blk[MWIN_BLK_BODY];
    MWinBlk& close = win->blk[MWIN_BLK_CLOSE];
    body.x = win->x0;
    body.y = win->y0;
    PlaceTitle(win);
    close.x = I16(win->x0 + body.w - 16);
    close.y = I16(win->y0 + 2);
    close.w = kCloseSize;
    close.h = kCloseSize;
}

} // namespace

void MWinListClear() {
    for (MWin*& w : mwin_list) w = nullptr;
}

void MWinOpen(MWin* win, MWinBlk* blk, int16_t x, int16_t y, const MWinLayout& layout) {
    win->attr = layout.attr;
    win->mode = 0;
    win->open = 1;
    win->ofs_x = 0;
    win->ofs_y = 0;
    win->blk = blk;
    win->x0 = x;
    win->y0 = y;
    // The body is where a drag started in the first frame measures from.
    MWinBlk& body = blk[MWIN_BLK_BODY];
    body.x = x;
    body.y = y;
    body.w = layout.w;
    body.h = layout.h;
    blk[MWIN_BLK_TITLE].w = layout.title_w;
    win->hndl = MWinRegister(win);
}

void MWinSetItems(MWin* win, int first, const MWinRect* rects, int n) {
    for (int i = 0; i < n; ++i) {
        MWinBlk& b = win->blk[MWIN_BLK_ITEM + first + i];
        b.x = rects[i].x;
        b.y = rects[i].y;
        b.w = rects[i].w;
        b.h = rects[i].h;
    }
}

int16_t MWinRegister(MWin* win) {
    int16_t slot = 0;
    while (slot < kMWinListSize && mwin_list[slot] != nullptr) ++slot;
    if (slot == kMWinListSize) {
        // Outside the list it is never ranked nor hovered; it is drawn behind
        // every listed window, none of which it may seem to cover.
        win->pri = kPriBack;
        return kMWinNoSlot;
    }
    Age();
    mwin_list[slot] = win;
    win->pri = kPriFront;
    ReRank();
    return slot;
}

void MWinToFront(MWin* win) {
    Age();
    win->pri = kPriFront;
    ReRank();
}

void MWinUnregister(int32_t slot) {
    if (slot < 0 || slot >= kMWinListSize) return;
    mwin_list[slot] = nullptr;
}

int32_t MWinHitTest() {
    int32_t best = 0;
    int32_t result = kMWinNone;
    for (int s = 0; s < kMWinListSize; ++s) {
        const MWin* w = mwin_list[s];
        if (w == nullptr || w->open == 0) continue;
        const bool in_body =
            PointerIn(w->x0, w->y0, w->blk[MWIN_BLK_BODY].w, w->blk[MWIN_BLK_BODY].h);
        if ((in_body || PointerInBlk(w->blk[MWIN_BLK_TITLE])) && w->pri >= best) {
            best = w->pri;
            result = s;
        }
    }
    return result;
}

int32_t MWinDrawFrame(MWin* win, const char* title) {
    MWinBlk& body = win->blk[MWIN_BLK_BODY];
    MWinBlk& bar = win->blk[MWIN_BLK_TITLE];
    MWinBlk& close = win->blk[MWIN_BLK_CLOSE];
    PlaceTitle(win);
    if (g_sys->mbtn_l == 0) win->mode &= static_cast<uint16_t>(~MWIN_MODE_DRAG);
    Drag(win);
    PlaceBlocks(win);
    if (IsCurrent(win) && PointerInBlk(body) && Clicked()) MWinToFront(win);

    const bool has_close = (win->attr & MWIN_ATTR_NO_CLOSE) == 0;
    SetPanel(&body, kDark, kLight);
    SetPanel(&bar, kLight, kDark);
    PolyTextSet(&bar.text, kFontLight, I16(bar.x + 4), bar.y, title);
    if (has_close) {
        SetTile(&close.fill, close.x, close.y, close.w, close.h, kLight);
        PolyTextSet(&close.text, kFontLight, I16(close.x + 3), I16(close.y - 3), kCloseMark);
    }

    // The bucket draws its last-queued primitive first: the body fill goes
    // under everything, the title text over everything.
    const int32_t depth = MWinFrameDepth(win);
    OtAdd(&g_ot, PRIM_TEXT, &bar.text.head, depth);
    OtAdd(&g_ot, PRIM_BOX, &bar.line.head, depth);
    OtAdd(&g_ot, PRIM_TILE, &bar.fill.head, depth);
    if (has_close) {
        OtAdd(&g_ot, PRIM_TEXT, &close.text.head, depth);
        OtAdd(&g_ot, PRIM_TILE, &close.fill.head, depth);
    }
    OtAdd(&g_ot, PRIM_BOX, &body.line.head, depth);
    OtAdd(&g_ot, PRIM_TILE, &body.fill.head, depth);

    return has_close && IsCurrent(win) && PointerInBlk(close) && Clicked() ? 1 : 0;
}

int32_t MWinDrawMenu(MWin* win, const char* const* texts, int32_t n) {
    int32_t hovered = kMWinNone;
    if (IsCurrent(win)) {
        for (int32_t i = 0; i < n; ++i) {
            const MWinBlk& b = win->blk[MWIN_BLK_ITEM + i];
            if (PointerIn(win->x0 + b.x, win->y0 + b.y, b.w, b.h)) {
                hovered = i;
                break;
            }
        }
    }
    const int32_t depth = MWinContentDepth(win);
    for (int32_t i = 0; i < n; ++i) {
        MWinBlk& b = win->blk[MWIN_BLK_ITEM + i];
        const int x = win->x0 + b.x, y = win->y0 + b.y;
        if (i != hovered) {
            PolyTextSet(&b.text, kFontPlain, I16(x + 4), I16(y + 2), texts[i]);
            OtAdd(&g_ot, PRIM_TEXT, &b.text.head, depth);
            continue;
        }
        SetTile(&b.fill, x, y, b.w, b.h, kLight);
        SetBox(&b.line, x + 3, y + 17, b.w - 6, 1, kDark); // the underline
        PolyTextSet(&b.text, kFontLight, I16(x + 4), I16(y + 3), texts[i]);
        OtAdd(&g_ot, PRIM_TEXT, &b.text.head, depth);
        OtAdd(&g_ot, PRIM_BOX, &b.line.head, depth);
        OtAdd(&g_ot, PRIM_TILE, &b.fill.head, depth);
    }
    return hovered;
}

void MWinOpenAtCreator(Gtsk* task, MWin* win, MWinBlk* blk, const MWinLayout& layout) {
    const auto x = static_cast<int16_t>(MathClamp(task->param[5], 0, 560));
    const auto y = static_cast<int16_t>(MathClamp(task->param[6], 0, 450));
    MWinOpen(win, blk, x, y, layout);
}

void MWinEndOnRequest(Gtsk* task, const MWin& win) {
    if ((task->flag & kTaskEndRequest) == 0) return;
    MWinUnregister(win.hndl);
    task->fn = TaskDie;
}
