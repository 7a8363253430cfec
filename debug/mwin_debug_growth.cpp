/*
 * Simulates a character's growth on a private record and plots the result. The buttons change the
 * chosen class and level count, and "growth" refills the scratch record and the curves through
 * DebugGrowthRun. Each frame handles the click first, then writes the texts from the record and
 * draws the lines from the curves, so a run is visible in the frame that starts it. One table,
 * kCurves, fixes the order of stats for recording, text and graph alike.
 */
#include "debug/mwin_debug_growth.h"

#include <array>
#include <cstddef>
#include <cstdio>

#include "debug/debug_window.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "world/cls_tbl.h"

namespace {

constexpr DebugWinShape kShape = {16, 368, 640, 320, 140};

// In the order of DebugGrowthButton and kLabels: arrow pairs first, the run button last at index
// 8.
constexpr std::array<DebugRect, kDebugGrowthButtons> kButtons = {{
    {16, 20, 24, 20},
    {42, 20, 24, 20},
    {16, 40, 24, 20},
    {42, 40, 24, 20},
    {16, 60, 24, 20},
    {42, 60, 24, 20},
    {16, 80, 24, 20},
    {42, 80, 24, 20},
    {16, 120, 96, 20},
}};
constexpr std::array<const char*, kDebugGrowthButtons> kLabels = {
    kDebugArrowLeft,  kDebugArrowRight, kDebugArrowLeft,  kDebugArrowRight, kDebugArrowLeft,
    kDebugArrowRight, kDebugArrowLeft,  kDebugArrowRight, "growth"};

constexpr int32_t kFirstEnemyKind = 64; // kinds from here on start as enemies
constexpr int32_t kStartBonuses = 16;
constexpr int kEnemyHeadStart = 4; // level-ups at class 0's rates before the class is set
constexpr int32_t kHeadStartExp = 8192;
constexpr int32_t kLevelExp = 40960; // enough for one level per call
constexpr int32_t kSexEnemy = 2;

// The member pointer lets the recording loop and the texts read a stat by index; that index is
// also the row in curve and, plus 3, the text slot.
struct Curve {
    const char* format;
    int32_t Chr::*stat;
    Rgba color;
};
constexpr std::array<Curve, kDebugGrowthCurves> kCurves = {{
    {"HP %d", &Chr::hp, {32, 32, 128, 255}},
    {"MP %d", &Chr::mp, {128, 32, 32, 255}},
    {"STR %d", &Chr::str, {128, 128, 32, 255}},
    {"IQ %d", &Chr::iq, {32, 128, 32, 255}},
    {"VIT %d", &Chr::vit, {128, 32, 128, 255}},
    {"DEX %d", &Chr::dex, {32, 128, 128, 255}},
}};

// In pixels: 0 points lie 300 below the window's top, 20 points 220, and 75 points on the top
// edge; higher values come out above it.
constexpr int kGraphStepX = 16, kGraphBase = 75, kGraphScale = 4;
constexpr uint32_t kTagOpaque = 1;

// Guards the class lookups, since the kind buttons can count past the last class.
bool KindHasClass(int32_t kind) { return kind >= 0 && kind < kClsCount; }

// A decrease that would go below 1 gives 0; kind has no upper bound, lv
// stops at 127.
void GrowthAct(MWinDebugGrowthWork* m, int32_t button) {
    // For a step of 16, 20 gives 4, while 16 and anything less give 0.
    const auto down = [](int32_t v, int32_t by) { return v - by < 1 ? 0 : v - by; };
    switch (button) {
    case DEBUG_GROWTH_KIND_DOWN: m->kind = down(m->kind, 1); break;
    case DEBUG_GROWTH_KIND_UP: m->kind += 1; break;
    case DEBUG_GROWTH_KIND_DOWN16: m->kind = down(m->kind, 16); break;
    case DEBUG_GROWTH_KIND_UP16: m->kind += 16; break;
    case DEBUG_GROWTH_LV_DOWN: m->lv = down(m->lv, 1); break;
    case DEBUG_GROWTH_LV_UP:
        // 125 gives 126, and both 126 and 127 give 127. This cap keeps the run inside curve's 128
        // columns and the graph inside the line array.
        m->lv = m->lv + 1 > kDebugGrowthMaxLv - 1 ? kDebugGrowthMaxLv : m->lv + 1;
        break;
    // Of the buttons, only this one touches the record and the curves; the others change just kind
    // or lv.
    case DEBUG_GROWTH_RUN: DebugGrowthRun(m); break;
    default: break;
    }
}

// Text slot i must be used once per frame; snprintf cuts an overlong result to fit and still ends
// it with a null.
void GrowthText(MWinDebugGrowthWork* m, int i, int x, int y, const char* format, int32_t v) {
    char s[kPrimTextBytes];
    std::snprintf(s, sizeof(s), format, v);
    DebugWinText(&m->win, &m->text[i], x, y, s);
}

void GrowthTexts(MWinDebugGrowthWork* m) {
    GrowthText(m, 0, 70, 24, "kind %d", m->kind);
    GrowthText(m, 1, 70, 64, "lv %d", m->lv);
    DebugWinText(&m->win, &m->text[2], 170, 20, KindHasClass(m->kind) ? ClsGetName(m->kind) : "");
    for (int c = 0; c < kDebugGrowthCurves; ++c) {
        const Curve& curve = kCurves[static_cast<size_t>(c)];
        // Stats are stored in 1/4096 points, so 10240 shows as 2. After a run these are the values
        // following the last level-up, one step beyond the last point of the curve.
        GrowthText(m, 3 + c, 170, 40 + 20 * c, curve.format, m->scratch.*curve.stat / 4096);
    }
}

int16_t GraphY(int32_t points) { return static_cast<int16_t>((kGraphBase - points) * kGraphScale); }

// Joins neighbouring levels, so lv levels give lv - 1 segments per stat: 20 gives 114 lines in
// all, 127 gives 756, exactly the size of the array, and 0 or 1 gives none. Each queued line needs
// its own element, hence the running n.
void GrowthGraph(MWinDebugGrowthWork* m) {
    const int x0 = m->win.x0, y0 = m->win.y0;
    int n = 0;
    for (int i = 0; i + 1 < m->lv; ++i) {
        for (int c = 0; c < kDebugGrowthCurves; ++c) {
            PrimLine& l = m->line[n++];
            l.head.tag = kTagOpaque;
            l.color = kCurves[static_cast<size_t>(c)].color;
            // Level index 0 sits 16 pixels in from the window's left edge, so the first segment
            // runs from 16 to 32.
            l.x0 = static_cast<int16_t>(x0 + kGraphStepX * (i + 1));
            l.y0 = static_cast<int16_t>(y0 + GraphY(m->curve[c][i]));
            l.x1 = static_cast<int16_t>(x0 + kGraphStepX * (i + 2));
            l.y1 = static_cast<int16_t>(y0 + GraphY(m->curve[c][i + 1]));
            OtAdd(&g_ot, PRIM_LINE, &l.head, MWinContentDepth(&m->win));
        }
    }
}

void MWinDebugGrowthMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugGrowthWork>(task);
    const DebugWinFrame f =
        DebugWinDraw(&m->win, "debug <growth>", kLabels.data(), kDebugGrowthButtons);
    GrowthAct(m, f.act);
    GrowthTexts(m);
    GrowthGraph(m);
    DebugWinClose(task, &m->win, f);
}

} // namespace

