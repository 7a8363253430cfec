#include "battle/battle_ctrl.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "battle/battle_task_tbl.h"
#include "battle/bonus.h"
#include "battle/efct_spawn.h"
#include "battle/mwin_system.h"
#include "battle/object00.h"
#include "engine/fade.h"
#include "engine/math.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "replay/btl_log.h"
#include "replay/rpl_write.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/enemy_spawn.h"
#include "world/field.h"
#include "world/time.h"

namespace {

constexpr int kSndBattleTune = 2; // sounds 2 and 3 are the two battle tunes
constexpr uint32_t kBattleTunes = 2;
constexpr int32_t kFieldLimX = 0x1000;
constexpr int32_t kFieldLimZ = 0xc000;
constexpr int32_t kFadeInFrames = 16;

// The kill counts that raise a milestone banner; none beyond the last.
constexpr std::array<int32_t, 12> kill_milestone = {1,   10,  30,  50,  100, 150,
                                                    200, 250, 300, 350, 400, 450};

// The windows the retreat ends one of (the first found of each kind), and the
// kinds it ends every task of. Dispatched units are owned by the dispatch
// list; their kind reaches them.
constexpr std::array<uint16_t, 5> retreat_first_kinds = {
    TASK_MWIN_SYSTEM, TASK_MWIN_CHR_SEL, TASK_MWIN_CHR_STATUS, TASK_MWIN_GUIDE, TASK_MWIN_RETREAT};
constexpr std::array<uint16_t, 6> retreat_all_kinds = {TASK_UNIT, TASK_TREE,  TASK_ENEMY,
                                                       TASK_ITEM, TASK_BONUS, TASK_MWIN_MAP};

bool IsEnemy(const Chr& c) { return c.f != 0 && c.team == TEAM_ENEMY; }
bool ClsInTable(int32_t cls) { return cls >= 0 && cls < kBattleClsCount; }

bool EnemyLeft() {
    for (const Chr& c : chr_game)
        if (IsEnemy(c)) return true;
    return false;
}

// One Enemy task per enemy, in record order, right behind the field task and
// owned by the controller; a build without the enemy task does without.
void CreateEnemyTasks(Gtsk* ctrl) {
    const TaskFn init = BattleTaskInit(TASK_ENEMY);
    Gtsk* after = TaskFind(TASK_FIELD);
    if (init == nullptr || after == nullptr) return;
    for (int32_t i = 0; i < kChrGameCount; ++i) {
        if (!IsEnemy(chr_game[i])) continue;
        Gtsk* t = TaskCreate(after, ctrl, init, TASK_ENEMY);
        if (t == nullptr) return;
        t->param[2] = i;
        after = t;
    }
}

void CountClasses(BattleCtrlWork& w) {
    for (int32_t& n : w.cls_cnt) n = 0;
    for (const Chr& c : chr_game)
        if (IsEnemy(c) && ClsInTable(c.cls)) ++w.cls_cnt[c.cls];
}

// The battle's first records: its start, the employed members, the enemies.
void LogStart(int32_t place, int32_t level) {
    BtlLogReset();
    BtlLogStart(place, level);
    for (int32_t i = 0; i < kChrSouCount; ++i) {
        const Chr& c = chr_sou[i];
        if (c.f == 0 || c.team != TEAM_PLAYER || c.cls < 0 || c.cls >= kClsPlayerLimit) continue;
        BtlLogParty(i, c.max_hp, c.max_mp, c.str, c.iq, c.vit, c.dex);
    }
    for (const Chr& c : chr_game) {
        if (!IsEnemy(c) || !ClsInTable(c.cls)) continue;
        BtlLogEnemy(c.cls, c.lv, c.max_hp, c.max_mp, c.str, c.iq, c.vit, c.dex);
    }
}

// The lowest class placed at the start and not yet announced of which no
// enemy record is left, or -1.
int32_t WipedClass(const BattleCtrlWork& w) {
    std::array<bool, kBattleClsCount> left{};
    for (const Chr& c : chr_game)
        if (IsEnemy(c) && ClsInTable(c.cls)) left[static_cast<size_t>(c.cls)] = true;
    for (int32_t cls = 0; cls < kBattleClsCount; ++cls)
        if (w.cls_cnt[cls] != 0 && !left[static_cast<size_t>(cls)]) return cls;
    return -1;
}

// The banner rows count down every frame. One kill per frame in which an
// enemy freed its record, however many did, and the banners it makes due.
void CountKill(BattleCtrlWork& w) {
    BonusRowsTick(w.row_timer);
    if (g_enemy_down == 0) return;
    g_enemy_down = 0;
    ++w.kill_cnt;
    const bool milestone = std::ranges::find(kill_milestone, w.kill_cnt) != kill_milestone.end();
    const int32_t wiped = WipedClass(w);
    if (wiped >= 0) w.cls_cnt[wiped] = 0;
    if (!EnemyLeft()) BonusRaise(w.row_timer, BONUS_ALL_WIPED, 0);
    if (milestone) BonusRaise(w.row_timer, BONUS_KILLS, w.kill_cnt);
    if (wiped >= 0) BonusRaise(w.row_timer, BONUS_CLASS_WIPED, wiped);
}

void EndBattleTasks() {
    for (uint16_t kind : retreat_first_kinds)
        if (Gtsk* t = TaskFind(kind)) t->flag |= kTaskEndRequest;
    Object00EndAll();
    for (uint16_t kind : retreat_all_kinds) TaskFlagKind(kind, kTaskEndRequest);
}

// The retreat, in its order: the battle's tasks end, the replay pages are
// written, a field with no enemy record left counts as cleared (an enemy in
// its death still holds its record), and the units go back to the roster.
void Retreat(Gtsk* task, BattleCtrlWork& w) {
    EndBattleTasks();
    g_townin_mode = TOWNIN_FROM_BATTLE;
    RplWriteBattle();
    const bool stage_in_range = g_btl_place >= 0 && g_btl_place < kBtlPlaceCount && g_btl_lv >= 0 &&
                                g_btl_lv < kBtlLevelCount;
    if (!EnemyLeft() && stage_in_range) ++g_clear_cnt[g_btl_place][g_btl_lv];
    ChrReturnToSou();
    w.state = BATTLE_LEAVE_START;
    task->fn = BattleCtrlLeave;
}

void FirstFrame(Gtsk* task, BattleCtrlWork& w) {
    if (Gtsk* menu = TaskCreate(task, task, MWinSystemInit, TASK_MWIN_SYSTEM)) TaskCall(menu);
    w.state = BATTLE_RUNNING;
    TimeShow(1);
    TimeRun(1);
    FadeSet(FADE_FROM_BLACK, kFadeInFrames);
}

} // namespace

