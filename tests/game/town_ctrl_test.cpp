// The town controller in the real game: the entry after "New Game" or a
// load, the waves of walkers, the windows and the clock, and the leave.
#include "game/town_ctrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/fade.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "tests/game/town_fixture.h"
#include "world/battle_stage.h"
#include "world/chr_create.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/time.h"

namespace {

using town_fixture::kFadeIn;
using town_fixture::kFirstWave;
using town_fixture::kWindowsOpen;
using town_fixture::TownBoot;

int UsedRoster() {
    int n = 0;
    for (const Chr& c : chr_sou) n += c.f != 0 ? 1 : 0;
    return n;
}

bool TownTunePlays() {
    return HeadlessAudioMusic() != nullptr && HeadlessAudioMusic() == snd_segment[1];
}

// What a frame of the town's arrival must show.
struct ArrivalCheck {
    int frame; // from the controller's first frame
    int32_t state;
    int32_t fade;
    int32_t field_mode;
    size_t walkers;
    bool windows;
    bool tune;
};

TEST_F(TownBoot, ANewGameFadesInWalksTheThreeMembersInAndOpensTheWindows104FramesLater) {
    EnterTown();
    EXPECT_EQ(g_mode, SCENE_TOWN);
    EXPECT_EQ(g_field_lim_x, 0xaaa);
    EXPECT_EQ(g_field_lim_z, 0xb00);
    EXPECT_EQ(g_guide_mes, 38);
    EXPECT_EQ(g_input_mode, INPUT_CLICKS | INPUT_SCROLL);
    EXPECT_EQ(g_sel_chr, kChrNone);
    EXPECT_EQ(g_ret_title, 0);
    EXPECT_EQ(g_gold, 0);
    EXPECT_EQ(UsedRoster(), kStartingPartySize);
    EXPECT_STREQ(chr_sou[0].name, "Lamza");
    EXPECT_NE(TaskFind(TASK_EFCT_RING), nullptr) << "the selection rings";
    Gtsk* fountain = TaskFind(TASK_FOUNTAIN);
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(fountain->parent, TaskFind(TASK_OBJECT00));
    EXPECT_EQ(fountain->prev, TaskFind(TASK_OBJECT00));
    EXPECT_EQ(fountain->param[5], 0);
    EXPECT_EQ(fountain->param[7], 768);

    const ArrivalCheck table[] = {
        {0, TOWN_ENTER, FADE_BLACK, FIELD_MODE_CLOSE, 0, false, false},
        {kFadeIn - 1, TOWN_ENTER, FADE_BLACK, FIELD_MODE_CLOSE, 0, false, false},
        {kFadeIn, TOWN_WAVE_FIRST, FADE_FROM_BLACK, FIELD_MODE_TOP, 0, false, true},
        {kFirstWave - 1, TOWN_WAVE_FIRST, FADE_FROM_BLACK, FIELD_MODE_TOP, 0, false, true},
        {kFirstWave, TOWN_WAVE_FIRST + 1, FADE_OFF, FIELD_MODE_TOP, 3, false, true},
        {kFirstWave + 31, TOWN_WAVE_FIRST + 1, FADE_OFF, FIELD_MODE_TOP, 3, false, true},
        {kFirstWave + 32, TOWN_SETTLE, FADE_OFF, FIELD_MODE_TOP, 3, false, true},
        {kFirstWave + 56, TOWN_OPEN, FADE_OFF, FIELD_MODE_TOP, 3, false, true},
        {kWindowsOpen - 1, TOWN_OPEN, FADE_OFF, FIELD_MODE_TOP, 3, false, true},
        {kWindowsOpen, TOWN_RECRUIT, FADE_OFF, FIELD_MODE_TOP, 3, true, true},
    };
    for (const ArrivalCheck& c : table) {
        TownTo(c.frame);
        SCOPED_TRACE("town frame " + std::to_string(c.frame));
        EXPECT_EQ(TownWork().state, c.state);
        EXPECT_EQ(Fade().type, c.fade);
        EXPECT_EQ(g_field_mode, c.field_mode);
        EXPECT_EQ(Walkers().size(), c.walkers);
        EXPECT_EQ(Status() != nullptr, c.windows);
        EXPECT_EQ(TaskFind(TASK_MWIN_GUIDE) != nullptr, c.windows);
        EXPECT_EQ(TownTunePlays(), c.tune);
    }
    EXPECT_EQ(StatusWin().x0, 420);
    EXPECT_EQ(StatusWin().y0, 180);
    EXPECT_EQ(Status()->parent, Town());
    const MWin& guide = TaskWork<MWinGuideWork>(TaskFind(TASK_MWIN_GUIDE))->win;
    EXPECT_EQ(guide.x0, 319) << "the guide keeps its whole body on the screen";
    EXPECT_EQ(guide.y0, 16);

    // The clock stood still until the windows opened.
    EXPECT_EQ(g_minute, 0);
    EXPECT_EQ(g_second, 0);
    TownTo(kWindowsOpen + 24);
    EXPECT_EQ(g_minute, 2);
}

TEST_F(TownBoot, TheFirstWaveSendsTheMembersInRosterOrderRightBehindTheField) {
    EnterTown();
    TownTo(kFirstWave + 1); // the walkers' inits run in the next frame, behind the field
    const std::vector<Gtsk*> walkers = Walkers();
    ASSERT_EQ(walkers.size(), 3u);
    EXPECT_EQ(walkers[0]->prev, TaskFind(TASK_FIELD));
    for (size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) { EXPECT_EQ(walkers[i]->prev, walkers[i - 1]); }
        EXPECT_EQ(walkers[i]->parent, Town());
        const int32_t id = WalkerId(walkers[i]);
        EXPECT_EQ(chr_game[id].sou_id, static_cast<int32_t>(i));
        EXPECT_EQ(chr_sou[i].regist, 1);
        EXPECT_EQ(ChrGetName(&chr_game[id]), ChrGetName(&chr_sou[i]));
    }
}

