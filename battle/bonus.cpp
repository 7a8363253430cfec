/*
 * Shows a result banner and pays its bonus. BonusRaise takes the first free row and creates the
 * task; BonusInit logs the event and plays its sound, and BonusMain then runs the states from
 * slide through title and result to fade. The banner for a wiped field raises a clear banner in
 * its own row as it fades, and that one holds its title until it is asked to end. The row timers
 * belong to the caller and must be ticked once a frame by BonusRowsTick.
 */
#include "battle/bonus.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "battle/battle_task_tbl.h"
#include "engine/math.h"
#include "engine/ot.h"
#include "engine/rand.h"
#include "engine/snd.h"
#include "engine/str.h"
#include "engine/task.h"
#include "platform/gfx.h"
#include "replay/btl_log.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

constexpr int32_t kFont = 1; // proportional
constexpr int32_t kBackDepth = 490;
constexpr int32_t kTextDepth = 491;
constexpr uint32_t kBackTag = PrimTagBlend(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 0);
constexpr int16_t kBackW = 640;
constexpr int16_t kBackH = 32;
constexpr int16_t kRowH = 48;
constexpr int32_t kSlideStep = 20;
// The strip reaches x = 0 after 640 / 20 = 32 frames; the remaining frames only raise alpha, which
// ends at 65 * 2 = 130. The fade takes off 63 * 2 = 126, leaving a barely visible 4.
constexpr int32_t kSlideFrames = 65;
constexpr int32_t kAlphaStep = 2;
constexpr int32_t kTitleHold = 24; // frames the typed title stands before the result
constexpr int32_t kBonusFrom = 85; // result frame on which the bonus shows and is paid
constexpr int32_t kResultLast = 384;
constexpr int32_t kFadeFrames = 63;
constexpr int kNoSound = -1;

// Offsets from the banner's left edge.
constexpr int kTitleX = 60;
constexpr int kDetailX[kBonusDetails] = {220, 300, 340};
constexpr int kBonusLabelX = 400;
constexpr int kBonusValueX = 480;
constexpr int kTextY = 8;

struct BonusRow {
    std::string_view title;
    int sound;
};

constexpr std::array<BonusRow, kBonusTypeCount> bonus_tbl = {{
    {":DEFEAT:", 10},
    {":EXTERMINATION:", 10},
    {":CONQUEST:", 11},
    {":CLEAR:", kNoSound},
}};
// Leaves room for the terminator, so ShowTitle never cuts a title short.
static_assert(std::all_of(bonus_tbl.begin(), bonus_tbl.end(),
                          [](const BonusRow& r) { return r.title.size() < kPrimTextBytes; }));

const BonusRow& Row(const BonusWork& w) { return bonus_tbl[static_cast<size_t>(w.type)]; }

void Log(const BonusWork& w) {
    switch (w.type) {
    case BONUS_KILLS: BtlLogKills(w.value); break;
    case BONUS_CLASS_WIPED: BtlLogClassWiped(w.value); break;
    case BONUS_ALL_WIPED: BtlLogAllWiped(); break;
    default: BtlLogStageClear(); break;
    }
}

// The bonus of the type at the battle's level L: kills / 20 * L / 2 points
// within 1..63 for a milestone, 4L plus a draw below 3L + 1 for a class and
// 8L plus a draw below 4L + 1 for the field, within 2..255.
int32_t Bonus(const BonusWork& w) {
    // The place window gives 0..7; anything else reads as the nearest level,
    // so the products below stay within 32 bits.
    const int32_t lv = MathClamp(g_btl_lv, 0, kBtlLevelCount);
    switch (w.type) {
    // Both divisions round down first: 100 kills at level 4 give 5 * 2 = 10, and 450 at level 7
    // give 22 * 3 = 66, cut to 63. Below level 2 the product is 0 and the minimum of 1 is paid.
    case BONUS_KILLS: return MathClamp(w.value / 20 * (lv / 2), 1, 64);
    case BONUS_CLASS_WIPED: {
        const auto draw = static_cast<int32_t>(Rand(static_cast<uint32_t>(3 * lv + 1)));
        // At level 7 this gives 28 to 49; at level 0 both parts are 0 and the minimum of 2
        // applies.
        return MathClamp(draw + 4 * lv, 2, 256);
    }
    case BONUS_ALL_WIPED: {
        const auto draw = static_cast<int32_t>(Rand(static_cast<uint32_t>(4 * lv + 1)));
        return MathClamp(draw + 8 * lv, 2, 256);
    }
    default: return 0;
    }
}

