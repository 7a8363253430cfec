/*
 * Offers a unit the classes it qualifies for and changes it to the one picked. On each call the
 * main function rebuilds the list from the unit's current values, draws the visible rows, applies
 * a click and then shows the chosen class. The scroll offset and the choice are kept between calls
 * as positions in that list, not as class ids, so both are checked against the fresh count before
 * use. A change goes to the unit first and then to the replay.
 */
#include "game/mwin_class_cng.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/math.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/town_win.h"
#include "replay/rpl_write.h"
#include "world/skl_tbl.h"

namespace {

constexpr MWinLayout kLayout = {300, 220, 140, 0};
constexpr int32_t kFontPlain = 1;
constexpr uint32_t kTagOpaque = PrimTagOpaque(0);
constexpr uint32_t kIconPage = 26;
constexpr Rgba kBarFill = {60, 200, 60, 128};
constexpr Rgba kBarLine = {255, 255, 255, 255};
constexpr Rgba kRule = {250, 230, 180, 128};

constexpr std::array<MWinRect, kMWinClassCngItems> ItemRects() {
    std::array<MWinRect, kMWinClassCngItems> r{};
    r[MWIN_CLASS_CNG_UP] = {4, 14, 16, 20};
    r[MWIN_CLASS_CNG_DOWN] = {4, 34, 16, 20};
    r[MWIN_CLASS_CNG_GO] = {180, 196, 80, 20};
    for (int i = 0; i < kClassCngRows; ++i)
        r[static_cast<size_t>(MWIN_CLASS_CNG_ROW + i)] = {24, static_cast<int16_t>(14 + 20 * i),
                                                          120, 20};
    return r;
}
constexpr std::array<MWinRect, kMWinClassCngItems> item_rect = ItemRects();

constexpr char kUp[] = {0x13, 0};
constexpr char kDown[] = {0x14, 0};
constexpr std::array<const char*, kClassCngStats> stat_names = {"HP", "MP",  "STR",
                                                                "IQ", "VIT", "DEX"};

// The classes each summoner calls up, whose pages a change to it writes too.
struct Summons {
    // The classes called up are a run of consecutive ids, from first to first + count - 1, so the
    // order of those ids in the class table matters.
    int32_t cls, first, count;
};
constexpr std::array<Summons, 4> summons = {{
    {CLS_ELEMENTALER, CLS_FIRE_ELM, 4},
    {CLS_ELM_MASTER, CLS_FIRE_ELM, 4},
    {CLS_ALCHEMIST, CLS_GOLEM, 1},
    {CLS_NECROMANCER, CLS_SKELTON, 1},
}};

// Whole points of a fixed-point value, and whether they reach a minimum plus a margin.
bool Meets(int32_t value, int32_t minimum, int32_t margin) {
    // The division drops the fraction, 4096 being one whole point. For a minimum of 10 and a
    // margin of 10, 81920 / 4096 = 20 passes, while 81919 gives 19 and fails. The sum is made in
    // 64 bits so that it cannot overflow.
    return value / 4096 >= int64_t{minimum} + margin;
}

bool Eligible(const Chr& c, int32_t cls) {
    const Cls& k = ClsGet(cls);
    // This comes before the exception for Fighter and Archer, so those two also need a non-zero
    // chg and the unit's sex.
    if (k.chg == 0 || k.sex != c.sex) return false;
    if (cls == CLS_FIGHTER || cls == CLS_ARCHER) return true;
    // All six values must pass; hp needs a margin of 10 points, mp 4 and the other four 9.
    return Meets(c.max_hp, k.min_hp, 10) && Meets(c.max_mp, k.min_mp, 4) &&
           Meets(c.str, k.min_str, 9) && Meets(c.iq, k.min_iq, 9) && Meets(c.vit, k.min_vit, 9) &&
           Meets(c.dex, k.min_dex, 9);
}

void ChangeClass(Chr& c, int32_t cls) {
    ChrSetClass(&c, cls);
    RplWriteClass(cls);
    for (const Summons& s : summons) {
        if (s.cls != cls) continue;
        // Changing to an Elementaler writes five classes in all: its own and the four that start
        // at CLS_FIRE_ELM.
        for (int32_t k = s.first; k < s.first + s.count; ++k) RplWriteClass(k);
    }
}

void Choose(MWinClassCngWork& w, Chr& c, const int32_t* list, int32_t count, int32_t item) {
    switch (item) {
    case MWIN_CLASS_CNG_UP: w.scroll = std::max(w.scroll - 1, 0); break;
    case MWIN_CLASS_CNG_DOWN:
        // The last useful offset fills all eight rows. With 10 classes and an offset of 2, min(3,
        // 2) stays at 2. With 5 classes the inner result is -3, so the outer max has to come last
        // to bring it back to 0.
        w.scroll = std::max(std::min(w.scroll + 1, count - kClassCngRows), 0);
        break;
    case MWIN_CLASS_CNG_GO:
        // Nothing may be chosen yet, or the list may have become shorter since the row was
        // clicked, so the position is checked before it is used as an index.
        if (w.chosen >= 0 && w.chosen < count) ChangeClass(c, list[w.chosen]);
        break;
    // Turns the visible row into a position in the whole list: with an offset of 3, item 5 is row
    // 2 and gives position 5. Scrolling afterwards leaves the choice as it is.
    default: w.chosen = w.scroll + item - MWIN_CLASS_CNG_ROW; break;
    }
}

// The chosen class: its name, a growth bar for each value, its skills'
// icons, its figure, and a rule down the window's middle.
void DrawClass(MWinClassCngWork& w, int32_t cls) {
    const Cls& k = ClsGet(cls);
    const int x = w.win.x0, y = w.win.y0;
    const int32_t depth = MWinContentDepth(&w.win);
    PolyTextSet(&w.name, kFontPlain, static_cast<int16_t>(x + 186), static_cast<int16_t>(y + 12),
                k.name);
    OtAdd(&g_ot, PRIM_TEXT, &w.name.head, depth);
    const std::array<int32_t, kClassCngStats> growth = {k.gr_hp, k.gr_mp,  k.gr_str,
                                                        k.gr_iq, k.gr_vit, k.gr_dex};
    const std::array<int32_t, kClassCngStats> random = {k.gr_hp_r, k.gr_mp_r,  k.gr_str_r,
                                                        k.gr_iq_r, k.gr_vit_r, k.gr_dex_r};
    for (int i = 0; i < kClassCngStats; ++i) {
        const auto s = static_cast<size_t>(i);
        PolyTextSet(&w.stat_name[i], kFontPlain, static_cast<int16_t>(x + 178),
                    static_cast<int16_t>(y + 94 + 14 * i), stat_names[s]);
        // The bar's length is the fixed growth plus half the random part, scaled down: 4096 and
        // 2048 give (4096 + 1024) / 512 + 1 = 11. The added 1 keeps a bar visible when both are
        // zero.
        const int32_t len = (growth[s] + random[s] / 2) / 512 + 1;
        PrimRectSet(&w.bar[i], kTagOpaque, x + 218, y + 96 + 14 * i, len, 12, kBarFill);
        PrimRectSet(&w.bar_line[i], kTagOpaque, x + 217, y + 95 + 14 * i, len + 1, 13, kBarLine);
        OtAdd(&g_ot, PRIM_TEXT, &w.stat_name[i].head, depth);
        OtAdd(&g_ot, PRIM_TILE, &w.bar[i].head, depth);
        OtAdd(&g_ot, PRIM_BOX, &w.bar_line[i].head, depth);
    }
    for (int j = 0; j < kChrSkillSlots; ++j) {
        // An empty skill slot draws nothing but keeps its place, as the x position follows the
        // slot number.
        if (k.skill[j] == 0) continue;
        const Skl& s = SklGet(k.skill[j]);
        PrimSprtSet(&w.icon[j], PrimTagOpaque(kIconPage), x + 178 + 20 * j, y + 64, 16, 16,
                    s.icon_u, s.icon_v);
        OtAdd(&g_ot, PRIM_SPRT, &w.icon[j].head, depth);
    }
    PrimSprtSet(&w.figure, PrimTagOpaque(static_cast<uint32_t>(k.page + 4)), x + 194, y + 28, 24,
                32, k.spr_u, k.spr_v);
    OtAdd(&g_ot, PRIM_SPRT, &w.figure.head, depth);
    PrimRectSet(&w.rule, kTagOpaque, x + 162, y + 20, 0, 170, kRule);
    OtAdd(&g_ot, PRIM_BOX, &w.rule.head, depth);
}

void MWinClassCngMain(Gtsk* task) {
    auto& w = *TaskWork<MWinClassCngWork>(task);
    Chr* c = TownWinBound(task, w.win, w.unit);
    // Without its unit the window has nothing to list, and everything below uses the pointer.
    if (c == nullptr) return;
    // Has room for the whole class table, so the list fits even if every class qualifies.
    int32_t list[kClsCount];
    const int32_t count = ClassCngList(*c, list);
    // Takes the smaller of the eight visible rows and what is left after the offset, never below
    // zero. With 10 classes and an offset of 2 that is 8; if the list drops to 5 it is min(5, 3) =
    // 3. This keeps the label loop inside the filled part of the list.
    const int32_t rows =
        std::min(MathClamp(count, 0, kClassCngRows + 1), std::max(count - w.scroll, 0));
    // Labels past the last row stay null, so the menu call must be given no more than the rows
    // filled in.
    const char* labels[kMWinClassCngItems] = {kUp, kDown, "ClsCng"};
    for (int i = 0; i < rows; ++i) labels[MWIN_CLASS_CNG_ROW + i] = ClsGetName(list[w.scroll + i]);
    const int32_t close = MWinDrawFrame(&w.win, "class change");
    const int32_t item = MWinDrawMenu(&w.win, labels, MWIN_CLASS_CNG_ROW + rows);
    if (g_sys->mtrg_l != 0) {
        if (item != kMWinNone) Choose(w, *c, list, count, item);
        if (close == 1) task->flag |= kTaskEndRequest;
    }
    // Uses the list built before the click, so a class change shows its effect on the list from
    // the next call on.
    if (w.chosen >= 0 && w.chosen < count) DrawClass(w, list[w.chosen]);
    MWinEndOnRequest(task, w.win);
}

} // namespace

int32_t ClassCngList(const Chr& c, int32_t list[kClsCount]) {
    int32_t n = 0;
    for (int32_t cls = 0; cls < kClsCount; ++cls)
        if (Eligible(c, cls)) list[n++] = cls;
    return n;
}

void MWinClassCngInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinClassCngWork>(task);
    if (w == nullptr) return;
    *w = MWinClassCngWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, kLayout);
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinClassCngItems);
    w->unit = task->param[2];
    w->scroll = 0;
    // Zero would mean the first row, so no choice needs its own value; no class details appear
    // until a row is clicked.
    w->chosen = kChrNone;
    task->fn = MWinClassCngMain;
}
