// The battle controller in the real game: the set-up on the town's choice,
// the first frame, the kill count with the result banners it raises in their
// rows, and the retreat with its clear, replay pages and hand-over to the
// town.
#include "battle/battle_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "battle/bonus.h"
#include "battle/mwin_retreat.h"
#include "battle/skl_plan.h"
#include "engine/fade.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "platform/headless/headless.h"
#include "replay/btl_log.h"
#include "tests/battle/battle_fixture.h"
#include "world/enemy_spawn.h"
#include "world/field.h"
#include "world/time.h"

namespace {

using battle_fixture::BattleBoot;

// Skills whose first task owns a second: two blades, the second owned by the
// first; a blade that owns its fire ball.
constexpr int32_t kDoubleSwing = 9;
constexpr int32_t kSwingWithFireBall = 62;

// The tasks that the field-object anchor owns, however deep.
int OwnedByTheAnchor() {
    // Climbs the whole owner chain of every task in the list, so a task owned by another task of
    // the field counts too. Each task counts once, since the climb stops at the anchor. Without an
    // anchor the result is 0.
    const Gtsk* anchor = TaskFind(TASK_OBJECT00);
    int n = 0;
    for (const Gtsk* t = &gtsk_pool[0]; t != nullptr; t = t->next) {
        for (const Gtsk* owner = t->parent; owner != nullptr; owner = owner->parent) {
            if (owner == anchor) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// `z` is the expected start. `level` counts from 0, so the fourth level of a place is 3.
struct StartCase {
    const char* name;
    int32_t place, level, z;
};

class BattleStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(BattleStart, LiesByPlaceAndLevel) {
    const StartCase& c = GetParam();
    EXPECT_EQ(BattleStartZ(c.place, c.level), c.z);
}

// The island's cases stand on both sides of each change: levels 0 to 2 start at -30720, 3 and 4 at
// 0, and 5 to 7 at 24576. The other places are sampled, which shows that the first start differs
// between the island and the plain.
INSTANTIATE_TEST_SUITE_P(
    Stages, BattleStart,
    ::testing::Values(StartCase{"IslandFirst", 0, 0, -30720},
                      StartCase{"IslandThird", 0, 2, -30720}, StartCase{"IslandFourth", 0, 3, 0},
                      StartCase{"IslandFifth", 0, 4, 0}, StartCase{"IslandSixth", 0, 5, 24576},
                      StartCase{"IslandLast", 0, 7, 24576}, StartCase{"PlainFirst", 1, 0, -45056},
                      StartCase{"DesertFifth", 2, 4, -45056}, StartCase{"RuinsSixth", 3, 5, 0},
                      StartCase{"RuinsLast", 3, 7, 0}),
    [](const auto& param) { return param.param.name; });

// The helpers drive the controller through the two flags it reads in its frame, g_enemy_down and
// g_retreat, and read the outcome from its work, from the banner tasks and from the battle log.
class BattleCtrlTest : public BattleBoot {
  protected:
    // The kill handling of the coming frame sees the flag.
    void KillFrame() {
        // Raises the flag without freeing a record. The controller counts the kill from the flag
        // alone, but decides on the class and conquest banners by the records still in use.
        g_enemy_down = 1;
        Frame();
    }
    static int BusyRows() {
        // A row is free exactly when its timer is 0; otherwise the timer holds the frames left
        // until it is free again.
        const auto& rows = BattleWork().row_timer;
        return static_cast<int>(
            std::count_if(std::begin(rows), std::end(rows), [](int32_t t) { return t != 0; }));
    }
    // The banners standing, by row (the newest of a row), or none.
    static std::array<Gtsk*, kBonusRows> Banners() {
        // The list yields newer tasks first, so keeping the first one found per row gives the
        // newest. The range is tested again after the EXPECT because a failed EXPECT does not stop
        // the function, and the index would run out of the array.
        std::array<Gtsk*, kBonusRows> by_row{};
        for (Gtsk* t = TaskFind(TASK_BONUS); t != nullptr; t = TaskFindNext(t, TASK_BONUS)) {
            EXPECT_EQ(t->parent, TaskFind(TASK_OBJECT00)) << "owned by the field-object anchor";
            const int32_t row = t->param[2];
            EXPECT_TRUE(row >= 0 && row < kBonusRows) << row;
            if (row >= 0 && row < kBonusRows && by_row[static_cast<size_t>(row)] == nullptr)
                by_row[static_cast<size_t>(row)] = t;
        }
        return by_row;
    }
    // The banner of the row has the type and value.
    static void ExpectBanner(int row, int32_t type, int32_t value) {
        Gtsk* t = Banners()[static_cast<size_t>(row)];
        // A failed ASSERT leaves only this helper, not the test that called it; it is here to keep
        // the lines below from reading a null task.
        ASSERT_NE(t, nullptr) << "row " << row;
        EXPECT_EQ(t->param[0], type) << "row " << row;
        EXPECT_EQ(t->param[19], value) << "row " << row;
    }
    // The log record of the type written since record `from`, or none.
    static const BtlLog* Logged(int32_t from, int32_t type) {
        // Callers pass the log count they saved before the frame under test, so an older record of
        // the same type cannot satisfy the check.
        const int32_t at = BtlLogFindType(from, type, kBtlLogCount);
        return at == kBtlLogNone ? nullptr : &btl_log[at];
    }
    // The enemies of the class with the most of them: two may fall without
    // emptying it.
    static std::vector<int32_t> MostNumerousClass() {
        // The index of the largest count is the class number itself; among equal counts the lowest
        // class wins.
        const auto& cls_cnt = BattleWork().cls_cnt;
        const auto most = std::max_element(std::begin(cls_cnt), std::end(cls_cnt));
        const auto cls = static_cast<int32_t>(most - std::begin(cls_cnt));
        std::vector<int32_t> out;
        for (int32_t id : Enemies())
            if (chr_game[id].cls == cls) out.push_back(id);
        return out;
    }
    // Leaves only the enemies of the given records on the field.
    static void KeepEnemies(std::initializer_list<int32_t> keep) {
        // Clears the records directly and raises no flag, so the controller counts no kill for
        // them and its class counts stay as they were. A test that relies on those counts must set
        // them itself.
        for (int32_t id : Enemies())
            if (std::find(keep.begin(), keep.end(), id) == keep.end()) chr_game[id].f = 0;
    }
    void Retreat() {
        // The controller answers the flag in this same frame: when this returns, the clear is
        // booked, the pages are written and the leave has been set up.
        g_retreat = 1;
        Frame();
    }
    static int ReplayBattlePages() {
        int n = 0;
        // The folder must already exist in the working directory, since the iterator throws on a
        // missing one and the page writers never create it. `rfind` with position 0 tests for a
        // prefix only.
        for (const auto& e : std::filesystem::directory_iterator("replay"))
            n += e.path().filename().string().rfind("btllog", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(BattleCtrlTest, SetsUpTheIslandsFirstLevel) {
    EnterBattle(0, 0);
    Gtsk* battle = Battle();
    EXPECT_EQ(battle->fn, BattleCtrlMain);
    EXPECT_EQ(g_mode, SCENE_BATTLE);
    EXPECT_EQ(g_start_x, 0);
    EXPECT_EQ(g_start_z, -30720);
    EXPECT_EQ(g_field_x, kBattleCameraOffsetX);
    EXPECT_EQ(g_field_z, -30720);
    EXPECT_EQ(g_field_lim_x, 0x1000);
    EXPECT_EQ(g_field_lim_z, 0xc000);
    EXPECT_EQ(g_sel_chr, kChrNone);
    EXPECT_EQ(g_retreat, 0);
    EXPECT_EQ(FieldGetCellAt(g_start_x, g_start_z) & CELL_BLOCK, 0) << "the start is open";

    // The formation's 35 enemies from their first record on, counted by class.
    const std::vector<int32_t> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 35u);
    EXPECT_EQ(enemies.front(), kEnemyFirstRecord);
    const auto& cls_cnt = BattleWork().cls_cnt;
    // The sum over all classes must equal the number of records, so no enemy is missed or counted
    // twice.
    EXPECT_EQ(std::accumulate(std::begin(cls_cnt), std::end(cls_cnt), 0), 35);
    for (int32_t id : enemies) EXPECT_GT(cls_cnt[chr_game[id].cls], 0);
    // An Enemy task per enemy, right behind the field task in record order,
    // owned by the controller.
    EXPECT_EQ(TaskCount(TASK_ENEMY), 35);
    // Walks the task list on from the field task. Each step must find the enemy of the next
    // record, which fixes both the order of the tasks and that nothing stands between them.
    Gtsk* t = TaskFind(TASK_FIELD);
    ASSERT_NE(t, nullptr);
    for (int32_t id : enemies) {
        t = t->next;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind, TASK_ENEMY);
        EXPECT_EQ(t->param[2], id);
        EXPECT_EQ(t->parent, battle);
    }
    for (const Chr& member : chr_sou) {
        if (member.f == 0) continue;
        EXPECT_EQ(member.regist, 0) << "nobody is on the field yet";
    }

    // The log: the start, the three members, then the enemies in record order.
    ASSERT_EQ(btl_log_cnt, 1 + 3 + 35);
    EXPECT_EQ(btl_log[0].type, BTL_LOG_START);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(btl_log[i].type, BTL_LOG_PARTY);
        EXPECT_EQ(btl_log[i].arg[0], i - 1);
        EXPECT_EQ(btl_log[i].arg[1], chr_sou[i - 1].max_hp);
    }
    EXPECT_EQ(btl_log[4].type, BTL_LOG_ENEMY);
    EXPECT_EQ(btl_log[4].arg[0], chr_game[kEnemyFirstRecord].cls);

    EXPECT_EQ(TaskCount(TASK_EFCT_RING), 1);
    EXPECT_EQ(TaskCount(TASK_EFCT_PORTAL), 1);
    const AudioSound* tune = HeadlessAudioMusic();
    ASSERT_NE(tune, nullptr);
    // Either of two tunes may be playing, so the test accepts both.
    EXPECT_TRUE(tune == snd_segment[2] || tune == snd_segment[3]) << "a battle tune";
}

TEST_F(BattleCtrlTest, TheClockStandsUntilTheFirstFrameOpensTheMenuAndFadesIn) {
    EnterBattle();
    // Saved after the set-up. The clock must still show this after the controller's first frame
    // and must have moved after its second.
    const int32_t minute = g_minute, second = g_second;
    EXPECT_EQ(TaskFind(TASK_MWIN_SYSTEM), nullptr);
    Frame();
    EXPECT_EQ(g_minute, minute);
    EXPECT_EQ(g_second, second) << "the clock ran in none of the frames so far";
    Gtsk* menu = TaskFind(TASK_MWIN_SYSTEM);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent, Battle());
    EXPECT_EQ(Battle()->next, menu);
    EXPECT_EQ(TaskCount(TASK_MWIN_GUIDE), 1);
    EXPECT_EQ(Fade().type, FADE_FROM_BLACK);
    EXPECT_EQ(BattleWork().state, BATTLE_RUNNING);
    Frame();
    EXPECT_NE(g_second, second) << "the clock runs";
}

TEST_F(BattleCtrlTest, CountsOneKillPerFrameOfTheFlagAndRaisesTheFirstMilestone) {
    EnterOpenBattle();
    // At least three are needed: two of them fall here, and a class left empty would raise a
    // banner of its own and break the count of one.
    const std::vector<int32_t> enemies = MostNumerousClass();
    ASSERT_GE(enemies.size(), 3u);
    FreeEnemy(enemies[0]);
    FreeEnemy(enemies[1]); // two records freed in one frame raise the flag once
    Frame();
    EXPECT_EQ(BattleWork().kill_cnt, 1);
    EXPECT_EQ(g_enemy_down, 0);
    EXPECT_EQ(BattleWork().row_timer[0], kBonusRowFrames) << "the first kill's banner";
    EXPECT_EQ(BusyRows(), 1);
    EXPECT_EQ(TaskCount(TASK_BONUS), 1);
    ExpectBanner(0, BONUS_KILLS, 1);
    // Taken after the frame that raised the banner, because the banner writes its log record in
    // its own first frame, which is the next one.
    const int32_t logged = btl_log_cnt;
    Frame();
    EXPECT_EQ(BattleWork().kill_cnt, 1) << "no flag, no kill";
    EXPECT_EQ(BattleWork().row_timer[0], kBonusRowFrames - 1) << "rows count down";
    const BtlLog* kills = Logged(logged, BTL_LOG_KILLS);
    ASSERT_NE(kills, nullptr) << "the banner logs its milestone";
    EXPECT_EQ(kills->arg[0], 1);
    KillFrame();
    EXPECT_EQ(BattleWork().kill_cnt, 2);
    EXPECT_EQ(BusyRows(), 1) << "2 is no milestone";
    EXPECT_EQ(TaskCount(TASK_BONUS), 1);
}

TEST_F(BattleCtrlTest, TheTenthKillOfTheLastEnemyRaisesThreeBannersInOrder) {
    EnterOpenBattle();
    const int32_t last = Enemies().back();
    KeepEnemies({last});
    // Every other class was announced at earlier kills.
    for (int32_t& n : BattleWork().cls_cnt) n = 0;
    BattleWork().cls_cnt[chr_game[last].cls] = 1;
    // The next kill is the tenth, so a milestone falls due together with the conquest and the
    // emptied class. They take the free rows in that order: 0, 1 and 2.
    BattleWork().kill_cnt = 9;
    FreeEnemy(last);
    Frame();
    EXPECT_EQ(BattleWork().kill_cnt, 10);
    EXPECT_EQ(BattleWork().cls_cnt[chr_game[last].cls], 0) << "its class is announced once";
    EXPECT_EQ(BusyRows(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(BattleWork().row_timer[row], kBonusRowFrames);
    EXPECT_EQ(TaskCount(TASK_BONUS), 3);
    ExpectBanner(0, BONUS_ALL_WIPED, 0);
    ExpectBanner(1, BONUS_KILLS, 10);
    ExpectBanner(2, BONUS_CLASS_WIPED, chr_game[last].cls);
    const int32_t logged = btl_log_cnt;
    Frame();
    EXPECT_EQ(btl_log_cnt, logged + 3) << "each banner logs its event";
    EXPECT_NE(Logged(logged, BTL_LOG_ALL_WIPED), nullptr);
    const BtlLog* kills = Logged(logged, BTL_LOG_KILLS);
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->arg[0], 10);
    const BtlLog* wiped = Logged(logged, BTL_LOG_CLASS_WIPED);
    ASSERT_NE(wiped, nullptr);
    EXPECT_EQ(wiped->arg[0], chr_game[last].cls);
}

TEST_F(BattleCtrlTest, TheConquestLeavesTheClearBannerInItsRowUntilTheRetreat) {
    EnterOpenBattle();
    ClearEnemies();
    // Past the first milestone, every class announced: the conquest alone.
    BattleWork().kill_cnt = 1;
    for (int32_t& n : BattleWork().cls_cnt) n = 0;
    KillFrame();
    EXPECT_EQ(TaskCount(TASK_BONUS), 1);
    Gtsk* conquest = Banners()[0];
    ASSERT_NE(conquest, nullptr);
    EXPECT_EQ(conquest->param[0], BONUS_ALL_WIPED);
    // Task slots are reused, so the pointer alone cannot tell whether the conquest is over: the
    // clear banner might stand in the same slot. The loop therefore compares the id as well, and
    // its limit of 1000 frames keeps a banner that never ends from hanging the test.
    const uint16_t id = conquest->id;
    int frames = 0;
    while (conquest->used != 0 && conquest->id == id && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_GT(frames, kBonusRowFrames) << "the conquest outlives its row's hold";
    EXPECT_EQ(BusyRows(), 0);
    ASSERT_EQ(TaskCount(TASK_BONUS), 1);
    ExpectBanner(0, BONUS_CLEAR, 0);
    Gtsk* clear = TaskFind(TASK_BONUS);
    EXPECT_NE(Logged(0, BTL_LOG_STAGE_CLEAR), nullptr);
    // Far longer than the conquest stood, which shows that the clear banner has no time limit of
    // its own. It also keeps its row number while that row's timer is 0.
    Frame(1000);
    ASSERT_EQ(TaskFind(TASK_BONUS), clear) << "the clear banner stays";
    EXPECT_EQ(TaskWork<BonusWork>(clear)->state, BONUS_HOLD);
    EXPECT_EQ(BusyRows(), 0) << "it holds no row";
    Retreat();
    EXPECT_EQ(g_clear_cnt[0][0], 1);
    Frame();
    EXPECT_EQ(TaskCount(TASK_BONUS), 0) << "the retreat ends it";
}

TEST_F(BattleCtrlTest, WithEveryRowBusyADueBannerIsDropped) {
    EnterOpenBattle();
    // Any value above 1 will do: the rows count down in the kill frame and must still be busy
    // after it. The kill is counted all the same; only its banner is lost.
    for (int32_t& t : BattleWork().row_timer) t = 5;
    const int32_t logged = btl_log_cnt;
    KillFrame();
    EXPECT_EQ(BattleWork().kill_cnt, 1);
    for (int32_t t : BattleWork().row_timer) EXPECT_EQ(t, 4) << "no row taken";
    EXPECT_EQ(TaskCount(TASK_BONUS), 0);
    // A banner logs its event one frame after it is raised, so this extra frame is needed before
    // an unchanged log proves that there was none.
    Frame();
    EXPECT_EQ(btl_log_cnt, logged) << "nor logged";
}

TEST_F(BattleCtrlTest, ABannerWithNoRoomForItsTaskHoldsNoRow) {
    EnterOpenBattle();
    Gtsk* battle = Battle();
    std::vector<Gtsk*> fill;
    while (Gtsk* t = TaskCreate(battle, battle, TaskDie, TASK_TREE)) fill.push_back(t);
    g_enemy_down = 1;
    // Called directly and not through Frame, because a frame would run the TaskDie fillers and
    // empty slots again before the banner is tried.
    BattleCtrlMain(battle); // the kill handling alone, with the pool full
    EXPECT_EQ(BattleWork().kill_cnt, 1);
    EXPECT_EQ(TaskCount(TASK_BONUS), 0);
    EXPECT_EQ(BusyRows(), 0) << "the row stays free";
    for (Gtsk* t : fill) TaskKill(t);
    // The first milestone has passed without a banner and does not come again, so the count is
    // moved up to make the next kill the tenth. Its banner must get row 0, which the failed
    // attempt left free.
    BattleWork().kill_cnt = 9;
    KillFrame();
    EXPECT_EQ(BattleWork().row_timer[0], kBonusRowFrames);
    ExpectBanner(0, BONUS_KILLS, 10);
}

TEST_F(BattleCtrlTest, TwoClassesEmptiedAtOnceAreAnnouncedOneKillFrameApart) {
    EnterOpenBattle();
    // Empty the two lowest classes on the field at once.
    std::vector<int32_t> classes;
    for (int32_t id : Enemies()) classes.push_back(chr_game[id].cls);
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    // A third class must remain on the field; otherwise the conquest banner would fall due as well
    // and take the first row.
    ASSERT_GE(classes.size(), 3u);
    const int32_t low = classes[0], high = classes[1];
    for (int32_t id : Enemies())
        if (chr_game[id].cls == low || chr_game[id].cls == high) chr_game[id].f = 0;
    BattleWork().kill_cnt = 1; // past the first milestone: only class banners are due
    KillFrame();
    EXPECT_EQ(BattleWork().cls_cnt[low], 0);
    // The enemies of this class are gone, yet its count is kept until its own banner is raised.
    // That kept count is how the next kill frame finds it, with no new loss in the class.
    EXPECT_NE(BattleWork().cls_cnt[high], 0) << "one class per kill frame";
    EXPECT_EQ(BusyRows(), 1);
    ExpectBanner(0, BONUS_CLASS_WIPED, low);
    KillFrame();
    EXPECT_EQ(BattleWork().cls_cnt[high], 0);
    EXPECT_EQ(BusyRows(), 2);
    ExpectBanner(1, BONUS_CLASS_WIPED, high);
}

TEST_F(BattleCtrlTest, NoMilestoneBeyond450) {
    EnterOpenBattle();
    BattleWork().kill_cnt = 449;
    KillFrame();
    EXPECT_EQ(BusyRows(), 1) << "the 450th";
    ExpectBanner(0, BONUS_KILLS, 450);
    // Kill 451 is counted but raises nothing, so the one banner and the one busy row are still
    // those of the 450th.
    KillFrame();
    EXPECT_EQ(BattleWork().kill_cnt, 451);
    EXPECT_EQ(BusyRows(), 1);
    EXPECT_EQ(TaskCount(TASK_BONUS), 1);
}

TEST_F(BattleCtrlTest, ARetreatWithEnemiesLeftWritesThePagesAndBooksNoClear) {
    EnterOpenBattle(0, 0);
    ClickItemOf(SystemWin(), MWIN_SYSTEM_RETREAT);
    Gtsk* ask = TaskFind(TASK_MWIN_RETREAT);
    ASSERT_NE(ask, nullptr);
    // "Retret": the controller retreats in the next frame.
    const MWin& win = TaskWork<MWinRetreatWork>(ask)->win;
    // Block positions are relative to the window, so the window's corner is added, and half the
    // block's size moves the click to its middle.
    const MWinBlk& b = win.blk[MWIN_BLK_ITEM + MWIN_RETREAT_RETRET];
    Click(win.x0 + b.x + b.w / 2, win.y0 + b.y + b.h / 2);
    EXPECT_EQ(g_retreat, 1);
    // The click only sets the flag. The controller changes to its leave function in the frame that
    // follows, which keeps the retreat out of the window's own task.
    EXPECT_EQ(Battle()->fn, BattleCtrlMain);
    Frame();
    EXPECT_EQ(Battle()->fn, BattleCtrlLeave);
    EXPECT_EQ(g_townin_mode, TOWNIN_FROM_BATTLE);
    EXPECT_EQ(g_clear_cnt[0][0], 0);
    EXPECT_EQ(ReplayBattlePages(), 1);
    for (uint16_t kind : {TASK_MWIN_SYSTEM, TASK_MWIN_GUIDE, TASK_MWIN_RETREAT, TASK_EFCT_RING,
                          TASK_EFCT_PORTAL, TASK_TREE}) {
        // Directly after the retreat frame the tasks may still be in the list. What counts is that
        // each one is on its way out, either by an end request or by having TaskDie as its
        // function.
        for (Gtsk* t = TaskFind(kind); t != nullptr; t = TaskFindNext(t, kind))
            EXPECT_TRUE((t->flag & kTaskEndRequest) != 0 || t->fn == TaskDie) << TaskKindName(kind);
    }
    Frame(2);
    for (uint16_t kind : {TASK_MWIN_SYSTEM, TASK_EFCT_RING, TASK_EFCT_PORTAL, TASK_TREE})
        EXPECT_EQ(TaskCount(kind), 0) << TaskKindName(kind);
}

TEST_F(BattleCtrlTest, NoTaskOfTheFieldOutlivesTheRetreatHoweverDeepItsOwner) {
    EnterOpenBattle();
    const std::vector<int32_t> enemies = Enemies();
    ASSERT_GE(enemies.size(), 2u);
    Chr& actor = chr_game[enemies[0]];
    // The target has to be set before the planning, which is given only the actor, its id and the
    // skill.
    actor.id1 = enemies[1];
    for (int32_t skill : {kDoubleSwing, kSwingWithFireBall})
        ASSERT_EQ(SklCreateTasks(SklPlanTasks(actor, enemies[0], skill)), 2) << skill;
    Frame();
    // Two blades come from the double swing and one from the skill with the fire ball. The ball's
    // owner is a blade and not the anchor, so ending only the anchor's direct children would miss
    // it.
    ASSERT_EQ(TaskCount(TASK_SWORD), 3);
    ASSERT_EQ(TaskCount(TASK_FIRE_BALL), 1);
    ASSERT_EQ(TaskFind(TASK_FIRE_BALL)->parent->kind, TASK_SWORD);
    Retreat();
    Frame(2); // the end requests are taken up, then the tasks are removed
    EXPECT_EQ(OwnedByTheAnchor(), 0);
    EXPECT_EQ(TaskCount(TASK_SWORD), 0);
    EXPECT_EQ(TaskCount(TASK_FIRE_BALL), 0);
}

TEST_F(BattleCtrlTest, ARetreatWithNoEnemyLeftBooksAClearOfThePlaceAndLevel) {
    EnterOpenBattle(2, 0);
    ClearEnemies();
    Retreat();
    EXPECT_EQ(g_clear_cnt[2][0], 1);
    EXPECT_EQ(ReplayBattlePages(), 1);
}

TEST_F(BattleCtrlTest, AnEnemyInItsDeathStillHoldsTheField) {
    EnterOpenBattle();
    const int32_t last = Enemies().back();
    KeepEnemies({last});
    // Dead by health and by mode, but its `f` is still set. The clear depends on the record being
    // freed, so a retreat during the death of the last enemy books none.
    chr_game[last].hp = 0;
    chr_game[last].mode = CHR_MODE_DEAD;
    Retreat();
    EXPECT_EQ(g_clear_cnt[0][0], 0);
}

TEST_F(BattleCtrlTest, TheLeaveFadesOutAndCreatesTheTownInItsSixtyFifthFrame) {
    EnterOpenBattle();
    Retreat();
    Frame(); // the leave's first frame: the fade starts
    EXPECT_EQ(Fade().type, FADE_TO_BLACK);
    EXPECT_EQ(BattleWork().state, BATTLE_LEAVE_FADING);
    // The fade started in the frame before, and through all of these frames the town must not
    // exist yet. The single frame after them creates it.
    Frame(kBattleLeaveFrames);
    EXPECT_EQ(TaskFind(TASK_TOWN_CTRL), nullptr);
    // Kept because the controller is to be checked in the frame in which it hands over: it then
    // has TaskDie as its function but is removed only in the next frame, so for that moment both
    // controllers exist.
    Gtsk* battle = Battle();
    Frame(); // the 65th frame after the fade started
    Gtsk* town = TaskFind(TASK_TOWN_CTRL);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(battle->fn, TaskDie);
    Frame();
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_EQ(TaskCount(TASK_TOWN_CTRL), 1);
    EXPECT_EQ(g_mode, SCENE_TOWN);
}

} // namespace