int32_t BattleStartZ(int32_t place, int32_t level) {
    const int32_t lv = MathClamp(level, 0, kBtlLevelCount);
    if (place <= 0) return lv <= 2 ? -30720 : lv <= 4 ? 0 : 24576;
    return lv <= 4 ? -45056 : 0;
}

void BattleCtrlInit(Gtsk* task) {
    auto* w = TaskAllocWork<BattleCtrlWork>(task);
    if (w == nullptr) return;
    *w = BattleCtrlWork{};
    const int32_t place = g_btl_place, level = g_btl_lv;
    g_start_x = 0;
    g_start_z = BattleStartZ(place, level);
    g_field_z = g_start_z;
    g_field_x = kBattleCameraOffsetX;
    g_sel_chr = kChrNone;
    g_sel_chr_s = kChrNone;
    g_field_lim_x = kFieldLimX;
    g_field_lim_z = kFieldLimZ;
    g_retreat = 0;
    g_enemy_down = 0;
    g_mode = SCENE_BATTLE;
    TimeShow(1);
    TimeRun(0);
    const auto tune = static_cast<int>(Rand(kBattleTunes));
    SndPlay(kSndBattleTune + tune);
    FieldGenerate(FIELD_ISLAND + place, level);
    ChrClear(chr_game, kChrGameCount);
    for (Chr& member : chr_sou)
        if (member.f != 0) member.regist = 0;
    EnemySpawnFormation(place, level);
    CreateEnemyTasks(task);
    CountClasses(*w);
    LogStart(place, level);
    if (TaskFind(TASK_EFCT_RING) == nullptr) EfctSpawn(EFCT_SPAWN_RING, 0, nullptr);
    if (TaskFind(TASK_EFCT_PORTAL) == nullptr) EfctSpawn(EFCT_SPAWN_PORTAL, 0, nullptr);
    task->fn = BattleCtrlMain;
}

void BattleCtrlMain(Gtsk* task) {
    auto& w = *TaskWork<BattleCtrlWork>(task);
    if (w.state == BATTLE_FIRST_FRAME) {
        FirstFrame(task, w);
        return;
    }
    BattleCtrlCampFire();
    CountKill(w);
    if (g_retreat != 0) Retreat(task, w);
}

void BattleCtrlLeave(Gtsk* task) {
    auto& w = *TaskWork<BattleCtrlWork>(task);
    if (w.state == BATTLE_LEAVE_START) {
        w.state = BATTLE_LEAVE_FADING;
        w.leave_cnt = 0;
        FadeSet(FADE_TO_BLACK, kBattleLeaveFrames);
        return;
    }
    if (++w.leave_cnt <= kBattleLeaveFrames) return;
    if (TaskFn init = SceneInit(TASK_TOWN_CTRL)) TaskCreate(task, task, init, TASK_TOWN_CTRL);
    task->flag |= kTaskEndRequest;
    task->fn = TaskDie;
}
