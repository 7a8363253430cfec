#include "battle/mwin_chr_status.h"

#include <array>
#include <cstring>
#include <string_view>

#include "engine/math.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "engine/sin_tbl.h"
#include "engine/str.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "world/chr_effect.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/skl_tbl.h"
#include "world/time.h"

namespace {

constexpr int16_t kBodyW = 220;
constexpr int16_t kTitleW = 80;
constexpr int16_t kTownH = 240;
constexpr int16_t kFullH = 124;
constexpr int16_t kCompactH = 68;
constexpr int16_t kEmptyH = 48;
constexpr int16_t kToggleX = 198;
constexpr int16_t kToggleTownX = 800; // off the screen: the town keeps the full layout

constexpr std::array<MWinRect, kMWinChrStatusItems> item_rect = {{
    {kToggleX, 46, 16, 18},
    {4, 144, 86, 18},
    {4, 162, 86, 18},
    {4, 180, 86, 18},
    {4, 198, 86, 18},
    {4, 216, 86, 18},
}};
constexpr char kToggleFull = 0x13;
constexpr char kToggleCompact = 0x14;

constexpr int32_t kGuideItem = 47;  // + the item under the pointer
constexpr int32_t kGuideSkill = 80; // + the skill id of the icon under the pointer

constexpr int32_t kFontPlain = 1;
constexpr int32_t kFontLight = 2;
constexpr Rgba kWhite = {255, 255, 255, 255};
constexpr Rgba kRule = {250, 230, 180, 255};
constexpr uint32_t kTagOpaque = PrimTagOpaque(0);
constexpr uint32_t kPanelPage = 28;
constexpr uint32_t kIconPage = 26;
constexpr uint8_t kIconLitV = 64; // the lit icons lie 64 texels below the plain ones

// The bars' fills: value and track of the cool-down, hit points and magic points.
constexpr Rgba kCoolFill = {20, 210, 20, 128};
constexpr Rgba kHpFill = {40, 40, 230, 128};
constexpr Rgba kMpFill = {230, 40, 40, 128};
constexpr Rgba kTrack = {255, 192, 0, 128};

// The arrow's corners and its tip, by the shown character's team.
struct ArrowColors {
    uint8_t r, g, b;    // the two corners
    uint8_t tr, tg, tb; // the tip
};
constexpr std::array<ArrowColors, 3> arrow_colors = {{
    {90, 90, 170, 190, 190, 250},
    {170, 170, 90, 250, 250, 190},
    {170, 90, 90, 250, 190, 190},
}};

int16_t I16(int64_t v) { return static_cast<int16_t>(v); }

// The character the window shows, and whether it stands on the field. A
// record not in use (a visitor that has left) shows nothing.
struct Shown {
    Chr* chr;
    bool on_field;
};

Shown ShownChr() {
    Shown s{nullptr, true};
    if (g_sel_chr_s >= 0 && g_sel_chr_s < kChrSouCount) {
        // A dispatch-list row under the pointer: that roster member, or its
        // copy on the field while it is dispatched.
        Chr& member = chr_sou[g_sel_chr_s];
        s.chr = &member;
        s.on_field = member.regist != 0;
        if (s.on_field) {
            for (Chr& c : chr_game) {
                if (c.f != 0 && c.team == TEAM_PLAYER && c.sou_id == g_sel_chr_s) {
                    s.chr = &c;
                    break;
                }
            }
        }
    } else if (g_sel_chr >= 0 && g_sel_chr < kChrGameCount) {
        s.chr = &chr_game[g_sel_chr];
    }
    if (s.chr != nullptr && s.chr->f == 0) s.chr = nullptr;
    return s;
}

bool InTown() { return g_mode == SCENE_TOWN; }

const Skl& CurrentSkill(const Chr& c) {
    return SklGet(c.cr_skl >= 0 && c.cr_skl < kChrSkillSlots ? c.skill[c.cr_skl] : 0);
}

int32_t Whole(int32_t fixed) { return fixed / 4096; }

void Layout(MWinChrStatusWork& w, const Chr* c, int32_t* items) {
    int16_t h = kEmptyH;
    *items = 0;
    if (c != nullptr && InTown()) {
        h = kTownH;
        *items = kMWinChrStatusItems;
    } else if (c != nullptr) {
        h = w.compact != 0 ? kCompactH : kFullH;
        *items = 1;
    }
    w.blk[MWIN_BLK_BODY].h = h;
    w.toggle[0] = w.compact != 0 ? kToggleCompact : kToggleFull;
    w.toggle[1] = 0;
    w.blk[MWIN_BLK_ITEM + CHR_STATUS_TOGGLE].x = InTown() ? kToggleTownX : kToggleX;
}

// A bound town window (class change, name entry, lay-off) for the selected
// unit, right behind this window and owned by it, unless one is open.
void OpenBound(Gtsk* task, uint16_t kind, int32_t x, int32_t y) {
    if (TaskFind(kind) != nullptr) return;
    const TaskFn init = SceneInit(kind);
    if (init == nullptr) return;
    Gtsk* t = TaskCreate(task, task, init, kind);
    if (t == nullptr) return;
    t->param[2] = g_sel_chr;
    t->param[5] = x;
    t->param[6] = y;
}

// "Employ" needs the price and a place in the roster for the new member.
bool CanEmploy(const Chr& c) {
    return c.team == TEAM_RECRUIT && g_gold >= c.cost && ChrCountRosterBound() < kChrSouCount;
}

void Command(Gtsk* task, MWinChrStatusWork& w, Chr& c, int32_t item) {
    const int32_t x0 = w.win.x0, y0 = w.win.y0;
    switch (item) {
    case CHR_STATUS_TOGGLE: w.compact = 1 - w.compact; break;
    case CHR_STATUS_LV_UP:
        // A level-up while the class list is open only closes that list.
        if (Gtsk* cng = TaskFind(TASK_MWIN_CLASS_CNG)) {
            cng->flag |= kTaskEndRequest;
        } else {
            ChrLevelUp(&c);
        }
        break;
    case CHR_STATUS_EMPLOY:
        if (CanEmploy(c)) {
            g_gold = ChrWrap(int64_t{g_gold} - c.cost);
            c.team = TEAM_PLAYER;
            c.cost = 0;
        }
        break;
    case CHR_STATUS_CLASS_CNG: OpenBound(task, TASK_MWIN_CLASS_CNG, x0 - 300, y0 + 16); break;
    case CHR_STATUS_NAME_CNG: OpenBound(task, TASK_MWIN_NAME_ENTRY, x0 - 274, y0 + 16); break;
    case CHR_STATUS_LAY_OFF:
        if (g_sel_chr >= 0 && g_sel_chr < kChrGameCount)
            OpenBound(task, TASK_MWIN_LAY_OFF, x0 + item_rect[CHR_STATUS_LV_UP].x,
                      y0 + item_rect[CHR_STATUS_LV_UP].y);
        break;
    default: break;
    }
}

bool PointerIn(int x, int y, int w, int h) {
    return g_sys->mx >= x && g_sys->mx < x + w && g_sys->my >= y && g_sys->my < y + h;
}

int IconX(const MWin& win, int i) { return win.x0 + 90 + 20 * i; }
int IconY(const MWin& win) { return win.y0 + 4; }
constexpr int kIconSize = 16;

// The first icon under the pointer while this window is under it, or -1.
int HoveredIcon(const MWin& win, const Chr& c) {
    if (g_cr_win != win.hndl) return -1;
    for (int i = 0; i < kChrSkillSlots; ++i) {
        if (c.skill[i] != 0 && PointerIn(IconX(win, i), IconY(win), kIconSize, kIconSize)) return i;
    }
    return -1;
}

// A new current skill waits out the old one's cool-down and then 60 frames
// more, standing idle meanwhile.
void ChooseSkill(Chr& c, int slot) {
    if (c.team != TEAM_PLAYER) return;
    c.cool = ChrWrap(int64_t{CurrentSkill(c).cool} + 60);
    c.cr_skl = slot;
    c.tmode = TMODE_IDLE;
}

struct LabelList {
    MWinChrStatusWork& w;
    int32_t n = 0;
    void Number(int x, int y, int32_t v) {
        if (n < kMWinChrStatusLabels) PolyLabelSet(&w.label[n++], 0, I16(x), I16(y), v, "");
    }
    void Text(int x, int y, const char* s) {
        if (n < kMWinChrStatusLabels) PolyLabelSet(&w.label[n++], 1, I16(x), I16(y), 0, s);
    }
};

// "+" or "-" and the change's whole points, where an effect changes a stat.
void StatChange(LabelList& list, int x, int y, int32_t stored, int32_t effective) {
    if (effective == stored) return;
    const int64_t points = (int64_t{effective} - stored) / 4096 % 1000;
    char text[5];
    text[0] = effective > stored ? '+' : '-';
    StrDec3Abs(text + 1, static_cast<int32_t>(points));
    list.Text(x, y, text);
}

void Labels(MWinChrStatusWork& w, const Chr& c) {
    const int x0 = w.win.x0, y0 = w.win.y0;
    LabelList list{w};
    char name[kChrNameSize + 1] = {};
    const std::string_view n = ChrGetName(&c);
    std::memcpy(name, n.data(), n.size());
    list.Text(x0 + 10, y0 + 17, name);
    list.Number(x0 + 30, y0 + 36, Whole(c.hp));
    list.Number(x0 + 70, y0 + 36, Whole(c.max_hp));
    list.Number(x0 + 30, y0 + 48, Whole(c.mp));
    list.Number(x0 + 70, y0 + 48, Whole(c.max_mp));
    list.Number(x0 + 180, y0 + 24, c.lv);
    if (w.compact == 0) {
        list.Text(x0 + 10, y0 + 70, ClsGetName(c.cls));
        list.Number(x0 + 40, y0 + 106, c.exp);
        const struct {
            int32_t stored, effective;
        } stats[] = {
            {c.str, ChrGetStr(&c)},
            {c.iq, ChrGetIq(&c)},
            {c.vit, ChrGetVit(&c)},
            {c.dex, ChrGetDex(&c)},
        };
        for (int i = 0; i < 4; ++i) {
            const int y = y0 + 70 + 11 * i;
            list.Number(x0 + 150, y, Whole(stats[i].stored));
            StatChange(list, x0 + 176, y, stats[i].stored, stats[i].effective);
        }
    }
    if (InTown()) {
        // The price of each command on its row.
        const int rows[] = {y0 + 146, y0 + 164, y0 + 182, y0 + 200};
        const char* units[] = {"exp", "gold", "exp", "gold"};
        for (int i = 0; i < 4; ++i) {
            list.Text(x0 + 90, rows[i], "use");
            switch (i) {
            case 0: list.Number(x0 + 144, rows[i], ChrWrap(int64_t{c.lv} * 10)); break;
            case 1: list.Number(x0 + 144, rows[i], c.cost); break;
            case 2: list.Text(x0 + 144, rows[i], "all"); break;
            default: list.Text(x0 + 144, rows[i], "10"); break;
            }
            list.Text(x0 + 178, rows[i], units[i]);
        }
    }
    w.labels.head.tag = kTagOpaque;
    w.labels.first = w.label;
    w.labels.count = list.n;
    OtAdd(&g_ot, PRIM_LABELS, &w.labels.head, MWinContentDepth(&w.win));
}

// Widths from damaged records are cut to 16 bits, as the primitives hold them.
void SetFrame(PrimFrame& p, int x, int y, int64_t w, int h) {
    PrimRectSet(&p, kTagOpaque, x, y, I16(w), h, kWhite);
}

void SetTile(PrimTile& p, int x, int y, int64_t w, int h, Rgba color) {
    PrimRectSet(&p, kTagOpaque, x, y, I16(w), h, color);
}

// Outlines first, then each value before its track: the list draws the last
// one queued first, so every track lies under its value and every outline
// over both.
void Bars(MWinChrStatusWork& w, const Chr& c) {
    const int x0 = w.win.x0, y0 = w.win.y0;
    const int64_t k = CurrentSkill(c).cool;
    const int64_t max_hp = Whole(c.max_hp) / 2, max_mp = Whole(c.max_mp) / 2;
    SetFrame(w.bar_line[0], x0 + 90, y0 + 22, k / 2, 4);
    SetFrame(w.bar_line[1], x0 + 105, y0 + 41, max_hp, 8);
    SetFrame(w.bar_line[2], x0 + 105, y0 + 53, max_mp, 8);
    SetTile(w.bar_fill[0], x0 + 91, y0 + 23, (k - c.cool) / 2, 2, kCoolFill);
    SetTile(w.bar_fill[1], x0 + 91, y0 + 23, k / 2 - 2, 2, kTrack);
    SetTile(w.bar_fill[2], x0 + 106, y0 + 42, Whole(c.hp) / 2, 6, kHpFill);
    SetTile(w.bar_fill[3], x0 + 106, y0 + 42, max_hp, 6, kTrack);
    SetTile(w.bar_fill[4], x0 + 106, y0 + 54, Whole(c.mp) / 2, 6, kMpFill);
    SetTile(w.bar_fill[5], x0 + 106, y0 + 54, max_mp, 6, kTrack);
    const int32_t depth = MWinContentDepth(&w.win);
    for (PrimFrame& p : w.bar_line) OtAdd(&g_ot, PRIM_FRAME, &p.head, depth);
    for (PrimTile& p : w.bar_fill) OtAdd(&g_ot, PRIM_TILE, &p.head, depth);
}

// The heading of the town's commands: a band, "Command" on it, a rule over both.
void CommandHeading(MWinChrStatusWork& w) {
    const int x0 = w.win.x0, y0 = w.win.y0;
    const int32_t depth = MWinContentDepth(&w.win);
    PrimRectSet(&w.command_line, kTagOpaque, x0 + 2, y0 + 124, 216, 1, kRule);
    PolyTextSet(&w.command_text, kFontLight, I16(x0 + 4), I16(y0 + 124), "Command");
    SetTile(w.command_band, x0, y0 + 124, 100, 16, kRule);
    OtAdd(&g_ot, PRIM_BOX, &w.command_line.head, depth);
    OtAdd(&g_ot, PRIM_TEXT, &w.command_text.head, depth);
    OtAdd(&g_ot, PRIM_TILE, &w.command_band.head, depth);
}

void Icons(MWinChrStatusWork& w, const Chr& c, int hovered) {
    const int32_t depth = MWinContentDepth(&w.win);
    for (int i = 0; i < kChrSkillSlots; ++i) {
        if (c.skill[i] == 0) continue;
        const Skl& s = SklGet(c.skill[i]);
        const bool lit = i == hovered || i == c.cr_skl;
        PrimSprtSet(&w.icon[i], PrimTagOpaque(kIconPage), IconX(w.win, i), IconY(w.win), kIconSize,
                    kIconSize, s.icon_u, s.icon_v + (lit ? kIconLitV : 0));
        OtAdd(&g_ot, PRIM_SPRT, &w.icon[i].head, depth);
    }
}

void Figure(MWinChrStatusWork& w, const Chr& c) {
    const Cls& row = ClsGet(c.cls);
    PrimSprtSet(&w.figure, PrimTagOpaque(static_cast<uint32_t>(row.page + 4)), w.win.x0 + 88,
                w.win.y0 + 84, 24, 32, row.spr_u, row.spr_v);
    OtAdd(&g_ot, PRIM_SPRT, &w.figure.head, MWinContentDepth(&w.win));
}

// A triangle above the window's corner whose tip points at the unit, its
// corners and tip pulsing over 128 frames.
void Arrow(MWinChrStatusWork& w, const Chr& c) {
    const int32_t x = w.win.x0 + 16, y = w.win.y0 - 32;
    // The world point under the centre, as the top view shows it.
    const int32_t wx = g_field_x + (x - 320) * 8;
    const int32_t wz = g_field_z + (240 - y) * 8;
    const int32_t a = MathAtan2(ChrWrap(int64_t{c.x} - wx), ChrWrap(int64_t{c.z} - wz));
    const int32_t s = SinAt(a);
    const int32_t co = SinAt(a + 1024);
    PrimTriG& t = w.arrow;
    t.x0 = I16(x + (20 * s - 8 * co) / 4096);
    t.y0 = I16(y - (20 * co + 8 * s) / 4096);
    t.x1 = I16(x + (20 * s + 8 * co) / 4096);
    t.y1 = I16(y + (8 * s - 20 * co) / 4096);
    t.x2 = I16(x - 20 * s / 4096);
    t.y2 = I16(y + 20 * co / 4096);
    w.pulse = (w.pulse + 1) % 128;
    const int32_t p1 = MathClamp(w.pulse < 64 ? 2 * w.pulse + 128 : (192 - w.pulse) * 2, 0, 256);
    const int32_t p2 = MathClamp(p1 + 64, 0, 256);
    const ArrowColors& k = arrow_colors[c.team >= TEAM_PLAYER && c.team <= TEAM_ENEMY
                                            ? static_cast<size_t>(c.team)
                                            : static_cast<size_t>(TEAM_ENEMY)];
    t.c0 = {k.r, k.g, k.b, static_cast<uint8_t>(p1)};
    t.c1 = t.c0;
    t.c2 = {k.tr, k.tg, k.tb, static_cast<uint8_t>(p2)};
    t.head.tag = PrimTagBlend(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 0);
    OtAdd(&g_ot, PRIM_TRI_G, &t.head, MWinContentDepth(&w.win));
}

// The panel is blended by its vertex alpha, which is whole, so it covers what
// it is drawn over: queued last, it is drawn first, the backdrop whose
// captions sit beside the numbers, bars and figure drawn on it.
void Panel(MWinChrStatusWork& w) {
    PrimSprtSet(&w.panel, PrimTagBlend(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, kPanelPage),
                w.win.x0 + 5, w.win.y0 + 28, 210, w.compact != 0 ? 36 : 108, 0, 0);
    OtAdd(&g_ot, PRIM_SPRT, &w.panel.head, MWinContentDepth(&w.win));
}

void DrawChr(MWinChrStatusWork& w, const Chr& c, bool on_field, int hovered) {
    Labels(w, c);
    Bars(w, c);
    if (InTown()) CommandHeading(w);
    Icons(w, c, hovered);
    if (w.compact == 0) Figure(w, c);
    if (on_field) Arrow(w, c);
    Panel(w);
}

void DrawNobody(MWinChrStatusWork& w) {
    const int32_t depth = MWinContentDepth(&w.win);
    PolyTextSet(&w.field_text, kFontPlain, I16(w.win.x0 + 16), I16(w.win.y0 + 20), "Field");
    PrimRectSet(&w.field_line, kTagOpaque, w.win.x0 + 8, w.win.y0 + 36, 70, 1, kRule);
    OtAdd(&g_ot, PRIM_TEXT, &w.field_text.head, depth);
    OtAdd(&g_ot, PRIM_BOX, &w.field_line.head, depth);
}

void MWinChrStatusMain(Gtsk* task) {
    auto& w = *TaskWork<MWinChrStatusWork>(task);
    const Shown shown = ShownChr();
    int32_t items = 0;
    Layout(w, shown.chr, &items);
    const int32_t close = MWinDrawFrame(&w.win, "status");
    const char* const labels[kMWinChrStatusItems] = {w.toggle,   "LvUp",    "Employ",
                                                     "ClassCng", "NameCng", "Layoff"};
    const int32_t item = MWinDrawMenu(&w.win, labels, items);
    const bool click = g_sys->mtrg_l != 0;
    if (shown.chr != nullptr) {
        Chr& c = *shown.chr;
        if (click && item != kMWinNone && close == 0) Command(task, w, c, item);
        const int icon = HoveredIcon(w.win, c);
        if (click && icon >= 0) ChooseSkill(c, icon);
        DrawChr(w, c, shown.on_field, icon);
        if (item != kMWinNone) g_guide_mes = kGuideItem + item;
        if (icon >= 0) g_guide_mes = kGuideSkill + c.skill[icon];
    } else {
        DrawNobody(w);
    }
    if (click && close == 1) task->flag |= kTaskEndRequest;
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinChrStatusInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinChrStatusWork>(task);
    if (w == nullptr) return;
    *w = MWinChrStatusWork{};
    const auto x = static_cast<int16_t>(MathClamp(task->param[5], 0, 640));
    const auto y = static_cast<int16_t>(MathClamp(task->param[6], 0, 450));
    MWinOpen(&w->win, w->blk, x, y, {kBodyW, kEmptyH, kTitleW, 0});
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinChrStatusItems);
    task->fn = MWinChrStatusMain;
}
