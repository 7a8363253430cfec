/*
 * Runs the window that lists the player's roster and sends members to the field. Each frame
 * MWinChrSelMain sizes the window to the roster, rewrites the labels, draws, publishes the row
 * picked by the menu in g_sel_chr_s and passes a click to Choose. That scrolls the list, puts a
 * member on the field through Dispatch, or selects the unit already there through SelectOnField.
 * The rows are roster slots counted from w.scroll, and labels, selection and clicks must all use
 * that same sum.
 */
#include "battle/mwin_chr_sel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "battle/battle_ctrl.h"
#include "battle/battle_task_tbl.h"
#include "battle/battle_win.h"
#include "battle/mwin_chr_status.h"
#include "engine/math.h"
#include "engine/task.h"
#include "replay/btl_log.h"
#include "world/chr.h"
#include "world/field.h"

namespace {

constexpr int16_t kBodyW = 120;
constexpr int16_t kTitleW = 72;
constexpr int32_t kRowH = 20;
constexpr int32_t kMinH = 40, kMaxH = 420;
// The status window opens to the list's right, a little lower.
constexpr int32_t kStatusDx = kBodyW + 2, kStatusDy = 40;
constexpr char kArrowUp = 0x13, kArrowDown = 0x14; // of the proportional font

constexpr std::array<MWinRect, kMWinChrSelItems> ItemRects() {
    std::array<MWinRect, kMWinChrSelItems> r{};
    r[CHR_SEL_UP] = {4, 14, 16, 20};
    r[CHR_SEL_DOWN] = {4, 34, 16, 20};
    for (int i = 0; i < kChrSelRows; ++i)
        r[static_cast<size_t>(CHR_SEL_ROW + i)] = {24, static_cast<int16_t>(14 + kRowH * i), 86,
                                                   20};
    return r;
}
constexpr std::array<MWinRect, kMWinChrSelItems> item_rect = ItemRects();

// One buffer shared by the window's frames; SetLabels rewrites it before each menu drawing.
char chr_sel_label[kChrSelLabels][kChrSelLabelBytes];
constexpr std::array<const char*, kChrSelLabels> LabelTexts() {
    std::array<const char*, kChrSelLabels> t{};
    for (int i = 0; i < kChrSelLabels; ++i) t[static_cast<size_t>(i)] = chr_sel_label[i];
    return t;
}
// Can be constant because only the buffer's text changes, never its addresses.
constexpr std::array<const char*, kChrSelLabels> chr_sel_text = LabelTexts();

// Gives the list its length only. Rows index chr_sou directly, so the list counts on employed
// members filling the roster from slot 0.
int32_t EmployedCount() {
    int32_t n = 0;
    for (const Chr& c : chr_sou) n += c.f != 0 && c.team == TEAM_PLAYER ? 1 : 0;
    return n;
}

// The arrows, then the names of the rows shown, each read from the 10-byte
// name field up to its first zero.
void SetLabels(int32_t scroll, int32_t rows) {
    // Clearing first gives the copied names their closing zero, and leaves the label of an empty
    // slot blank. A label must therefore be longer than the longest name.
    std::memset(chr_sel_label, 0, sizeof(chr_sel_label));
    chr_sel_label[CHR_SEL_UP][0] = kArrowUp;
    chr_sel_label[CHR_SEL_DOWN][0] = kArrowDown;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t s = scroll + i;
        if (s < 0 || s >= kChrSouCount || chr_sou[s].f == 0) continue;
        const std::string_view name = ChrGetName(&chr_sou[s]);
        std::copy(name.begin(), name.end(), chr_sel_label[CHR_SEL_ROW + i]);
    }
}

