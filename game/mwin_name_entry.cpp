/*
 * Edits a copy of the unit's name with a grid of on-screen keys. The init function fills the copy
 * from the unit's record, and each click goes through Press, which moves the cursor, overwrites a
 * character or confirms. The record and the gold change only on "OK"; closing the window or losing
 * the selection drops the edit. The key tables are built at compile time and share one key order,
 * so labels, positions and typed characters stay matched.
 */
#include "game/mwin_name_entry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/mwin_guide.h"
#include "engine/str.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/town_win.h"
#include "world/chr.h"
#include "world/time.h"

namespace {

constexpr MWinLayout kLayout = {274, 240, 112, 0};
constexpr int kKeyColumns = 13;
constexpr int32_t kGuideKey = 59;
constexpr int32_t kFontPlain = 1;
constexpr int32_t kFontName = 0; // the 16-pixel font, one character to each 18-pixel place
constexpr uint32_t kTagOpaque = PrimTagOpaque(0);
constexpr Rgba kRule = {250, 230, 180, 128};

// The characters of keys 0..65, in key order.
constexpr std::string_view key_chars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-!? ";
// Press uses a key number directly as an index into this string, so the characters must fill the
// keys before the cursor keys exactly.
static_assert(key_chars.size() == kNameKeyLeft);

struct KeyTexts {
    // Three bytes hold the longest label, "OK", with its closing zero.
    std::array<std::array<char, 3>, kMWinNameEntryKeys> text;
};
constexpr KeyTexts MakeKeyTexts() {
    KeyTexts k{};
    for (size_t i = 0; i < key_chars.size(); ++i) k.text[i] = {key_chars[i], 0, 0};
    k.text[kNameKeyLeft] = {'<', 0, 0};
    k.text[kNameKeyRight] = {'>', 0, 0};
    k.text[kNameKeyOk] = {'O', 'K', 0};
    return k;
}
constexpr KeyTexts key_texts = MakeKeyTexts();

constexpr std::array<const char*, kMWinNameEntryKeys> MakeKeyLabels() {
    std::array<const char*, kMWinNameEntryKeys> labels{};
    // The labels are pointers into key_texts, which therefore has to be a namespace constant and
    // not a temporary.
    for (size_t i = 0; i < labels.size(); ++i) labels[i] = key_texts.text[i].data();
    return labels;
}
constexpr std::array<const char*, kMWinNameEntryKeys> key_labels = MakeKeyLabels();

constexpr std::array<MWinRect, kMWinNameEntryKeys> KeyRects() {
    std::array<MWinRect, kMWinNameEntryKeys> r{};
    for (int k = 0; k < kMWinNameEntryKeys; ++k) {
        // Keys fill rows of 13 from the left. Key 40 is in row 3, column 1, at x 10 + 18 = 28 and
        // y 48 + 60 = 108; "OK" is key 68, in row 5, column 3, and is wider than the rest.
        const int row = k / kKeyColumns, column = k % kKeyColumns;
        r[static_cast<size_t>(k)] = {static_cast<int16_t>(10 + 18 * column),
                                     static_cast<int16_t>(48 + 20 * row),
                                     static_cast<int16_t>(k == kNameKeyOk ? 30 : 18), 18};
    }
    return r;
}
constexpr std::array<MWinRect, kMWinNameEntryKeys> key_rect = KeyRects();

constexpr int32_t kLastPlace = kNameEntryLength - 1;

// A typed character replaces the one at the cursor; the eighth place takes
// every further one. Whether the unit was renamed.
bool Press(MWinNameEntryWork& w, Chr& c, int32_t key) {
    switch (key) {
    case kNameKeyLeft: w.cursor = std::max(w.cursor - 1, 0); break;
    // The cursor may go no further than the place just after the text, so no gap of zeros can
    // arise in the name. With "Bob" and the cursor at 3, min(4, 3, 7) keeps it at 3.
    case kNameKeyRight: w.cursor = std::min({w.cursor + 1, StrLen(w.name), kLastPlace}); break;
    case kNameKeyOk:
        // With too little gold nothing happens.
        if (g_gold < kRenamePrice) break;
        // Exactly 10 gold is enough and leaves 0. This is the one path that returns true, which
        // makes the caller close the window.
        g_gold -= kRenamePrice;
        ChrSetName(&c, w.name);
        return true;
    default:
        w.name[w.cursor] = key_chars[static_cast<size_t>(key)];
        // At the last place the cursor stays put, so typing there overwrites the eighth character
        // again and never goes beyond it.
        w.cursor = std::min(w.cursor + 1, kLastPlace);
        break;
    }
    return false;
}

void Draw(MWinNameEntryWork& w) {
    const int x = w.win.x0, y = w.win.y0;
    const int32_t depth = MWinContentDepth(&w.win);
    PolyTextSet(&w.cost, kFontPlain, static_cast<int16_t>(x + 112), static_cast<int16_t>(y + 186),
                "Cost 10 Gold");
    OtAdd(&g_ot, PRIM_TEXT, &w.cost.head, depth);
    for (int i = 0; i < kNameEntryLength; ++i) {
        // Places behind the end of the name hold zero, which makes an empty text. Each character
        // is its own text so that it stands exactly above its cursor place, whatever its width.
        const char one[2] = {w.name[i], 0};
        PolyTextSet(&w.shown[i], kFontName, static_cast<int16_t>(x + 64 + 18 * i),
                    static_cast<int16_t>(y + 26), one);
        OtAdd(&g_ot, PRIM_TEXT, &w.shown[i].head, depth);
    }
    // Counts 0 to 63 and round again, so the bar shows for 32 calls and is hidden for 32.
    w.blink = (w.blink + 1) & 63;
    if (w.blink < 32) {
        PrimRectSet(&w.cursor_bar, kTagOpaque, x + 64 + 18 * w.cursor, y + 43, 16, 2, kRule);
        OtAdd(&g_ot, PRIM_TILE, &w.cursor_bar.head, depth);
    }
    PrimRectSet(&w.rule, kTagOpaque, x + 10, y + 176, 260, 1, kRule);
    OtAdd(&g_ot, PRIM_BOX, &w.rule.head, depth);
}

void MWinNameEntryMain(Gtsk* task) {
    auto& w = *TaskWork<MWinNameEntryWork>(task);
    Chr* c = TownWinBound(task, w.win, w.unit);
    if (c == nullptr) return;
    const int32_t close = MWinDrawFrame(&w.win, "name entry");
    const int32_t key = MWinDrawMenu(&w.win, key_labels.data(), kMWinNameEntryKeys);
    if (key != kMWinNone) g_guide_mes = kGuideKey;
    if (g_sys->mtrg_l != 0) {
        // The key is tested first because Press would take the no-item value for a character key.
        if (key != kMWinNone && Press(w, *c, key)) task->flag |= kTaskEndRequest;
        if (close == 1) task->flag |= kTaskEndRequest;
    }
    Draw(w);
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinNameEntryInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinNameEntryWork>(task);
    if (w == nullptr) return;
    *w = MWinNameEntryWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, kLayout);
    MWinSetItems(&w->win, 0, key_rect.data(), kMWinNameEntryKeys);
    w->unit = task->param[2];
    // The name as the record holds it: at most its 10 bytes, to its first zero.
    if (w->unit >= 0 && w->unit < kChrGameCount) {
        const std::string_view name = ChrGetName(&chr_game[w->unit]);
        // No zero is copied; the cleared work behind the text ends the string, and 10 bytes fit
        // well into the 32.
        std::copy(name.begin(), name.end(), w->name);
    }
    // Starts just behind the text, or on the last place if the name fills it: a length of 5 gives
    // 5, a length of 8 gives min(8, 7) = 7.
    w->cursor = std::min(StrLen(w->name), kLastPlace);
    task->fn = MWinNameEntryMain;
}
