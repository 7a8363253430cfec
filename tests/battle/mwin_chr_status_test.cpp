// The status window in the real frame: which character it shows, its
// layouts in town and battle, the town's commands, the skill icons, the
// labels, bars and the arrow.
#include "battle/mwin_chr_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "tests/support/window_harness.h"
#include "tests/world/ot_probe.h"
#include "world/chr_effect.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/skl_tbl.h"
#include "world/time.h"

namespace {

using window_harness::WindowHarness;

// The corner at which the window opens. The positions of labels, icons and boxes below are written
// as offsets from it.
constexpr int kX = 300, kY = 150;

// A stand-in for a town window that the commands look for.
void StandInMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}

// Runs one status window inside the window harness, with both character tables emptied and nobody
// selected. Tests change the records or the globals, run a frame so that the window takes them in,
// and then read its work.
class ChrStatusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(chr_sou, 0, sizeof(chr_sou));
        std::memset(chr_game, 0, sizeof(chr_game));
        h_ = std::make_unique<WindowHarness>();
        ASSERT_TRUE(h_->Started());
        g_mode = SCENE_TOWN;
        // Nobody has to be kChrNone and not 0, because 0 is itself an index into the character
        // records.
        g_sel_chr = kChrNone;
        g_sel_chr_s = kChrNone;
        g_gold = 0;
        // Cleared so that a message number found later must have been set by the window under
        // test.
        g_guide_mes = 0;
        win_ = h_->Create(MWinChrStatusInit, TASK_MWIN_CHR_STATUS, kX, kY);
        ASSERT_NE(TaskWork<MWinChrStatusWork>(win_), nullptr);
    }
    void TearDown() override { h_.reset(); }

    WindowHarness& H() { return *h_; }
    MWinChrStatusWork& W() { return *TaskWork<MWinChrStatusWork>(win_); }

    // A Fighter of level 1 in field record id, selected.
    static Chr& Select(int32_t id, int16_t team = TEAM_PLAYER) {
        Chr& c = chr_game[id];
        ChrInitNew(&c, SEX_MALE);
        ChrSetClass(&c, CLS_FIGHTER);
        ChrSetName(&c, "Tester");
        c.team = team;
        g_sel_chr = id;
        return c;
    }
    // Clicks the centre of item i.
    void ClickItem(int i) {
        const MWinBlk& b = W().blk[MWIN_BLK_ITEM + i];
        H().Click(W().win.x0 + b.x + b.w / 2, W().win.y0 + b.y + b.h / 2);
    }
    // Counts the items whose caption was queued for drawing in the last frame; a depth of -1 means
    // that it was not.
    int Items() {
        int n = 0;
        for (int i = 0; i < kMWinChrStatusItems; ++i)
            n += QueuedDepth(&W().blk[MWIN_BLK_ITEM + i].text.head) >= 0 ? 1 : 0;
        return n;
    }
    // The texts of the labels at x.
    std::vector<std::string> TextsAt(int x) {
        std::vector<std::string> out;
        for (int i = 0; i < W().labels.count; ++i) {
            const Label& l = W().label[i];
            if (l.mode == 1 && l.x == x) out.emplace_back(l.text);
        }
        return out;
    }
    // Finds the first label at exactly this screen position, or null when the window placed none
    // there.
    const Label* LabelAt(int x, int y) {
        for (int i = 0; i < W().labels.count; ++i)
            if (W().label[i].x == x && W().label[i].y == y) return &W().label[i];
        return nullptr;
    }

    std::unique_ptr<WindowHarness> h_;
    Gtsk* win_ = nullptr;
};

// Only the corner is held on the screen, not the whole window: 700 becomes 639 and 500 becomes
// 449.
TEST_F(ChrStatusTest, OpensClampedToTheScreen) {
    Gtsk* t = H().Create(MWinChrStatusInit, TASK_MWIN_CHR_STATUS, 700, 500);
    EXPECT_EQ(TaskWork<MWinChrStatusWork>(t)->win.x0, 639);
    EXPECT_EQ(TaskWork<MWinChrStatusWork>(t)->win.y0, 449);
    EXPECT_EQ(TaskWork<MWinChrStatusWork>(t)->compact, 0);
}

