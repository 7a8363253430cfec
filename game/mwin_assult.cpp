/*
 * Lets the player page through the battle places, pick one of the levels offered there and
 * confirm. The main function works out the offered levels from the clear counts, draws the menu
 * cut to that number, applies a click to the work and then draws the details. The choice stays in
 * the work until the window ends with its go flag set; only then is it copied to the battle
 * globals and the town task asked to end. Leaving by any other way changes none of those globals.
 */
#include "game/mwin_assult.h"

#include <array>
#include <cstddef>

#include "engine/math.h"
#include "engine/mwin_guide.h"
#include "engine/str.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/town_ctrl.h"
#include "game/town_win.h"

namespace {

constexpr MWinLayout kLayout = {260, 280, 100, 0};
constexpr int32_t kGuideOpened = 25;
constexpr int32_t kGuidePlace = 208; // + the place shown
constexpr int32_t kFontPlain = 1;
constexpr uint32_t kTagOpaque = PrimTagOpaque(0);
constexpr Rgba kRule = {250, 230, 180, 128};
constexpr Rgba kMarkLine = {255, 255, 255, 255};
constexpr int32_t kCountShown = 9; // clears from which the count is written out

constexpr std::array<MWinRect, kMWinAssultItems> ItemRects() {
    std::array<MWinRect, kMWinAssultItems> r{};
    r[MWIN_ASSULT_PREV] = {28, 20, 14, 20};
    r[MWIN_ASSULT_NEXT] = {128, 20, 14, 20};
    r[MWIN_ASSULT_GO] = {100, 250, 70, 20};
    r[MWIN_ASSULT_CANCEL] = {170, 250, 70, 20};
    // Level rows are 22 apart: the first starts at y 50 and the eighth at 50 + 22 * 7 = 204, which
    // ends at 224, above the buttons at 250. The marks, counts and chosen frame in Draw use the
    // same step, so a change here must be made there too.
    for (int i = 0; i < kBtlLevelCount; ++i)
        r[static_cast<size_t>(MWIN_ASSULT_LEVEL + i)] = {20, static_cast<int16_t>(50 + 22 * i), 40,
                                                         20};
    return r;
}
constexpr std::array<MWinRect, kMWinAssultItems> item_rect = ItemRects();

constexpr char kPrev[] = {0x11, 0};
constexpr char kNext[] = {0x12, 0};
constexpr std::array<const char*, kMWinAssultItems> assult_menu = {
    kPrev,  kNext,  "Assult", "Cancel", "lv 1", "lv 2",
    "lv 3", "lv 4", "lv 5",   "lv 6",   "lv 7", "lv 8"};

// The levels offered at a place: the first, and one more for every level
// cleared there.
int32_t LevelsOffered(int32_t place) {
    int32_t cleared = 0;
    // Counts levels with at least one clear, however many clears each has. Counts of 3, 1 and then
    // zeros give 2 cleared levels, so 3 are offered.
    for (int32_t count : g_clear_cnt[place]) cleared += count != 0 ? 1 : 0;
    // The upper bound is one past the largest result. With all eight levels cleared the sum is 9
    // and has to come back as 8, since the rows and the arrays in the work end there.
    return MathClamp(1 + cleared, 0, kBtlLevelCount + 1);
}

void Choose(Gtsk* task, MWinAssultWork& w, int32_t item) {
    switch (item) {
    case MWIN_ASSULT_PREV:
        // The mask wraps the place round, which works only while the number of places is a power
        // of two. With four places, 0 - 1 = -1 and -1 & 3 = 3.
        w.place = (w.place - 1) & (kBtlPlaceCount - 1);
        // The new place may offer fewer levels than the old one, and the first is on offer
        // everywhere.
        w.level = 0;
        break;
    case MWIN_ASSULT_NEXT:
        w.place = (w.place + 1) & (kBtlPlaceCount - 1);
        w.level = 0;
        break;
    case MWIN_ASSULT_GO:
        // Only notes the decision; the main function hands the choice over later in the same call.
        w.go = 1;
        task->flag |= kTaskEndRequest;
        break;
    case MWIN_ASSULT_CANCEL: task->flag |= kTaskEndRequest; break;
    // What remains are the level items, so item 6 gives level 2, the row labelled "lv 3". The menu
    // is drawn with the offered levels only, which keeps locked ones from getting here.
    default: w.level = item - MWIN_ASSULT_LEVEL; break;
    }
}

// The place's name, a rule under it, the marks of each offered level's clears
// (and the count from nine on), and a frame around the chosen level.
void Draw(MWinAssultWork& w, int32_t levels) {
    const int x = w.win.x0, y = w.win.y0;
    const int32_t depth = MWinContentDepth(&w.win);
    PolyTextSet(&w.name, kFontPlain, static_cast<int16_t>(x + 56), static_cast<int16_t>(y + 22),
                place_name[static_cast<size_t>(w.place)]);
    OtAdd(&g_ot, PRIM_TEXT, &w.name.head, depth);
    PrimRectSet(&w.rule, kTagOpaque, x + 46, y + 42, 80, 1, kRule);
    OtAdd(&g_ot, PRIM_BOX, &w.rule.head, depth);
    for (int i = 0; i < levels; ++i) {
        const int32_t clears = g_clear_cnt[w.place][i];
        // Limits the marks to the eight that the arrays hold for each level, while the count below
        // still uses the full number of clears.
        const int32_t marks = MathClamp(clears, 0, kAssultMarks + 1);
        for (int j = 0; j < marks; ++j) {
            // The green part rises with each mark from 80 to 80 + 20 * 7 = 220, so it stays within
            // a byte.
            const Rgba fill = {180, static_cast<uint8_t>(80 + 20 * j), 20, 128};
            PrimRectSet(&w.mark[i][j], kTagOpaque, x + 64 + 12 * j, y + 52 + 22 * i, 10, 14,
                        kMarkLine);
            // Starts one pixel right of and below the outline's corner, so the outline stays
            // visible.
            PrimRectSet(&w.mark_fill[i][j], kTagOpaque, x + 65 + 12 * j, y + 53 + 22 * i, 10, 12,
                        fill);
            OtAdd(&g_ot, PRIM_FRAME, &w.mark[i][j].head, depth);
            OtAdd(&g_ot, PRIM_TILE, &w.mark_fill[i][j].head, depth);
        }
        if (clears >= kCountShown) {
            char digits[4];
            StrDec3Abs(digits, clears);
            PolyTextSet(&w.count[i], kFontPlain, static_cast<int16_t>(x + 160),
                        static_cast<int16_t>(y + 50 + 22 * i), digits);
            OtAdd(&g_ot, PRIM_TEXT, &w.count[i].head, depth);
        }
    }
    // Starts two pixels left of and above the level's menu item, so the frame surrounds the label.
    PrimRectSet(&w.chosen, kTagOpaque, x + 18, y + 48 + 22 * w.level, 43, 25, kRule);
    OtAdd(&g_ot, PRIM_FRAME, &w.chosen.head, depth);
}

void MWinAssultMain(Gtsk* task) {
    auto& w = *TaskWork<MWinAssultWork>(task);
    const int32_t levels = LevelsOffered(w.place);
    const int32_t close = MWinDrawFrame(&w.win, "place");
    // The level items come last in the menu, so shortening the count hides the locked ones: with
    // one level offered, 4 + 1 = 5 items are drawn.
    const int32_t item = MWinDrawMenu(&w.win, assult_menu.data(), MWIN_ASSULT_LEVEL + levels);
    if (g_sys->mtrg_l != 0) {
        if (item != kMWinNone) Choose(task, w, item);
        if (close == 1) task->flag |= kTaskEndRequest;
    }
    // Comes after the click is handled, so paging to another place already picks that place's
    // message; place 2 gives 208 + 2 = 210.
    if (item != kMWinNone) g_guide_mes = kGuidePlace + w.place;
    Draw(w, levels);
    // Closing after "Assult" hands the choice to the town, which leaves.
    if ((task->flag & kTaskEndRequest) != 0 && w.go != 0) {
        // Zero marks this as leaving for battle; the return window sets the same global to 1 when
        // the town is left for the title.
        g_ret_title = 0;
        g_btl_place = w.place;
        g_btl_lv = w.level;
        // The town may be gone already, so the lookup is tested before its flag is set.
        if (Gtsk* town = TaskFind(TASK_TOWN_CTRL)) town->flag |= kTaskEndRequest;
    }
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinAssultInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinAssultWork>(task);
    if (w == nullptr) return;
    *w = MWinAssultWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, kLayout);
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinAssultItems);
    // This message stands until the pointer first reaches an item, when the main function replaces
    // it.
    g_guide_mes = kGuideOpened;
    task->fn = MWinAssultMain;
}
