/*
 * Opens a small window in a task's work block, then on each later call draws its frame, queues the
 * current guide message over it and ends the task on request.
 */
#include "engine/mwin_guide.h"

#include "engine/math.h"
#include "engine/mes.h"
#include "engine/sys.h"
#include "engine/task.h"

int32_t g_guide_mes = 0;

namespace {

constexpr int16_t kBodyW = 320;
constexpr int16_t kBodyH = 48;
constexpr int16_t kTitleW = 80;
constexpr int32_t kFontMessage = 0;

} // namespace

void MWinGuideInit(Gtsk* task) {
    auto* g = TaskAllocWork<MWinGuideWork>(task);
    // Without a work block the task keeps its present function, so the hand-over below is skipped.
    if (g == nullptr) return;
    *g = MWinGuideWork{};
    MWin& w = g->win;
    w.attr = 0;
    w.mode = 0;
    w.open = 1;
    w.blk = g->blk;
    // The whole body stays on the screen where it opens.
    w.x0 = static_cast<int16_t>(MathClamp(task->param[5], 0, 320));
    w.y0 = static_cast<int16_t>(MathClamp(task->param[6], 0, 450));
    // The body is where a drag started in the first frame measures from.
    g->blk[MWIN_BLK_BODY].x = w.x0;
    g->blk[MWIN_BLK_BODY].y = w.y0;
    g->blk[MWIN_BLK_BODY].w = kBodyW;
    g->blk[MWIN_BLK_BODY].h = kBodyH;
    g->blk[MWIN_BLK_TITLE].w = kTitleW;
    w.hndl = MWinRegister(&w);
    task->fn = MWinGuideMain;
}

void MWinGuideMain(Gtsk* task) {
    auto* g = TaskWork<MWinGuideWork>(task);
    MWin& w = g->win;
    const int32_t close = MWinDrawFrame(&w, "guide");
    if (g_guide_mes != 0) {
        // Placed after MWinDrawFrame, because a drag there moves the corner and the text must
        // follow in the same frame.
        PolyTextSet(&g->text, kFontMessage, static_cast<int16_t>(w.x0 + 16),
                    static_cast<int16_t>(w.y0 + 20), MesGet(g_guide_mes));
        // At depth 28 the frame is in bucket 184 and the text in 185, which the draw pass reaches
        // later.
        OtAdd(&g_ot, PRIM_TEXT, &g->text.head, MWinContentDepth(&w));
    }
    if (g_sys->mtrg_l != 0 && close == 1) task->flag |= kTaskEndRequest;
    MWinEndOnRequest(task, w);
}