// Vanished is a selection that still names a record whose character is gone, which must look the
// same as no selection.
enum class Shown { Nobody, Unit, Vanished };

struct LayoutCase {
    const char* name;
    int32_t mode;
    Shown shown;
    int32_t compact;
    int16_t h;
    int items;
};

class ChrStatusLayout : public ChrStatusTest, public ::testing::WithParamInterface<LayoutCase> {};

// Checks that the body height, the number of items and the drawn parts agree with each other. The
// character panel and the \"Field\" caption exclude one another, the command caption needs both a
// unit and the town, and the figure needs an unfolded panel.
TEST_P(ChrStatusLayout, FitsTheSceneAndTheCharacterShown) {
    const LayoutCase& k = GetParam();
    g_mode = k.mode;
    if (k.shown != Shown::Nobody) Select(3);
    if (k.shown == Shown::Vanished) chr_game[3].f = 0; // a visitor who left
    // Set before the frame, since the window works out its layout from this value while it runs.
    W().compact = k.compact;
    H().Frame();
    EXPECT_EQ(W().blk[MWIN_BLK_BODY].h, k.h);
    EXPECT_EQ(Items(), k.items);
    const bool panel = k.shown == Shown::Unit;
    EXPECT_EQ(QueuedDepth(&W().panel.head) >= 0, panel);
    EXPECT_EQ(QueuedDepth(&W().field_text.head) >= 0, !panel) << "\"Field\" without a character";
    EXPECT_EQ(QueuedDepth(&W().command_text.head) >= 0, panel && k.mode == SCENE_TOWN);
    EXPECT_EQ(QueuedDepth(&W().figure.head) >= 0, panel && k.compact == 0);
    if (panel) { EXPECT_EQ(W().panel.h, k.compact != 0 ? 36 : 108); }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChrStatusLayout,
    ::testing::Values(LayoutCase{"TownUnit", SCENE_TOWN, Shown::Unit, 0, 240, 6},
                      LayoutCase{"TownNobody", SCENE_TOWN, Shown::Nobody, 0, 48, 0},
                      LayoutCase{"TownVisitorGone", SCENE_TOWN, Shown::Vanished, 0, 48, 0},
                      LayoutCase{"BattleFull", SCENE_BATTLE, Shown::Unit, 0, 124, 1},
                      LayoutCase{"BattleCompact", SCENE_BATTLE, Shown::Unit, 1, 68, 1},
                      LayoutCase{"BattleNobody", SCENE_BATTLE, Shown::Nobody, 0, 48, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChrStatusTest, TheToggleFoldsThePanelInBattleAndIsOffTheScreenInTown) {
    Select(3);
    H().Frame();
    // The corner of the window can be at most 639, so an item that lies 800 to the right of it is
    // out of the pointer's reach in town.
    EXPECT_EQ(W().blk[MWIN_BLK_ITEM + CHR_STATUS_TOGGLE].x, 800);
    g_mode = SCENE_BATTLE;
    H().Frame();
    // The caption is a single character code that follows the state: 0x13 while the panel is open,
    // 0x14 once it is folded.
    EXPECT_EQ(W().toggle[0], 0x13);
    ClickItem(CHR_STATUS_TOGGLE);
    EXPECT_EQ(W().compact, 1);
    EXPECT_EQ(W().toggle[0], 0x14);
    EXPECT_EQ(W().blk[MWIN_BLK_BODY].h, 68);
    EXPECT_EQ(g_guide_mes, 47);
    ClickItem(CHR_STATUS_TOGGLE);
    EXPECT_EQ(W().compact, 0);
}

TEST_F(ChrStatusTest, LvUpPaysTenTimesTheLevelInExperience) {
    Chr& c = Select(3);
    // Level 1 costs 10, which leaves 15. Level 2 would cost 20, so the second click must change
    // neither the level nor the experience.
    c.exp = 25;
    H().Frame();
    ClickItem(CHR_STATUS_LV_UP);
    EXPECT_EQ(c.lv, 2);
    EXPECT_EQ(c.exp, 15);
    ClickItem(CHR_STATUS_LV_UP);
    EXPECT_EQ(c.lv, 2) << "15 is short of 20";
    EXPECT_EQ(c.exp, 15);
    // The guide text belongs to pointing at the item, so it appears even though the level-up was
    // refused.
    EXPECT_EQ(g_guide_mes, 48);
}

TEST_F(ChrStatusTest, LvUpWhileTheClassListIsOpenOnlyClosesIt) {
    Chr& c = Select(3);
    // Exactly the price at level 1, so the first click cannot be refused for want of experience:
    // what stops it is the open class list. The same 10 points then pay for the second click.
    c.exp = 10;
    TaskCreate(win_, win_, StandInMain, TASK_MWIN_CLASS_CNG);
    H().Frame();
    ClickItem(CHR_STATUS_LV_UP);
    EXPECT_EQ(c.lv, 1);
    EXPECT_EQ(TaskFind(TASK_MWIN_CLASS_CNG), nullptr) << "ended by the click";
    ClickItem(CHR_STATUS_LV_UP);
    EXPECT_EQ(c.lv, 2);
}

struct EmployCase {
    const char* name;
    int16_t team;
    int32_t gold;
    int roster;  // roster records in use
    int pending; // recruits hired since the last copy-back
    bool hired;
};

// Runs one hiring attempt for each case at a fixed price of 90.
class ChrStatusEmploy : public ChrStatusTest, public ::testing::WithParamInterface<EmployCase> {};

TEST_P(ChrStatusEmploy, HiresARecruitForItsPriceWhenTheRosterHasRoom) {
    const EmployCase& k = GetParam();
    for (int i = 0; i < k.roster; ++i) chr_sou[i].f = 1;
    // Units on the player's side of the field that have no roster record yet. They take up room as
    // well: 62 records and 2 such units fill the 64 places, while 62 and 1 leave one free.
    for (int i = 0; i < k.pending; ++i) {
        ChrInitNew(&chr_game[200 + i], SEX_MALE);
        chr_game[200 + i].team = TEAM_PLAYER;
    }
    Chr& c = Select(3, k.team);
    c.cost = 90;
    g_gold = k.gold;
    H().Frame();
    ClickItem(CHR_STATUS_EMPLOY);
    // Team, price and gold must change together or not at all. A hire clears the price, so the new
    // member no longer carries one.
    EXPECT_EQ(c.team, k.hired ? int16_t{TEAM_PLAYER} : k.team);
    EXPECT_EQ(c.cost, k.hired ? 0 : 90);
    EXPECT_EQ(g_gold, k.hired ? k.gold - 90 : k.gold) << "no gold for one who cannot join";
    EXPECT_EQ(g_guide_mes, 49);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChrStatusEmploy,
    ::testing::Values(EmployCase{"Paid", TEAM_RECRUIT, 90, 3, 0, true},
                      EmployCase{"OneGoldShort", TEAM_RECRUIT, 89, 3, 0, false},
                      EmployCase{"AMember", TEAM_PLAYER, 500, 3, 0, false},
                      EmployCase{"AnEnemy", TEAM_ENEMY, 500, 3, 0, false},
                      EmployCase{"FullRoster", TEAM_RECRUIT, 500, 64, 0, false},
                      EmployCase{"FullWithTheHiredOnes", TEAM_RECRUIT, 500, 62, 2, false},
                      EmployCase{"LastPlace", TEAM_RECRUIT, 500, 62, 1, true}),
    [](const auto& p) { return std::string(p.param.name); });

// One town command, the kind of window it opens, and where that window is placed.
struct BoundCase {
    const char* name;
    int32_t item;
    uint16_t kind;
    int dx, dy; // from the status window's corner
};

class ChrStatusBound : public ChrStatusTest, public ::testing::WithParamInterface<BoundCase> {};

// The class change, name entry and lay-off windows open by kind, bound to
// the selected unit, right behind this window and owned by it, once each.
TEST_P(ChrStatusBound, OpensTheTownWindowForTheSelectedUnit) {
    const BoundCase& k = GetParam();
    Select(7);
    H().Frame();
    ClickItem(k.item);
    Gtsk* t = TaskFind(k.kind);
    // The kind is looked up in the scene table, so the window can be absent from a build. The
    // command must then do nothing, and the rest of the case does not apply.
    if (SceneInit(k.kind) == nullptr) {
        EXPECT_EQ(t, nullptr) << "a build without the window opens none";
        return;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->parent, win_);
    // Parameter 2 carries the unit's id, while 5 and 6 carry the position. For the class change
    // that is 300 - 300 = 0 across and 150 + 16 = 166 down.
    EXPECT_EQ(t->param[2], 7);
    EXPECT_EQ(t->param[5], kX + k.dx);
    EXPECT_EQ(t->param[6], kY + k.dy);
    // A second click while the window is open must not make another one.
    ClickItem(k.item);
    EXPECT_EQ(TaskCount(k.kind), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChrStatusBound,
    ::testing::Values(BoundCase{"ClassCng", CHR_STATUS_CLASS_CNG, TASK_MWIN_CLASS_CNG, -300, 16},
                      BoundCase{"NameCng", CHR_STATUS_NAME_CNG, TASK_MWIN_NAME_ENTRY, -274, 16},
                      BoundCase{"Layoff", CHR_STATUS_LAY_OFF, TASK_MWIN_LAY_OFF, 4, 144}),
    [](const auto& p) { return std::string(p.param.name); });

class ChrStatusSkill : public ChrStatusTest, public ::testing::WithParamInterface<int16_t> {};

// A click on an icon makes it the current skill of a player unit, which then
// stands and waits the old skill's cool-down and 60 frames more.
TEST_P(ChrStatusSkill, AnIconClickChoosesTheSkillOnlyForThePlayersSide) {
    const int16_t team = GetParam();
    Chr& c = Select(3, team);
    // The unit starts on skill slot 1, so choosing icon 0 is a real change.
    ASSERT_EQ(c.cr_skl, 1);
    // Read before the click, because the wait is reckoned from the skill being left and cr_skl no
    // longer names it afterwards.
    const int32_t sword = c.skill[1];
    // Walking, so that the change to standing can be seen.
    c.tmode = TMODE_WALK;
    H().Frame();
    // The first icon begins 90 across and 4 down from the corner; 8 more puts the pointer inside
    // it.
    H().PointTo(kX + 90 + 8, kY + 4 + 8);
    H().Frame();
    EXPECT_EQ(g_guide_mes, 80 + c.skill[0]) << "the icon's skill";
    EXPECT_EQ(W().icon[0].v, SklGet(c.skill[0]).icon_v + 64) << "lit while hovered";
    H().Click(kX + 90 + 8, kY + 4 + 8);
    // For other teams the icon still lights up and explains itself, but the click must leave the
    // skill, the wait and the movement as they were.
    if (team != TEAM_PLAYER) {
        EXPECT_EQ(c.cr_skl, 1);
        EXPECT_EQ(c.cool, 0);
        EXPECT_EQ(c.tmode, TMODE_WALK);
        return;
    }
    EXPECT_EQ(c.cr_skl, 0);
    EXPECT_EQ(c.tmode, TMODE_IDLE);
    EXPECT_EQ(c.cool, SklGet(sword).cool + 60);
}

INSTANTIATE_TEST_SUITE_P(Teams, ChrStatusSkill,
                         ::testing::Values(TEAM_PLAYER, TEAM_RECRUIT, TEAM_ENEMY),
                         [](const auto& p) { return "Team" + std::to_string(p.param); });

// A stat that an effect changes shows the change's sign and whole points.
TEST_F(ChrStatusTest, LabelsShowValuesPricesAndStatChanges) {
    Chr& c = Select(3);
    c.str = 30 * 4096;
    c.efct_kind[0] = EFCT_STR;
    // Values are in 4096ths of a point, and the fraction is cut off: 10240 shows as 2 and 2048 as
    // 0. The second change is still shown, with its sign.
    c.efct_val[0] = 10240; // 2.5
    c.efct_time[0] = 100;
    c.efct_kind[1] = EFCT_IQ;
    c.efct_val[1] = 2048; // 0.5
    c.efct_time[1] = 100;
    c.lv = 4;
    c.cost = 130;
    // One 4096th short of 13 hit points, which must show as 12 and not be rounded up.
    c.hp = 12 * 4096 + 4095;
    H().Frame();
    EXPECT_EQ(TextsAt(kX + 176), (std::vector<std::string>{"+  2", "+  0"}));
    const Label* hp = LabelAt(kX + 30, kY + 36);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->value, 12);
    // The stat's own value, without the effect's 2 points, which stand in a column of their own.
    EXPECT_EQ(LabelAt(kX + 150, kY + 70)->value, 30);
    const Label* name = LabelAt(kX + 10, kY + 17);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->text, "Tester");
    EXPECT_STREQ(LabelAt(kX + 10, kY + 70)->text, "Fighter");
    // Ten times the level, as the level-up command charges: 4 * 10 = 40.
    EXPECT_EQ(LabelAt(kX + 144, kY + 146)->value, 40) << "level-up price";
    // 130 is past the number cells: the draw turned it into three digits.
    EXPECT_STREQ(LabelAt(kX + 144, kY + 164)->text, "130");
    EXPECT_EQ(TextsAt(kX + 178), (std::vector<std::string>{"exp", "gold", "exp", "gold"}));
    // The labels sit in an array of fixed size, so a unit that fills in this much must still fit.
    EXPECT_LE(W().labels.count, kMWinChrStatusLabels);
}

TEST_F(ChrStatusTest, TheCoolDownBarFillsAsTheWaitRunsOut) {
    Chr& c = Select(3);
    const int32_t k = SklGet(c.skill[c.cr_skl]).cool;
    // The track is drawn k / 2 - 2 wide, so a cool-down above 4 keeps that width from dropping
    // below zero.
    ASSERT_GT(k, 4);
    c.cool = k;
    c.max_hp = 40 * 4096;
    c.hp = 30 * 4096;
    H().Frame();
    // Bars are half a pixel to the unit. With the whole wait still ahead the value has no width;
    // of 40 hit points 30 remain, which gives 15 out of 20.
    EXPECT_EQ(W().bar_line[0].w, k / 2);
    EXPECT_EQ(W().bar_fill[0].w, 0);
    EXPECT_EQ(W().bar_fill[1].w, k / 2 - 2);
    EXPECT_EQ(W().bar_line[1].w, 20);
    EXPECT_EQ(W().bar_fill[2].w, 15);
    EXPECT_EQ(W().bar_fill[3].w, 20);
    c.cool = 0;
    H().Frame();
    // With no wait left the value fills the full width of the outline.
    EXPECT_EQ(W().bar_fill[0].w, k / 2);
    // Each track is queued after its value, so that it is drawn under it.
    const std::vector<const Prim*> bucket = Bucket(QueuedDepth(&W().bar_fill[0].head));
    auto at = [&](const Prim* p) { return std::find(bucket.begin(), bucket.end(), p); };
    // The bucket is listed in drawing order, in which what was queued last comes first. The track
    // must precede the value and the value the outline, or one would hide the other.
    EXPECT_LT(at(&W().bar_fill[1].head), at(&W().bar_fill[0].head));
    EXPECT_LT(at(&W().bar_fill[0].head), at(&W().bar_line[0].head));
    EXPECT_EQ(at(&W().panel.head), bucket.begin()) << "the panel lies under everything";
}

// The arrow above the window's corner points its tip at the unit and pulses.
TEST_F(ChrStatusTest, TheArrowPointsAtTheUnitInItsTeamsColours) {
    Chr& c = Select(3, TEAM_RECRUIT);
    g_field_x = 0;
    g_field_z = 0;
    // The arrow's centre (316, 118) shows world point (-32, 976); the unit
    // stands straight south of it.
    c.x = -32;
    c.z = -3000;
    H().Frame();
    const PrimTriG& t = W().arrow;
    EXPECT_EQ(t.x2, 316);
    EXPECT_EQ(t.y2, 118 + 19) << "the tip below the centre, 20 x 4095 / 4096 truncated";
    // The two base corners lie level with each other and above the centre, as they must when the
    // tip points straight down.
    EXPECT_EQ(t.y0, t.y1);
    EXPECT_LT(t.y0, 118);
    EXPECT_EQ(t.c0.r, 170);
    EXPECT_EQ(t.c0.b, 90);
    EXPECT_EQ(t.c2.g, 250);
    // The pulse stands at 1 after the first frame and adds 2 to each alpha: 128 + 2 = 130 at the
    // base, and the tip is 64 stronger.
    EXPECT_EQ(t.c0.a, 130);
    EXPECT_EQ(t.c2.a, 194);
    EXPECT_EQ(PrimSAlp(t.head.tag), 5u);
    EXPECT_EQ(PrimDAlp(t.head.tag), 6u);
    H().Frame(63);
    EXPECT_EQ(W().pulse, 64);
    // At a pulse of 64 the sum would be 128 + 128 = 256, so it is capped at 255.
    EXPECT_EQ(t.c0.a, 255);
    H().Frame(64);
    // The pulse wraps to 0 after 128 frames, which brings the base back to 128.
    EXPECT_EQ(W().pulse, 0);
    EXPECT_EQ(t.c0.a, 128);
}

// A dispatch-list row under the pointer previews that roster member, or its
// copy on the field; a member not on the field gets no arrow.
TEST_F(ChrStatusTest, ADispatchRowPreviewsTheMemberOrItsFieldCopy) {
    g_mode = SCENE_BATTLE;
    Select(5); // the selected unit, overridden by the preview
    ChrInitNew(&chr_sou[2], SEX_FEMALE);
    ChrSetName(&chr_sou[2], "Member");
    // The previewed roster index takes precedence over the selected unit 5 for as long as it is
    // set.
    g_sel_chr_s = 2;
    H().Frame();
    EXPECT_STREQ(LabelAt(kX + 10, kY + 17)->text, "Member");
    EXPECT_EQ(QueuedDepth(&W().arrow.head), -1);

    // Marks the member as sent to the field. The copy is tied to its roster record by sou_id and
    // renamed, so the label tells which of the two records is being read.
    chr_sou[2].regist = 1;
    Chr& copy = chr_game[40];
    copy = chr_sou[2];
    copy.team = TEAM_PLAYER;
    copy.sou_id = 2;
    ChrSetName(&copy, "Copy");
    H().Frame();
    EXPECT_STREQ(LabelAt(kX + 10, kY + 17)->text, "Copy");
    EXPECT_GE(QueuedDepth(&W().arrow.head), 0);
}

TEST_F(ChrStatusTest, TheCloseBoxEndsTheWindow) {
    H().Frame();
    // Kept before the click, because the window's work goes away with its task.
    const int16_t slot = W().win.hndl;
    // The box begins 16 in from the right edge of a window 220 wide and 2 below its top; 7 more in
    // both directions lands near its middle.
    H().Click(kX + 220 - 16 + 7, kY + 2 + 7);
    EXPECT_EQ(TaskFind(TASK_MWIN_CHR_STATUS), nullptr);
    // Closing must also give back the window's place in the list, or the list would keep pointing
    // at a window that has ended.
    EXPECT_EQ(mwin_list[slot], nullptr);
}

} // namespace