// A loaded game with 20 members and a free record among them: two waves, of
// 16 and 4, each walker driving the copy made for it.
TEST_F(TownBoot, AContinuedGameKeepsTheRosterCalendarGoldAndClearCounts) {
    FrameTo(15);
    ChrClear(chr_sou, kChrSouCount);
    for (int i = 0; i <= 20; ++i) {
        if (i == 10) continue;
        ChrCreateRoster(&chr_sou[i], CLS_FIGHTER, SEX_MALE, 0, 0);
        chr_sou[i].name[0] = static_cast<char>('A' + i);
        chr_sou[i].regist = 1; // as a save would have left a member on the last field
    }
    g_gold = 700;
    g_clear_cnt[2][3] = 4;
    g_year = 5; // as a load sets it after the title's reset
    g_month = 2;
    EnterTown(false);
    EXPECT_EQ(UsedRoster(), 20);
    EXPECT_EQ(g_gold, 700);
    EXPECT_EQ(g_clear_cnt[2][3], 4);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(chr_sou[i].regist, 0) << i;

    TownTo(kFirstWave);
    EXPECT_EQ(Walkers().size(), 16u);
    TownTo(kFirstWave + 32);
    EXPECT_EQ(Walkers().size(), 20u);
    EXPECT_EQ(TownWork().state, TOWN_WAVE_FIRST + 2);
    TownTo(kFirstWave + 64);
    EXPECT_EQ(TownWork().state, TOWN_SETTLE);
    for (Gtsk* w : Walkers()) {
        const Chr& c = chr_game[WalkerId(w)];
        ASSERT_GE(c.sou_id, 0);
        ASSERT_LT(c.sou_id, kChrSouCount);
        EXPECT_EQ(c.name[0], chr_sou[c.sou_id].name[0]);
    }
    EXPECT_EQ(g_year, 5);
    EXPECT_EQ(g_month, 2);
}

// A member for whom the field has no record is not sent: no walker, and its
// roster record keeps its mark clear.
TEST_F(TownBoot, AMemberWhoFindsNoFieldRecordGetsNoWalker) {
    EnterTown();
    TownTo(kFirstWave - 1);
    for (int i = 2; i < kChrGameCount; ++i) chr_game[i].f = 1; // two records left
    TownTo(kFirstWave);
    EXPECT_EQ(Walkers().size(), 2u);
    EXPECT_EQ(chr_sou[0].regist, 1);
    EXPECT_EQ(chr_sou[1].regist, 1);
    EXPECT_EQ(chr_sou[2].regist, 0);
    TownTo(kFirstWave + 32);
    EXPECT_EQ(Walkers().size(), 2u);
    EXPECT_EQ(TownWork().state, TOWN_SETTLE) << "a wave that sends nobody ends the waves";
}

// A task of a kind the leave must end, standing in for a window.
void StandInMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}

class TownLeave : public TownBoot {
  protected:
    void SetUp() override {
        TownBoot::SetUp();
        EnterTown();
        TownTo(kWindowsOpen + 10);
    }
    // The frame of the leave's first frame (its fade).
    int Leave(int32_t ret_title) {
        g_ret_title = ret_title;
        Town()->flag |= kTaskEndRequest;
        Frame();
        EXPECT_TRUE(TownCtrlLeaving(Town()));
        return FrameNo() + 1;
    }
    static Gtsk* StandIn(uint16_t kind) {
        Gtsk* t = TaskCreate(Town(), Town(), StandInMain, kind);
        EXPECT_NE(t, nullptr);
        return t;
    }
};

