#include "game/town_ctrl.h"

#include <array>

#include "battle/efct_spawn.h"
#include "battle/mwin_chr_status.h"
#include "battle/object00.h"
#include "engine/fade.h"
#include "engine/math.h"
#include "engine/mwin_guide.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "game/game_ctrl.h"
#include "game/mwin_town.h"
#include "game/town_unit.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/chr_create.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/fountain.h"
#include "world/time.h"

int32_t g_ret_title = 0;

namespace {

constexpr int kSndTown = 1;
constexpr int32_t kGuideTown = 38;
constexpr int32_t kHoldFrames = 64; // of black, until the fade in
constexpr int32_t kEnterFrames = 4;
constexpr int32_t kFadeInFrames = 32;
constexpr int32_t kWaveFrames = 32;
constexpr int kWaveSize = 16; // walkers sent by one wave
constexpr int32_t kSettleFrames = 24;
constexpr int32_t kOpenFrames = 16;
constexpr int32_t kRecruitPeriodMask = 511; // a recruit may come every 512th frame
constexpr uint32_t kRecruitChance = 64;     // a draw below 32 of 64 brings one
constexpr uint32_t kRecruitBelow = 32;
constexpr int32_t kLeaveFadeFrames = 64;
constexpr int32_t kLeaveEndFrames = 72;
constexpr int32_t kLeaveNextFrames = 4;
constexpr int32_t kFountainZ = 768;

// Where the town's windows open.
constexpr int32_t kGuideX = 320, kGuideY = 16;
constexpr int32_t kStatusX = 420, kStatusY = 180;

// Every task of the town that its leave ends, besides the field objects. The
// name-entry and lay-off windows are among them, so that neither outlives
// the town.
constexpr std::array<uint16_t, 13> town_task_kinds = {
    TASK_FOUNTAIN,      TASK_MWIN_TOWN,       TASK_MWIN_SAVE,      TASK_MWIN_ADVERTISE,
    TASK_MWIN_GUIDE,    TASK_MWIN_CHR_STATUS, TASK_MWIN_CLASS_CNG, TASK_TOWN_UNIT,
    TASK_ADVERTISEMENT, TASK_MWIN_ASSULT,     TASK_MWIN_RETURN,    TASK_MWIN_NAME_ENTRY,
    TASK_MWIN_LAY_OFF,
};

// A walker for unit id behind `after`, owned by the town; none when the pool is full.
Gtsk* CreateWalker(Gtsk* town, Gtsk* after, int32_t id) {
    Gtsk* t = TaskCreate(after, town, TownUnitInit, TASK_TOWN_UNIT);
    if (t != nullptr) t->param[2] = id;
    return t;
}

// One wave: up to sixteen roster members not yet in town walk in, in roster
// order, their walkers right behind the field task. The number sent.
int SendWave(Gtsk* town) {
    Gtsk* after = TaskFind(TASK_FIELD);
    if (after == nullptr) return 0;
    int sent = 0;
    for (int i = 0; i < kChrSouCount && sent < kWaveSize; ++i) {
        Chr& member = chr_sou[i];
        if (member.f == 0 || member.regist != 0) continue;
        // A member who finds no room on the field stays out and is tried again.
        const int32_t id = ChrSendToField(i);
        if (id == kChrNone) continue;
        Gtsk* walker = CreateWalker(town, after, id);
        if (walker == nullptr) {
            chr_game[id].f = 0;
            continue;
        }
        member.regist = 1;
        after = walker;
        ++sent;
    }
    return sent;
}

void OpenWindow(Gtsk* town, TaskFn init, uint16_t kind, int32_t x, int32_t y) {
    if (init == nullptr) return;
    Gtsk* t = TaskCreate(town, town, init, kind);
    if (t == nullptr) return;
    t->param[5] = x;
    t->param[6] = y;
}

// The town's windows, behind the controller: their inits run later in this frame.
void OpenWindows(Gtsk* town) {
    OpenWindow(town, MWinTownInit, TASK_MWIN_TOWN, 0, 0);
    if (TaskFind(TASK_MWIN_GUIDE) == nullptr)
        OpenWindow(town, MWinGuideInit, TASK_MWIN_GUIDE, kGuideX, kGuideY);
    if (TaskFind(TASK_MWIN_CHR_STATUS) == nullptr)
        OpenWindow(town, MWinChrStatusInit, TASK_MWIN_CHR_STATUS, kStatusX, kStatusY);
}

// A random recruit for hire walks in, its bonus and price growing with the
// boards standing. The random draws come in a fixed order: sex, the draw the
// name maker was once given, the name, the bonus count, the bonuses, the price.
void Recruit(Gtsk* town, int32_t boards) {
    const int32_t id = ChrFindFreeGameSlot();
    if (id == kChrNone) return;
    Chr& c = chr_game[id];
    ChrInitNew(&c, static_cast<int32_t>(Rand(2)));
    Rand(64);
    ChrMakeRandomName(c.name);
    const auto bonus_draw = static_cast<int32_t>(Rand(static_cast<uint32_t>(3 * boards + 4)));
    const int32_t bonuses = MathClamp(bonus_draw + 6, 1, 24);
    for (int32_t i = 0; i < bonuses; ++i) ChrAddStartBonus(&c);
    ChrSetClass(&c, c.sex != SEX_MALE ? CLS_ARCHER : CLS_FIGHTER);
    c.mode = CHR_MODE_APPEAR;
    const auto price = static_cast<int32_t>(Rand(30));
    c.cost = 70 + 8 * boards + 2 * price;
    if (CreateWalker(town, town, id) == nullptr) c.f = 0;
}

void RecruitStep(Gtsk* town, TownCtrlWork& w) {
    w.counter = (w.counter + 1) & kRecruitPeriodMask;
    if (w.counter != 0) return;
    const int32_t boards = TaskCount(TASK_ADVERTISEMENT);
    if (boards < 1) return;
    if (Rand(kRecruitChance) < kRecruitBelow) Recruit(town, boards);
}

void Next(TownCtrlWork& w, int32_t state) {
    w.state = state;
    w.counter = 0;
}

void TownCtrlStep(Gtsk* task, TownCtrlWork& w) {
    switch (w.state) {
    case TOWN_ENTER:
        if (++w.counter == kEnterFrames) {
            SndPlay(kSndTown);
            g_field_mode = FIELD_MODE_TOP; // the field turns from the close view to the top
            FadeSet(FADE_FROM_BLACK, kFadeInFrames);
            Next(w, TOWN_WAVE_FIRST);
        }
        break;
    case TOWN_SETTLE:
        if (++w.counter == kSettleFrames) Next(w, TOWN_OPEN);
        break;
    case TOWN_OPEN:
        if (++w.counter == kOpenFrames) {
            OpenWindows(task);
            TimeRun(1);
            Next(w, TOWN_RECRUIT);
        }
        break;
    case TOWN_RECRUIT: RecruitStep(task, w); break;
    default:
        if (w.state >= TOWN_WAVE_FIRST && w.state <= TOWN_WAVE_LAST && ++w.counter == kWaveFrames)
            Next(w, SendWave(task) == 0 ? TOWN_SETTLE : w.state + 1);
        break;
    }
}

void EndTownTasks() {
    Object00EndAll();
    for (uint16_t kind : town_task_kinds) TaskFlagKind(kind, kTaskEndRequest);
}

// The leave always runs to its end and creates exactly one next controller:
// end requests that the town's windows raise meanwhile are dropped at the
// start of every frame; only the leave's own, set as it hands over, ends it.
void TownCtrlLeave(Gtsk* task) {
    auto& w = *TaskWork<TownCtrlWork>(task);
    task->flag &= ~kTaskEndRequest;
    switch (w.state) {
    case TOWN_LEAVE_FADE:
        FadeSet(FADE_TO_BLACK, kLeaveFadeFrames);
        Next(w, TOWN_LEAVE_END);
        break;
    case TOWN_LEAVE_END:
        if (++w.counter == kLeaveEndFrames) {
            EndTownTasks();
            Next(w, TOWN_LEAVE_NEXT);
        }
        break;
    case TOWN_LEAVE_NEXT:
        if (++w.counter == kLeaveNextFrames) {
            task->flag |= kTaskEndRequest;
            // The roster takes in the town's changes only on the way to a battle.
            uint16_t next = TASK_TITLE_CTRL;
            if (g_ret_title == 0) {
                ChrReturnToSou();
                next = TASK_BATTLE_CTRL;
            }
            if (TaskFn init = SceneInit(next)) TaskCreate(task, task, init, next);
        }
        break;
    default: break;
    }
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}

void TownCtrlMain(Gtsk* task) {
    auto& w = *TaskWork<TownCtrlWork>(task);
    TownCtrlStep(task, w);
    if ((task->flag & kTaskEndRequest) != 0) {
        SndStopMusic();
        task->flag &= ~kTaskEndRequest;
        Next(w, TOWN_LEAVE_FADE);
        task->fn = TownCtrlLeave;
    }
}

void NewGame() {
    ChrClear(chr_sou, kChrSouCount);
    ChrCreateStartingParty();
    GameCtrlResetCalendar();
    for (auto& place : g_clear_cnt)
        for (int32_t& count : place) count = 0;
}

void PlaceFountain() {
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    if (anchor == nullptr) return;
    Gtsk* t = TaskCreate(anchor, anchor, FountainInit, TASK_FOUNTAIN);
    if (t == nullptr) return;
    t->param[5] = 0;
    t->param[7] = kFountainZ;
}

} // namespace