// One point to every living unit on the player's side, summons included.
void PayPoint() {
    // Called once per point, so a unit that dies during the payout misses the points still to
    // come.
    for (Chr& c : chr_game)
        if (c.f != 0 && c.team == TEAM_PLAYER && c.hp != 0) c.exp = ChrWrap(int64_t{c.exp} + 1);
}

void Text(PrimText& t, int x, int y, const char* s) {
    PolyTextSet(&t, kFont, static_cast<int16_t>(x), static_cast<int16_t>(y), s);
    // The ordering table is given the address of t's own head, so t must outlive this call and
    // each string shown in a frame needs its own PrimText.
    OtAdd(&g_ot, PRIM_TEXT, &t.head, kTextDepth);
}

void Number(PrimText& t, int x, int y, int32_t v) {
    char buf[4];
    StrDec3Abs(buf, v);
    Text(t, x, y, buf);
}

// The title's first n characters.
void ShowTitle(BonusWork& w, int32_t n) {
    const std::string_view title = Row(w).title;
    char buf[kPrimTextBytes] = {};
    // copy adds no terminator; the zeroed buffer and the limit of one byte less supply it.
    title.copy(buf, static_cast<size_t>(std::clamp<int32_t>(n, 0, kPrimTextBytes - 1)));
    Text(w.title, w.x + kTitleX, w.y + kTextY, buf);
}

int32_t TitleLen(const BonusWork& w) { return static_cast<int32_t>(Row(w).title.size()); }

void ShowDetails(BonusWork& w) {
    const int y = w.y + kTextY;
    const auto at = [&w](int i) { return w.x + kDetailX[i]; };
    switch (w.type) {
    case BONUS_KILLS:
        Number(w.detail[0], at(0), y, w.value);
        Text(w.detail[1], at(1), y, "enemy");
        break;
    case BONUS_CLASS_WIPED: Text(w.detail[0], at(0), y, ClsGetName(w.value)); break;
    case BONUS_ALL_WIPED:
        Text(w.detail[0], at(0), y, BtlPlaceName(g_btl_place));
        Text(w.detail[1], at(1), y, "LV");
        // Levels count from 0 inside and from 1 on screen.
        Number(w.detail[2], at(2), y, g_btl_lv + 1);
        break;
    default: break;
    }
}

void BonusStart(BonusWork& w) {
    w.x = kBackW;
    // Row 0 stands at y 48 and row 1 at 96.
    w.y = static_cast<int16_t>(kRowH * (w.row + 1));
    w.alpha = 0;
    w.cnt = 0;
    w.state = BONUS_SLIDE;
}

void BonusSlide(BonusWork& w) {
    w.x = static_cast<int16_t>(std::max(w.x - kSlideStep, 0));
    w.alpha += kAlphaStep;
    if (++w.cnt >= kSlideFrames) {
        w.state = BONUS_TITLE;
        w.cnt = 0;
    }
}

void BonusTitle(BonusWork& w) {
    const int32_t len = TitleLen(w);
    // The upper limit is exclusive. For the 8 letters of the first title, frames show 0 to 8
    // characters, and the state ends after 8 + 24 = 32 frames.
    ShowTitle(w, MathClamp(w.cnt, 0, len + 1));
    if (++w.cnt >= len + kTitleHold) {
        w.cnt = 0;
        w.state = w.type == BONUS_CLEAR ? BONUS_HOLD : BONUS_RESULT;
    }
}

