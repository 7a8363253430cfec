#include "battle/cursol.h"

#include <algorithm>

#include "battle/click_mark.h"
#include "engine/mwin.h"
#include "engine/ot.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/field.h"
#include "world/skl_tbl.h"

namespace {

constexpr int kSndWalk = 5; // a walk order and a selection
constexpr int kSndAct = 4;

constexpr uint8_t kKeyRShift = 0x36;

constexpr uint32_t kTag = 27 << 8 | 1; // opaque, on the pointer's page
constexpr int32_t kDepth = 492;        // above every window; the fade covers it
constexpr uint8_t kPointerRow = 192;
constexpr uint8_t kIconRow = 208;
constexpr int32_t kNoIcon = -1;

// The title keeps the pointer off its top and bottom bands.
constexpr int16_t kTitleTop = 64;
constexpr int16_t kTitleBottom = 456;

// A character stands in a box 256 wide and 256 deep in front of its point.
constexpr int64_t kHoverHalfWidth = 128;
constexpr int64_t kHoverDepth = 256;

struct ScrollStep {
    int32_t x, z; // world units per frame
};
constexpr ScrollStep kStepNone{0, 0};
constexpr ScrollStep kStepTown{48, 80};
constexpr ScrollStep kStepTopView{32, 128};
constexpr ScrollStep kStepCloseView{48, 256};

// What lies under the pointer in this frame; nothing of it is kept.
struct Under {
    int32_t state = CURSOL_FIELD;
    int32_t hovered = kChrNone;
    int32_t wx = 0; // the world point, by the top view's rule
    int32_t wz = 0;
};

// The selected unit when it is on the player's side, else none.
Chr* SelectedPlayerUnit() {
    if (!ChrIsUnitId(g_sel_chr)) return nullptr;
    Chr* c = &chr_game[g_sel_chr];
    return c->team == TEAM_PLAYER ? c : nullptr;
}

// The selected unit when the mouse may order it: held and weakened units
// stand, and a unit that is appearing or on a forced run finishes that first.
// A fallen unit lies still until it is raised: an order would mark it active
// while it lies there, and enemies would go on striking it.
Chr* OrderReadyUnit() {
    Chr* c = SelectedPlayerUnit();
    if (c == nullptr || ChrHasEffect(c, EFCT_HOLD) != 0 || ChrHasEffect(c, EFCT_WEAKEN) != 0)
        return nullptr;
    switch (c->mode) {
    case CHR_MODE_NONE:
    case CHR_MODE_APPEAR:
    case CHR_MODE_DEAD:
    case CHR_MODE_RUN: return nullptr;
    default: return c;
    }
}

// Heals, status spells and summons may be aimed at their own caster.
constexpr bool TakesCasterAsTarget(int32_t cat) {
    return cat == SKL_CAT_UNUSED || cat == SKL_CAT_HEAL || cat == SKL_CAT_STATUS ||
           cat == SKL_CAT_SUMMON;
}

bool InTownOrBattle() { return g_mode == SCENE_TOWN || g_mode == SCENE_BATTLE; }

Under FindUnder(const CursolWork& w) {
    Under u;
    u.wx = g_field_x + w.cur_x * 8 - 2560;
    u.wz = g_field_z + (240 - w.cur_y) * 8;
    if (g_cr_win != kMWinNone) {
        u.state = CURSOL_WINDOW;
        return u;
    }
    for (int32_t i = 0; i < kChrGameCount; ++i) {
        const Chr& c = chr_game[i];
        if (c.f == 0 || (c.team == TEAM_ENEMY && c.hp == 0)) continue;
        // Widened, so that no record's position can overflow the box.
        const int64_t x = c.x, z = c.z;
        if (x - kHoverHalfWidth < u.wx && u.wx < x + kHoverHalfWidth && z < u.wz &&
            u.wz < z + kHoverDepth) {
            u.state = CURSOL_CHR;
            u.hovered = i;
            if (c.team == TEAM_PLAYER) break; // a unit of ours in front of anything else
        }
    }
    return u;
}

int32_t StateIconU(const Under& u) {
    switch (u.state) {
    case CURSOL_WINDOW: return 0;
    case CURSOL_CHR: return InTownOrBattle() ? (chr_game[u.hovered].team + 3) * 16 : kNoIcon;
    default: return g_mode == SCENE_TOWN ? 16 : g_mode == SCENE_BATTLE ? 32 : kNoIcon;
    }
}

// What a right click would do, shown while a unit of ours is selected in battle.
int32_t OrderIconU(const Under& u) {
    if (g_mode != SCENE_BATTLE || SelectedPlayerUnit() == nullptr) return kNoIcon;
    switch (u.state) {
    case CURSOL_FIELD: return 32;
    case CURSOL_CHR: return (chr_game[u.hovered].team + 6) * 16;
    default: return kNoIcon;
    }
}

void SetSprite(PrimSprt& s, int x, int y, int w, int h, int u, uint8_t v) {
    s.head.tag = kTag;
    s.x = static_cast<int16_t>(x);
    s.y = static_cast<int16_t>(y);
    s.w = static_cast<int16_t>(w);
    s.h = static_cast<int16_t>(h);
    s.u = static_cast<uint8_t>(u);
    s.v = v;
}

void QueueIcon(PrimSprt& s, int x, int y, int32_t u) {
    if (u == kNoIcon) return;
    SetSprite(s, x, y, 16, 16, u, kIconRow);
    OtAdd(&g_ot, PRIM_SPRT, &s.head, kDepth);
}

void Draw(CursolWork& w, const Under& u) {
    w.tick = (w.tick + 1) % 16;
    if (w.tick == 0) w.frame = (w.frame + 1) % 3;
    SetSprite(w.part[0], w.cur_x, w.cur_y, 32, 16, 32 * w.frame, kPointerRow);
    SetSprite(w.part[1], w.cur_x + 4, w.cur_y + 16, 32, 16, 96, kPointerRow);
    OtAdd(&g_ot, PRIM_SPRT, &w.part[0].head, kDepth);
    OtAdd(&g_ot, PRIM_SPRT, &w.part[1].head, kDepth);
    QueueIcon(w.state_icon, w.cur_x + 14, w.cur_y, StateIconU(u));
    QueueIcon(w.order_icon, w.cur_x + 18, w.cur_y + 16, OrderIconU(u));
}

// A click marker behind the field-object anchor, which ends it with the scene.
void LeaveMark(int32_t type, int32_t follow, int32_t unit, int32_t x, int32_t z) {
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    if (anchor == nullptr) return;
    Gtsk* t = TaskCreate(anchor, anchor, ClickMarkInit, TASK_CLICK_MARK);
    if (t == nullptr) return;
    t->param[0] = type;
    t->param[1] = follow;
    t->param[3] = unit;
    t->param[5] = x;
    t->param[7] = z;
}

void OrderTo(Chr& c, int32_t tmode, const Under& u) {
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = tmode;
    c.x1 = u.wx;
    c.z1 = u.wz;
}

void Walk(Chr& c, const Under& u) {
    OrderTo(c, TMODE_WALK, u);
    LeaveMark(CLICK_MARK_WALK, 0, kChrNone, u.wx, u.wz);
    SndPlay(kSndWalk);
}

void LeftClick(const Under& u) {
    if (u.state == CURSOL_CHR) {
        g_sel_chr = u.hovered;
        SndPlay(kSndWalk);
        return;
    }
    if (u.state != CURSOL_FIELD || g_mode != SCENE_BATTLE) return;
    if (Chr* c = OrderReadyUnit()) Walk(*c, u);
}

void RightClick(const Under& u) {
    if (g_mode != SCENE_BATTLE || u.state == CURSOL_WINDOW) return;
    Chr* c = OrderReadyUnit();
    if (c == nullptr) return;
    const Skl& skl = SklGet(ChrCurrentSkillId(*c));
    if (u.state == CURSOL_FIELD) {
        if (skl.ground == 0) {
            Walk(*c, u);
            return;
        }
        OrderTo(*c, TMODE_POINT, u);
        LeaveMark(CLICK_MARK_ACT, 0, kChrNone, u.wx, u.wz);
        SndPlay(kSndAct);
        return;
    }
    if (u.hovered == g_sel_chr && !TakesCasterAsTarget(skl.cat)) return;
    OrderTo(*c, TMODE_UNIT, u);
    c->id1 = u.hovered;
    const Chr& target = chr_game[u.hovered];
    LeaveMark(CLICK_MARK_ACT, 1, u.hovered, target.x, target.z);
    SndPlay(kSndAct);
}

ScrollStep CurrentScrollStep() {
    switch (g_mode) {
    case SCENE_TOWN: return kStepTown;
    case SCENE_BATTLE: return g_field_mode == FIELD_MODE_TOP ? kStepTopView : kStepCloseView;
    default: return kStepNone;
    }
}

// Each test is made before its own step, so the camera may end one step past a limit.
void Scroll() {
    const ScrollStep s = CurrentScrollStep();
    const int32_t lx = g_field_lim_x, lz = g_field_lim_z;
    const Sys& in = *g_sys;
    if (in.mx == 0 && g_field_x >= -lx) g_field_x -= s.x;
    if (in.mx == 639 && g_field_x <= lx) g_field_x += s.x;
    if (in.my == 0 && g_field_z <= lz) g_field_z += s.z; // screen up is +z
    if (in.my == 479 && g_field_z >= -lz) g_field_z -= s.z;
    const uint16_t pad = in.pad[0];
    if ((pad & PAD_LEFT) != 0 && g_field_x >= -lx) g_field_x -= s.x;
    if ((pad & PAD_RIGHT) != 0 && g_field_x <= lx) g_field_x += s.x;
    if ((pad & PAD_UP) != 0 && g_field_z <= lz) g_field_z += s.z;
    if ((pad & PAD_DOWN) != 0 && g_field_z >= -lz) g_field_z -= s.z;
}

// Right Shift moves the selected unit to its next filled skill slot, back to
// slot 0 at the first empty one. The change costs the old skill's cool-down
// and a second, and the unit waits idle meanwhile; holds and weakening do not stop it.
void CycleSkill() {
    if (g_mode != SCENE_BATTLE || g_sys->key_trg[kKeyRShift] == 0 || !ChrIsUnitId(g_sel_chr))
        return;
    Chr& c = chr_game[g_sel_chr];
    if (c.f == 0 || c.team != TEAM_PLAYER || c.hp == 0 || c.mode == CHR_MODE_DEAD) return;
    c.tmode = TMODE_IDLE;
    c.cool = SklGet(ChrCurrentSkillId(c)).cool + 60;
    int32_t next = c.cr_skl >= 0 && c.cr_skl < kChrSkillSlots - 1 ? c.cr_skl + 1 : 0;
    if (c.skill[next] == 0) next = 0;
    c.cr_skl = next;
}

} // namespace

void CursolInit(Gtsk* task) {
    auto* w = TaskAllocWork<CursolWork>(task);
    if (w == nullptr) return;
    *w = CursolWork{};
    w->cur_x = 320;
    w->cur_y = 240;
    task->fn = CursolMain;
}

void CursolMain(Gtsk* task) {
    CursolWork& w = *TaskWork<CursolWork>(task);
    w.cur_x = g_sys->mx;
    w.cur_y = g_sys->my;
    const Under u = FindUnder(w);
    if (g_mode == SCENE_TITLE) {
        g_sys->my = std::clamp(g_sys->my, kTitleTop, kTitleBottom);
        w.cur_x = g_sys->mx;
        w.cur_y = g_sys->my;
    }
    Draw(w, u);
    if ((g_input_mode & INPUT_CLICKS) != 0) {
        if (g_sys->mtrg_l != 0) LeftClick(u);
        if (g_sys->mtrg_r != 0) RightClick(u);
    }
    if ((g_input_mode & INPUT_SCROLL) != 0) Scroll();
    CycleSkill();
}