TEST_F(TownLeave, ForTheTitleFadesOutEndsTheTownsTasksAt72FramesAndHandsOver4FramesLater) {
    Gtsk* name_entry = StandIn(TASK_MWIN_NAME_ENTRY);
    Gtsk* lay_off = StandIn(TASK_MWIN_LAY_OFF);
    // A field object that the ring owns, below the anchor's own children.
    Gtsk* ring = TaskFind(TASK_EFCT_RING);
    ASSERT_NE(ring, nullptr);
    Gtsk* owned_by_ring = TaskCreate(ring, ring, StandInMain, TASK_EFCT00);
    chr_game[0].name[0] = 'Q'; // a field copy changed in town
    const int t = Leave(1);
    EXPECT_EQ(HeadlessAudioMusic(), nullptr) << "the tune stops";
    FrameTo(t);
    EXPECT_EQ(Fade().type, FADE_TO_BLACK);
    EXPECT_EQ(Fade().frames, 64);

    FrameTo(t + 71);
    EXPECT_EQ(Status()->flag & kTaskEndRequest, 0u);
    FrameTo(t + 72);
    for (uint16_t kind :
         {TASK_MWIN_CHR_STATUS, TASK_MWIN_GUIDE, TASK_TOWN_UNIT, TASK_FOUNTAIN, TASK_EFCT_RING}) {
        Gtsk* task = TaskFind(kind);
        ASSERT_NE(task, nullptr) << kind;
        EXPECT_NE(task->flag & kTaskEndRequest, 0u) << kind;
    }
    EXPECT_NE(name_entry->flag & kTaskEndRequest, 0u) << "the name entry ends with the town";
    EXPECT_NE(lay_off->flag & kTaskEndRequest, 0u) << "the lay-off ends with the town";
    EXPECT_NE(owned_by_ring->flag & kTaskEndRequest, 0u) << "what the anchor owns, however deep";
    FrameTo(t + 74);
    EXPECT_EQ(TaskCount(TASK_TOWN_UNIT), 0);
    EXPECT_EQ(TaskCount(TASK_MWIN_CHR_STATUS), 0);

    FrameTo(t + 75);
    EXPECT_EQ(TaskFind(TASK_TITLE_CTRL), nullptr);
    FrameTo(t + 76);
    Gtsk* title = TaskFind(TASK_TITLE_CTRL);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->parent, Town());
    EXPECT_EQ(title->prev, Town());
    EXPECT_EQ(g_mode, SCENE_TITLE) << "its init ran in the same frame";
    EXPECT_TRUE(Town()->fn == TaskDie);
    EXPECT_EQ(chr_sou[0].name[0], 'L') << "the roster is not brought up to date for the title";
    FrameTo(t + 77);
    EXPECT_EQ(Town(), nullptr);
    EXPECT_EQ(TaskCount(TASK_TITLE_CTRL), 1);
}

// Further end requests during the leave (a second "Title", a new "Assult")
// never cut it short: exactly one next controller, on time, following the
// return choice as it stands then.
TEST_F(TownLeave, FurtherEndRequestsDuringTheLeaveStillCreateExactlyOneController) {
    chr_game[0].lv = 9;
    const int t = Leave(0);
    for (int f : {t, t + 1, t + 40, t + 72, t + 75}) {
        FrameTo(f);
        Town()->flag |= kTaskEndRequest;
    }
    g_ret_title = 1; // a late "Title"
    FrameTo(t + 76);
    EXPECT_EQ(TaskCount(TASK_TITLE_CTRL), 1);
    EXPECT_EQ(chr_sou[0].lv, 1) << "on the way to the title the roster stays as it was";
    Town()->flag |= kTaskEndRequest;
    FrameTo(t + 90);
    EXPECT_EQ(Town(), nullptr);
    EXPECT_EQ(TaskCount(TASK_TITLE_CTRL), 1);
    EXPECT_EQ(TaskCount(TASK_TOWN_CTRL), 0);
}

TEST_F(TownLeave, ForABattleBringsTheRosterUpToDateFirst) {
    // A recruit hired in town joins the roster on the way to the battle.
    Chr& hired = chr_game[100];
    ChrInitNew(&hired, SEX_FEMALE);
    ChrSetName(&hired, "Hired");
    hired.team = TEAM_PLAYER;
    chr_game[0].lv = 7;
    const int t = Leave(0);
    FrameTo(t + 75);
    EXPECT_EQ(UsedRoster(), 3);
    FrameTo(t + 76);
    EXPECT_EQ(UsedRoster(), 4);
    EXPECT_STREQ(chr_sou[3].name, "Hired");
    EXPECT_EQ(chr_sou[0].lv, 7);
    EXPECT_TRUE(Town()->fn == TaskDie);
    Gtsk* battle = TaskFind(TASK_BATTLE_CTRL);
    if (SceneInit(TASK_BATTLE_CTRL) == nullptr) {
        EXPECT_EQ(battle, nullptr) << "a build without the battle creates none";
    } else {
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->parent, Town());
    }
    EXPECT_EQ(TaskFind(TASK_TITLE_CTRL), nullptr);
}

} // namespace