// A copy of roster member s walks onto the field from the start point as a
// new unit, selected, with the camera on the start point. With the field
// full, or no room for its task, nothing happens.
void Dispatch(Gtsk* task, int32_t s) {
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    const TaskFn init = BattleTaskInit(TASK_UNIT);
    // Checked before ChrSendToField, so that a missing anchor or init function does not use up a
    // field record.
    if (anchor == nullptr || init == nullptr) return;
    const int32_t id = ChrSendToField(s);
    if (!ChrIsUnitId(id)) return;
    Gtsk* unit = TaskCreate(anchor, task, init, TASK_UNIT);
    if (unit == nullptr) {
        // The record is already taken by now and is given back, since no task would run it.
        chr_game[id].f = 0;
        return;
    }
    unit->param[2] = id;
    g_sel_chr = id;
    // Marked only once the unit has its task; from then on Choose selects this member instead of
    // sending another copy.
    chr_sou[s].regist = 1;
    Chr& c = chr_game[id];
    c.x = g_start_x;
    c.z = g_start_z;
    c.mode = CHR_MODE_APPEAR;
    g_field_z = g_start_z;
    g_field_x = g_start_x + kBattleCameraOffsetX;
    BtlLogDispatch(id);
}

// The member's unit already on the field (the first copy found) is selected
// and the camera goes to its z.
void SelectOnField(int32_t s) {
    for (int32_t i = 0; i < kChrGameCount; ++i) {
        const Chr& c = chr_game[i];
        if (c.f == 0 || c.team != TEAM_PLAYER || c.sou_id != s) continue;
        g_sel_chr = i;
        // The selection passes from the roster row to the field unit, replacing what
        // MWinChrSelMain wrote earlier in the frame.
        g_sel_chr_s = kChrNone;
        g_field_x = kBattleCameraOffsetX;
        g_field_z = c.z;
        return;
    }
}

void Choose(Gtsk* task, MWinChrSelWork& w, int32_t item, int32_t count) {
    if (item == CHR_SEL_UP) {
        w.scroll = std::max(w.scroll - kChrSelScrollStep, 0);
        return;
    }
    if (item == CHR_SEL_DOWN) {
        // For a list shorter than the window, count - kChrSelRows is negative, and the outer max
        // brings the scroll back to 0.
        w.scroll = std::max(std::min(w.scroll + kChrSelScrollStep, count - kChrSelRows), 0);
        return;
    }
    // With a scroll of 5, the third row shown is slot 7.
    const int32_t s = w.scroll + item - CHR_SEL_ROW;
    if (s < 0 || s >= kChrSouCount) return;
    if (chr_sou[s].f != 0 && chr_sou[s].regist == 0) {
        Dispatch(task, s);
    } else {
        // Also reached for an empty slot; unless a player unit on the field carries that sou_id,
        // nothing changes.
        SelectOnField(s);
    }
}

void MWinChrSelMain(Gtsk* task) {
    auto& w = *TaskWork<MWinChrSelWork>(task);
    const int32_t count = EmployedCount();
    const int32_t rows = MathClamp(count, 0, kChrSelRows + 1);
    // Three rows give a body 100 high; an empty list still gets 40.
    w.blk[MWIN_BLK_BODY].h = static_cast<int16_t>(MathClamp((rows + 2) * kRowH, kMinH, kMaxH));
    SetLabels(w.scroll, rows);
    const int32_t close = MWinDrawFrame(&w.win, "unit");
    const int32_t item = MWinDrawMenu(&w.win, chr_sel_text.data(), CHR_SEL_ROW + rows);
    // Written every frame, so it falls back to kChrNone when the menu reports an arrow or nothing.
    g_sel_chr_s =
        item != kMWinNone && item >= CHR_SEL_ROW ? w.scroll + item - CHR_SEL_ROW : kChrNone;
    const int32_t clicked = BattleWinClicked(item, close);
    // Comes after the drawing, so a scroll shows from the next frame.
    if (clicked != kMWinNone) Choose(task, w, clicked, count);
    if (close != 0) task->flag |= kTaskEndRequest;
    MWinEndOnRequest(task, w.win);
}

} // namespace

// The status window is opened only once this window has its work, at an offset from the same
// creator's position. MWinChrSelMain is installed last, when the frame and the item rectangles it
// draws with are set.
void MWinChrSelInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinChrSelWork>(task);
    if (w == nullptr) return;
    *w = MWinChrSelWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, {kBodyW, kMinH, kTitleW, 0});
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinChrSelItems);
    w->scroll = 0;
    BattleWinOpenOnce(task, TASK_MWIN_CHR_STATUS, MWinChrStatusInit, task->param[5] + kStatusDx,
                      task->param[6] + kStatusDy);
    task->fn = MWinChrSelMain;
}