void BonusResult(BonusWork& w) {
    ShowTitle(w, TitleLen(w));
    ShowDetails(w);
    // Tested for equality so that Bonus runs once; it may draw a random number, and a second call
    // could change the sum shown.
    if (++w.cnt == kBonusFrom) {
        w.shown = Bonus(w);
        w.remaining = w.shown;
    }
    if (w.cnt >= kBonusFrom) {
        Text(w.bonus_label, w.x + kBonusLabelX, w.y + kTextY, "BONUS       exp");
        Number(w.bonus_value, w.x + kBonusValueX, w.y + kTextY, w.shown);
        // Pays one point a frame, starting in the frame the bonus appears. The state lasts until
        // count 385, which leaves 301 frames for a sum that is at most 84, so the payout finishes
        // before the fade.
        if (w.remaining > 0) {
            PayPoint();
            --w.remaining;
        }
    }
    if (w.cnt > kResultLast) {
        w.state = BONUS_FADE;
        w.cnt = 0;
    }
}

// The three param slots must match those BonusInit reads.
Gtsk* BonusCreate(int32_t type, int32_t row, int32_t value) {
    Gtsk* t = BattleTaskCreateOnAnchor(TASK_BONUS);
    if (t == nullptr) return nullptr;
    t->param[0] = type;
    t->param[2] = row;
    t->param[19] = value;
    return t;
}

void BonusFade(Gtsk* task, BonusWork& w) {
    w.alpha -= kAlphaStep;
    if (++w.cnt < kFadeFrames) return;
    // Goes past BonusRaise, so the row's timer is not set again for the clear banner.
    if (w.type == BONUS_ALL_WIPED) BonusCreate(BONUS_CLEAR, w.row, 0);
    task->flag |= kTaskEndRequest;
}

void BonusDrawBack(BonusWork& w) {
    PrimTile& b = w.back;
    b.head.tag = kBackTag;
    b.color = {1, 1, 1, static_cast<uint8_t>(std::clamp(w.alpha, 0, 255))};
    b.x = w.x;
    b.y = w.y;
    b.w = kBackW;
    b.h = kBackH;
    OtAdd(&g_ot, PRIM_TILE, &b.head, kBackDepth);
}

} // namespace

void BonusInit(Gtsk* task) {
    const int32_t type = task->param[0];
    // The type indexes bonus_tbl, so a wrong one ends the task before any lookup.
    if (type < 0 || type >= kBonusTypeCount) {
        task->fn = TaskDie;
        return;
    }
    auto* w = TaskAllocWork<BonusWork>(task);
    if (w == nullptr) return;
    *w = BonusWork{};
    w->type = type;
    w->row = task->param[2];
    w->value = task->param[19];
    w->state = BONUS_START;
    Log(*w);
    if (Row(*w).sound != kNoSound) SndPlay(Row(*w).sound);
    task->fn = BonusMain;
}

void BonusMain(Gtsk* task) {
    // Asked to end, by its own fade or by the battle's end: gone at once,
    // paying and drawing nothing more.
    if ((task->flag & kTaskEndRequest) != 0) {
        TaskDie(task);
        return;
    }
    BonusWork& w = *TaskWork<BonusWork>(task);
    switch (w.state) {
    case BONUS_START: BonusStart(w); break;
    case BONUS_SLIDE: BonusSlide(w); break;
    case BONUS_TITLE: BonusTitle(w); break;
    case BONUS_RESULT: BonusResult(w); break;
    case BONUS_FADE: BonusFade(task, w); break;
    case BONUS_HOLD: ShowTitle(w, TitleLen(w)); break;
    default: break;
    }
    // Drawn after the state's step, so the strip uses the same x as this frame's text; the depths,
    // not the call order, set the layers.
    BonusDrawBack(w);
}

Gtsk* BonusRaise(std::span<int32_t, kBonusRows> row_timer, int32_t type, int32_t value) {
    for (int row = 0; row < kBonusRows; ++row) {
        if (row_timer[static_cast<size_t>(row)] != 0) continue;
        Gtsk* t = BonusCreate(type, row, value);
        // Booked only on success, so a failed creation leaves the row free. When no row is free
        // the banner is dropped, not queued.
        if (t != nullptr) row_timer[static_cast<size_t>(row)] = kBonusRowFrames;
        return t;
    }
    return nullptr;
}

// Timers stop at 0, the value BonusRaise reads as free.
void BonusRowsTick(std::span<int32_t, kBonusRows> row_timer) {
    for (int32_t& t : row_timer)
        if (t != 0) --t;
}