bool TownCtrlLeaving(const Gtsk* task) { return task->fn == TownCtrlLeave; }

void TownCtrlInit(Gtsk* task) {
    auto* w = TaskAllocWork<TownCtrlWork>(task);
    if (w == nullptr) return;
    *w = TownCtrlWork{};
    g_mode = SCENE_TOWN;
    g_start_x = 0;
    g_start_z = 0;
    g_input_mode = INPUT_CLICKS | INPUT_SCROLL;
    g_sel_chr = kChrNone;
    g_sel_chr_s = kChrNone;
    g_field_x = 0;
    g_field_z = 0;
    g_field_lim_x = 0xaaa;
    g_field_lim_z = 0xb00;
    g_guide_mes = kGuideTown;
    g_ret_title = 0;
    // Held black in the close view; the fade in turns it to the top view.
    FieldSetMode(FIELD_MODE_CLOSE);
    FadeSet(FADE_BLACK, kHoldFrames);
    TimeShow(1);
    TimeRun(0);
    FieldGenerate(FIELD_TOWN, 0);
    ChrClear(chr_game, kChrGameCount);
    for (Chr& member : chr_sou) {
        if (member.f != 0) member.regist = 0;
    }
    if (g_townin_mode == TOWNIN_NEW_GAME) NewGame();
    if (TaskFind(TASK_EFCT_RING) == nullptr) EfctSpawn(EFCT_SPAWN_RING, 0, nullptr);
    PlaceFountain();
    task->fn = TownCtrlMain;
    TownCtrlMain(task);
}