// An invalid kind returns before anything is cleared, so the previous result stays on show.
void DebugGrowthRun(MWinDebugGrowthWork* m) {
    if (!KindHasClass(m->kind)) return;
    Chr* c = &m->scratch;
    // Every run starts from a cleared record; otherwise the growth of the run before would carry
    // over.
    ChrClear(c, 1);
    c->f = 1;
    if (m->kind < kFirstEnemyKind) {
        // The sex is drawn anew for each run, so repeating a class need not repeat its start.
        const int32_t sex = Rand(2);
        ChrInitNew(c, sex);
        for (int i = 0; i < kStartBonuses; ++i) ChrAddStartBonus(c);
    } else {
        // These level-ups come before the class is set, so they grow by the
        // rates of class 0, which the new record still has.
        ChrInitNew(c, kSexEnemy);
        for (int i = 0; i < kEnemyHeadStart; ++i) {
            c->exp = kHeadStartExp;
            ChrLevelUp(c);
        }
    }
    // Must come before the loop below, whose level-ups are meant to use this class's rates.
    ChrSetClass(c, m->kind);
    // Records first and levels up afterwards, so column 0 holds the starting values, including an
    // enemy's head start. With lv 0 only the starting character is built.
    for (int i = 0; i < m->lv; ++i) {
        // Set again on each pass, so no level depends on what the previous one left over.
        c->exp = kLevelExp;
        for (int k = 0; k < kDebugGrowthCurves; ++k)
            m->curve[k][i] = c->*kCurves[static_cast<size_t>(k)].stat / 4096;
        ChrLevelUp(c);
    }
}

void MWinDebugGrowthInit(Gtsk* task) {
    auto* m = DebugWinStart<MWinDebugGrowthWork>(task, kShape, kButtons, MWinDebugGrowthMain);
    if (m == nullptr) return;
    m->kind = 0;
    m->lv = 20;
    // The texts read this record from the first frame on, before any run has filled it.
    ChrClear(&m->scratch, 1);
}
