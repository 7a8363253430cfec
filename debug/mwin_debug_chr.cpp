/*
 * Lets the user browse the records of chr_sou or chr_game and read one of them in full. Each frame
 * applies a button click, then a pick in the list, and only then builds the labels and effect
 * texts, so a click already shows in the frame it happens. Records are reached through one
 * bounds-checked lookup, and a null from it turns into blank output. The list and the fields share
 * one label array in the work block, queued as a single primitive, while the effect slots are
 * separate texts.
 */
#include "debug/mwin_debug_chr.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "debug/debug_window.h"
#include "engine/str.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "world/chr.h"

namespace {

constexpr DebugWinShape kShape = {16, 368, 520, 600, 200};

// The order must match DebugChrButton and kLabels, because a button's index here is the value
// ChrAct switches on.
constexpr std::array<DebugRect, kDebugChrButtons> kButtons = {{
    {32, 16, 16, 16},
    {32, 32, 16, 16},
    {16, 24, 16, 16},
    {48, 24, 16, 16},
    {112, 12, 88, 16},
    {202, 12, 88, 16},
}};
constexpr std::array<const char*, kDebugChrButtons> kLabels = {
    kDebugArrowUp, kDebugArrowDown, kDebugArrowLeft, kDebugArrowRight, "chr_sou", "chr_game"};

constexpr int32_t kPage = 16; // records the arrows move the list by
constexpr int kListTop = 92, kListStep = 13;
constexpr int kPickRight = 128, kPickBottom = 300; // the list area that picks, bounds included
constexpr int kFieldTop = 48, kFieldStep = 14;
// The longer column has 25 fields, the last at 48 + 14 * 24 = 384, so the effect rows begin below
// it.
constexpr int kEfctTop = 412, kEfctStep = 14;

// A label takes both a number and a text; LabelWriter passes 0 or an empty string for the one its
// mode does not use.
enum LabelMode : int32_t { LABEL_NUMBER = 0, LABEL_TEXT = 1 };

// Captureless lambdas convert to plain function pointers, so members of different types are read
// through one int32_t signature in constant tables.
struct ChrField {
    const char* name;
    int32_t (*get)(const Chr&);
};

// clang-format off
constexpr std::array<ChrField, 25> kFirstColumn = {{
    {"regist", [](const Chr& c) { return c.regist; }},
    {"sou_id", [](const Chr& c) { return c.sou_id; }},
    {"team", [](const Chr& c) { return static_cast<int32_t>(c.team); }},
    {"cls", [](const Chr& c) { return c.cls; }},
    {"lv", [](const Chr& c) { return c.lv; }},
    {"exp", [](const Chr& c) { return c.exp; }},
    {"hp", [](const Chr& c) { return c.hp; }},
    {"max_hp", [](const Chr& c) { return c.max_hp; }},
    {"mp", [](const Chr& c) { return c.mp; }},
    {"max_mp", [](const Chr& c) { return c.max_mp; }},
    {"mp_c0", [](const Chr& c) { return c.mp_c0; }},
    {"mp_c_la", [](const Chr& c) { return c.mp_c_la; }},
    {"speed", [](const Chr& c) { return c.speed; }},
    {"sx", [](const Chr& c) { return static_cast<int32_t>(c.sx); }},
    {"sy", [](const Chr& c) { return static_cast<int32_t>(c.sy); }},
    {"mode", [](const Chr& c) { return c.mode; }},
    {"m0", [](const Chr& c) { return c.m0; }},
    {"c0", [](const Chr& c) { return c.c0; }},
    {"cr_skl", [](const Chr& c) { return c.cr_skl; }},
    {"skill[8]", [](const Chr& c) { return c.skill[0]; }},
    {"x", [](const Chr& c) { return c.x; }},
    {"y", [](const Chr& c) { return c.y; }},
    {"z", [](const Chr& c) { return c.z; }},
    {"yaw", [](const Chr& c) { return c.yaw; }},
    {"tmode", [](const Chr& c) { return c.tmode; }},
}};
// A field added to either column needs two more labels, its name and its value, so kDebugChrLabels
// must grow by 2 or the assertion below fails to compile.
constexpr std::array<ChrField, 20> kSecondColumn = {{
    {"x0", [](const Chr& c) { return c.x0; }},
    {"y0", [](const Chr& c) { return c.y0; }},
    {"z0", [](const Chr& c) { return c.z0; }},
    {"x1", [](const Chr& c) { return c.x1; }},
    {"y1", [](const Chr& c) { return c.y1; }},
    {"z1", [](const Chr& c) { return c.z1; }},
    {"id1", [](const Chr& c) { return c.id1; }},
    {"dmg_id", [](const Chr& c) { return c.dmg_id; }},
    {"dmg", [](const Chr& c) { return c.dmg; }},
    {"r0", [](const Chr& c) { return c.r0; }},
    {"r1", [](const Chr& c) { return c.r1; }},
    {"str", [](const Chr& c) { return c.str; }},
    {"iq", [](const Chr& c) { return c.iq; }},
    {"vit", [](const Chr& c) { return c.vit; }},
    {"dex", [](const Chr& c) { return c.dex; }},
    {"cost", [](const Chr& c) { return c.cost; }},
    {"sex", [](const Chr& c) { return c.sex; }},
    {"alg", [](const Chr& c) { return c.alg; }},
    {"ai_m", [](const Chr& c) { return c.ai_m; }},
    {"ai_c", [](const Chr& c) { return c.ai_c; }},
}};
// clang-format on
static_assert(2 + 3 * kDebugChrRows + 2 + 2 * (kFirstColumn.size() + kSecondColumn.size()) ==
              kDebugChrLabels);

// The record `index` of the chosen array, or none past its end.
const Chr* Record(int32_t array, int32_t index) {
    // An array value other than DEBUG_CHR_ARRAY_SOU means chr_game, here and in the return below,
    // so the count and the array agree.
    const int32_t count = array == DEBUG_CHR_ARRAY_SOU ? kChrSouCount : kChrGameCount;
    if (index < 0 || index >= count) return nullptr;
    return array == DEBUG_CHR_ARRAY_SOU ? &chr_sou[index] : &chr_game[index];
}

// Fills the labels in order; a label of no record is a blank text.
struct LabelWriter {
    const MWin* win;
    Label* label;
    // Advances once per label, blank ones included. A frame therefore writes 2 headings, 3 * 16
    // list cells, 2 for the selection and 2 * 45 for the fields: 142, the size of the label array.
    int next = 0;
    void Text(int x, int y, const char* s) {
        PolyLabelSet(&label[next++], LABEL_TEXT, static_cast<int16_t>(win->x0 + x),
                     static_cast<int16_t>(win->y0 + y), 0, s);
    }
    void Number(int x, int y, int32_t v) {
        PolyLabelSet(&label[next++], LABEL_NUMBER, static_cast<int16_t>(win->x0 + x),
                     static_cast<int16_t>(win->y0 + y), v, "");
    }
    void Value(int x, int y, const Chr* c, int32_t v) {
        // Both branches use up one label, which keeps the total the same with or without a record.
        c != nullptr ? Number(x, y, v) : Text(x, y, "");
    }
    void Name(int x, int y, const Chr* c) {
        // The extra zeroed byte ends the string, since copy writes at most kChrNameSize characters
        // and adds no terminator.
        char s[kChrNameSize + 1] = {};
        if (c != nullptr) ChrGetName(c).copy(s, kChrNameSize);
        Text(x, y, s);
    }
};

void ChrAct(MWinDebugChrWork* m, int32_t button) {
    switch (button) {
    case DEBUG_CHR_UP: m->top -= kPage; break;
    case DEBUG_CHR_DOWN: m->top += kPage; break;
    // Switching arrays keeps top and selected; Record checks them against the new array's count
    // when they are next used.
    case DEBUG_CHR_SOU: m->array = DEBUG_CHR_ARRAY_SOU; break;
    case DEBUG_CHR_GAME: m->array = DEBUG_CHR_ARRAY_GAME; break;
    default: break;
    }
    // Paging up from record 0 gives -16, which is put back to 0.
    if (button != kMWinNone && m->top < 0) m->top = 0;
}

// A new click in the list area picks the row under it, whichever window is
// in front.
void ChrPick(MWinDebugChrWork* m) {
    if (g_sys->mtrg_l == 0) return;
    const int dx = g_sys->mx - m->win.x0, dy = g_sys->my - m->win.y0;
    if (dx < 0 || dx > kPickRight || dy < kListTop || dy > kPickBottom) return;
    // Rows are 13 high from 92 down: a click at dy 120 gives (120 - 92) / 13 = 2, the record top +
    // 2.
    const int32_t index = m->top + (dy - kListTop) / kListStep;
    // A click where there is no record leaves the earlier selection in place.
    if (Record(m->array, index) != nullptr) m->selected = index;
}

// A column of fields: the names at label_x, the values at value_x.
template <size_t N>
void ChrFields(LabelWriter& w, const Chr* c, int label_x, int value_x,
               const std::array<ChrField, N>& fields) {
    for (size_t k = 0; k < N; ++k) {
        const int y = kFieldTop + kFieldStep * static_cast<int>(k);
        w.Text(label_x, y, fields[k].name);
        // The arguments are evaluated before Value can test c, so the getter must be guarded here
        // as well.
        w.Value(value_x, y, c, c != nullptr ? fields[k].get(*c) : 0);
    }
}

void ChrLabels(MWinDebugChrWork* m) {
    LabelWriter w{&m->win, m->label};
    w.Text(24, 64, m->array == DEBUG_CHR_ARRAY_SOU ? "chr_sou" : "chr_game");
    w.Text(4, 78, " id f name");
    for (int i = 0; i < kDebugChrRows; ++i) {
        const int y = kListTop + kListStep * i;
        const Chr* c = Record(m->array, m->top + i);
        // The first cell is the record's index in the array, not a member of the record.
        w.Value(4, y, c, m->top + i);
        w.Value(20, y, c, c != nullptr ? c->f : 0);
        w.Name(56, y, c);
    }
    const Chr* sel = Record(m->array, m->selected);
    // The index is written even when the chosen array has no such record; the name and the values
    // are then blank.
    w.Number(140, 32, m->selected);
    w.Name(200, 32, sel);
    ChrFields(w, sel, 140, 220, kFirstColumn);
    ChrFields(w, sel, 304, 380, kSecondColumn);
    m->labels.head.tag = 1;
    // The primitive only points at the labels, so they live in the work block and not on this
    // function's stack.
    m->labels.first = m->label;
    m->labels.count = w.next;
    OtAdd(&g_ot, PRIM_LABELS, &m->labels.head, MWinContentDepth(&m->win));
}

void ChrEffects(MWinDebugChrWork* m) {
    const Chr* sel = Record(m->array, m->selected);
    for (int j = 0; j < kDebugChrEfctShown; ++j) {
        const int y = kEfctTop + kEfctStep * j;
        char s[3][8] = {};
        if (sel != nullptr) {
            StrDec5(s[0], sel->efct_kind[j]);
            StrDec5(s[1], sel->efct_val[j]);
            StrDec5(s[2], sel->efct_time[j]);
        }
        // Slot j fills three consecutive texts: for j = 2 and k = 1 that is efct[7], at x 130 and
        // y 440.
        for (int k = 0; k < 3; ++k)
            DebugWinText(&m->win, &m->efct[3 * j + k], 30 + 100 * k, y, s[k]);
    }
}

void MWinDebugChrMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugChrWork>(task);
    const DebugWinFrame f = DebugWinDraw(&m->win, "debug <chr>", kLabels.data(), kDebugChrButtons);
    // The buttons end at y 48 and the list area starts at 92, so one click cannot both press a
    // button and pick a record.
    ChrAct(m, f.act);
    ChrPick(m);
    ChrLabels(m);
    ChrEffects(m);
    DebugWinClose(task, &m->win, f);
}

} // namespace

void MWinDebugChrInit(Gtsk* task) {
    auto* m = DebugWinStart<MWinDebugChrWork>(task, kShape, kButtons, MWinDebugChrMain);
    if (m == nullptr) return;
    // The cleared work block already has top and selected at 0, so the window opens on the first
    // record.
    m->array = DEBUG_CHR_ARRAY_SOU;
}
