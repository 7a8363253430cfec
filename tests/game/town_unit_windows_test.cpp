// The windows bound to the selected unit, opened from the status window in
// the real game: class change, name entry and lay-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mwin_guide.h"
#include "game/mwin_class_cng.h"
#include "game/mwin_lay_off.h"
#include "game/mwin_name_entry.h"
#include "tests/game/town_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/cls_tbl.h"
#include "world/time.h"

namespace {

using town_fixture::TownBoot;

// Lamza, Erica and Syun walk as copies 0, 1 and 2 of roster records 0, 1, 2.
constexpr int32_t kLamza = 0, kErica = 1, kSyun = 2;

// Each test starts in the open town one frame in, with the three members already walking. The
// derived fixtures hide Open with a version that takes the unit alone and supplies the item and
// task kind.
class Bound : public TownBoot {
  protected:
    void SetUp() override {
        TownBoot::SetUp();
        EnterOpenTown();
        Frame(); // the walkers' first steps
    }
    // Selects a unit and opens a bound window from the status window.
    void Open(int32_t unit, int32_t item, uint16_t kind) {
        // The selection gets a frame of its own, so that the status window belongs to this unit
        // before its item is clicked. A failed check at the end leaves Open alone, not the calling
        // test.
        g_sel_chr = unit;
        Frame();
        ClickItemOf(StatusWin(), item);
        ASSERT_NE(TaskFind(kind), nullptr);
    }
    // The six values are fixed point with 12 fraction bits, so 500 is stored as 2,048,000.
    static void Strong(Chr& c) { c.max_hp = c.max_mp = c.str = c.iq = c.vit = c.dex = 500 * 4096; }
};

class ClassCng : public Bound {
  protected:
    void Open(int32_t unit) { Bound::Open(unit, CHR_STATUS_CLASS_CNG, TASK_MWIN_CLASS_CNG); }
    // The work record is looked up at each call because the task behind it may have ended since.
    // Call this only while the window is open, as the result is dereferenced at once.
    static MWinClassCngWork& W() { return *WorkOf<MWinClassCngWork>(TASK_MWIN_CLASS_CNG); }
    void ClickRow(int row) { ClickItemOf(W().win, MWIN_CLASS_CNG_ROW + row); }
    // ClassCngList fills the buffer from its start and returns the number of entries written; the
    // two pointers copy just those into the vector.
    static std::vector<int32_t> List(const Chr& c) {
        int32_t list[kClsCount];
        return {list, list + ClassCngList(c, list)};
    }
};

TEST_F(ClassCng, OpensBesideTheStatusWindowForTheSelectedUnit) {
    Open(kLamza);
    EXPECT_EQ(W().unit, kLamza);
    EXPECT_EQ(W().win.x0, 120);
    EXPECT_EQ(W().win.y0, 196);
    EXPECT_EQ(W().chosen, kChrNone);
    EXPECT_EQ(List(chr_game[kLamza]), std::vector<int32_t>{CLS_FIGHTER}) << "a new member";
}

// A class is listed when all six values reach its minimums plus the margins
// (10 hit points, 4 magic points, 9 for each stat); one short of any is not.
struct MinimumCase {
    const char* name;
    int short_of; // which value is one unit (1/4096) short, -1 none
};

class ClassCngMinimums : public ClassCng, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(ClassCngMinimums, AClassNeedsEveryMinimum) {
    const Cls& knight = ClsGet(3);
    ASSERT_STREQ(knight.name, "Knight");
    Chr c = chr_game[kLamza];
    int32_t* values[] = {&c.max_hp, &c.max_mp, &c.str, &c.iq, &c.vit, &c.dex};
    const int32_t needs[] = {knight.min_hp + 10, knight.min_mp + 4,  knight.min_str + 9,
                             knight.min_iq + 9,  knight.min_vit + 9, knight.min_dex + 9};
    // Values, needs and the short_of numbers share one order. With short_of 0 the hit points get
    // (min_hp + 10) * 4096 - 1 while the other five meet their need exactly; -1 matches no index,
    // so all six are met.
    for (int i = 0; i < 6; ++i) *values[i] = needs[i] * 4096 - (i == GetParam().short_of ? 1 : 0);
    const std::vector<int32_t> list = List(c);
    const bool listed = std::find(list.begin(), list.end(), 3) != list.end();
    EXPECT_EQ(listed, GetParam().short_of < 0);
    EXPECT_EQ(list.front(), CLS_FIGHTER) << "the Fighter always";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassCngMinimums,
                         ::testing::Values(MinimumCase{"AllMet", -1}, MinimumCase{"Hp", 0},
                                           MinimumCase{"Mp", 1}, MinimumCase{"Str", 2},
                                           MinimumCase{"Iq", 3}, MinimumCase{"Vit", 4},
                                           MinimumCase{"Dex", 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ClassCng, TheListKeepsToTheUnitsSex) {
    Chr male = chr_game[kLamza];
    Chr female = chr_game[kErica];
    Strong(male);
    Strong(female);
    // With both copies made strong the minimums hold nobody back, so what divides the classes into
    // 16 and 16 is the sex alone.
    const std::vector<int32_t> males = List(male), females = List(female);
    ASSERT_EQ(males.size(), 16u);
    ASSERT_EQ(females.size(), 16u);
    for (int32_t k : males) EXPECT_EQ(ClsGet(k).sex, SEX_MALE) << k;
    for (int32_t k : females) EXPECT_EQ(ClsGet(k).sex, SEX_FEMALE) << k;
    EXPECT_EQ(List(chr_game[kErica]).front(), CLS_ARCHER) << "the Archer always";
}

TEST_F(ClassCng, ALongListScrollsToItsLastEightRowsAndAShortOneNever) {
    Strong(chr_game[kLamza]);
    Open(kLamza);
    // Twelve clicks are more than the 8 steps between the first row and the last full page, so the
    // extra ones test the stop. The way back up does the same at 0.
    for (int i = 0; i < 12; ++i) ClickItemOf(W().win, MWIN_CLASS_CNG_DOWN);
    EXPECT_EQ(W().scroll, 16 - 8);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(W().blk[MWIN_BLK_ITEM + MWIN_CLASS_CNG_ROW].text.text),
        ClsGetName(8));
    for (int i = 0; i < 12; ++i) ClickItemOf(W().win, MWIN_CLASS_CNG_UP);
    EXPECT_EQ(W().scroll, 0);
    g_sel_chr = kErica; // a list of one
    // Two frames let the window bound to Lamza end, so that Open meets a new one for Erica.
    Frame(2);
    Open(kErica);
    ClickItemOf(W().win, MWIN_CLASS_CNG_DOWN);
    EXPECT_EQ(W().scroll, 0);
}

// "ClsCng" gives the unit the chosen class (on its field copy) and writes the
// class's replay pages, for a summoner those of its creatures too; the
// window stays open.
TEST_F(ClassCng, ChangesTheClassAndWritesItsPagesAndThoseOfItsSummons) {
    std::filesystem::create_directory("replay");
    // This is the field copy itself, so the window works on the values set here. The 30 experience
    // points are there to show that a class change resets them.
    Chr& c = chr_game[kLamza];
    Strong(c);
    c.exp = 30;
    Open(kLamza);
    ClickItemOf(W().win, MWIN_CLASS_CNG_GO);
    EXPECT_EQ(c.cls, CLS_FIGHTER) << "nothing chosen yet";
    // The class number can serve as the row number because Lamza's list is unscrolled and holds
    // all classes of his sex in order. The click marks the class; the next click on the button
    // applies it.
    ClickRow(CLS_ELEMENTALER);
    EXPECT_EQ(W().chosen, CLS_ELEMENTALER);
    EXPECT_EQ(c.cls, CLS_FIGHTER);
    ClickItemOf(W().win, MWIN_CLASS_CNG_GO);
    EXPECT_EQ(c.cls, CLS_ELEMENTALER);
    EXPECT_EQ(c.exp, 0);
    EXPECT_EQ(c.skill[1], ClsGet(CLS_ELEMENTALER).skill[1]);
    EXPECT_EQ(chr_sou[kLamza].cls, CLS_FIGHTER) << "the roster takes it at the next copy-back";
    EXPECT_NE(TaskFind(TASK_MWIN_CLASS_CNG), nullptr) << "it stays open";
    for (const char* page : {"cls06.html", "cls22.html", "cls23.html", "cls24.html", "cls25.html"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path("replay") / page)) << page;
    // Class 0 is the Fighter. Its page is missing because the first click on the button, with
    // nothing chosen, wrote none.
    EXPECT_FALSE(std::filesystem::exists("replay/cls00.html"));
}

TEST_F(ClassCng, ShowsTheChosenClassAndEndsWhenTheSelectionMovesOn) {
    Open(kLamza);
    ClickRow(0);
    const Cls& fighter = ClsGet(CLS_FIGHTER);
    EXPECT_STREQ(reinterpret_cast<const char*>(W().name.text), "Fighter");
    EXPECT_EQ(W().bar[0].w, (fighter.gr_hp + fighter.gr_hp_r / 2) / 512 + 1);
    EXPECT_EQ(W().bar_line[0].w, W().bar[0].w + 1);
    // QueuedDepth gives -1 for a primitive that is not queued for drawing, so 0 or more means that
    // the icon is shown.
    EXPECT_GE(QueuedDepth(&W().icon[1].head), 0) << "the sword";
    EXPECT_EQ(QueuedDepth(&W().icon[2].head), -1) << "an empty slot";
    EXPECT_EQ(W().figure.u, fighter.spr_u);
    g_sel_chr = kErica;
    Frame(2);
    EXPECT_EQ(TaskFind(TASK_MWIN_CLASS_CNG), nullptr);
}

class NameEntry : public Bound {
  protected:
    void Open(int32_t unit) { Bound::Open(unit, CHR_STATUS_NAME_CNG, TASK_MWIN_NAME_ENTRY); }
    static MWinNameEntryWork& W() { return *WorkOf<MWinNameEntryWork>(TASK_MWIN_NAME_ENTRY); }
    void Key(int k) { ClickItemOf(W().win, k); }
    // A character's position in the string is its key's item number: 'A' is 0, 'a' 26, '0' 52, '!'
    // 63 and the space 65. The text must keep to these characters, as others have no key.
    void Type(const std::string& text) {
        const std::string keys =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-!? ";
        for (char ch : text) Key(static_cast<int>(keys.find(ch)));
    }
    static std::string Buffer() { return W().name; }
};

TEST_F(NameEntry, TypesAtTheCursorKeepingToEightPlaces) {
    Open(kLamza);
    EXPECT_EQ(W().win.x0, 146);
    EXPECT_EQ(Buffer(), "Lamza");
    EXPECT_EQ(W().cursor, 5);
    Type("B");
    EXPECT_EQ(g_guide_mes, 59);
    EXPECT_EQ(Buffer(), "LamzaB");
    // C fills place 6 and moves the cursor to 7, the last place. D is written there without moving
    // it, so E replaces D.
    Type("CDE");
    EXPECT_EQ(Buffer(), "LamzaBCE") << "the eighth place takes every further key";
    EXPECT_EQ(W().cursor, 7);
    // From 7 the cursor goes back to 5, where the 9 overwrites the B instead of pushing the rest
    // along.
    Key(kNameKeyLeft);
    Key(kNameKeyLeft);
    Type("9");
    EXPECT_EQ(Buffer(), "Lamza9CE");
    EXPECT_EQ(W().cursor, 6);
    for (int i = 0; i < 9; ++i) Key(kNameKeyLeft);
    EXPECT_EQ(W().cursor, 0);
    for (int i = 0; i < 9; ++i) Key(kNameKeyRight);
    EXPECT_EQ(W().cursor, 7);
}

TEST_F(NameEntry, TheRightKeyStopsAtTheEndOfTheText) {
    Open(kSyun);
    EXPECT_EQ(W().cursor, 4);
    // The cursor goes from 4 to 2; the third step right would take it to 5, beyond the place just
    // after the four letters.
    Key(kNameKeyLeft);
    Key(kNameKeyLeft);
    Key(kNameKeyRight);
    Key(kNameKeyRight);
    Key(kNameKeyRight);
    EXPECT_EQ(W().cursor, 4);
}

TEST_F(NameEntry, OkRenamesForTenGoldAndNineGoldDoesNothing) {
    Open(kErica);
    Type("!");
    // One gold short of the price, the window keeps the typed text, so the second OK can store it
    // without typing again.
    g_gold = 9;
    Key(kNameKeyOk);
    EXPECT_STREQ(chr_game[kErica].name, "Erica");
    EXPECT_EQ(g_gold, 9);
    ASSERT_NE(TaskFind(TASK_MWIN_NAME_ENTRY), nullptr);
    g_gold = 10;
    Key(kNameKeyOk);
    EXPECT_STREQ(chr_game[kErica].name, "Erica!");
    EXPECT_EQ(g_gold, 0);
    EXPECT_EQ(TaskFind(TASK_MWIN_NAME_ENTRY), nullptr);
    EXPECT_STREQ(chr_sou[kErica].name, "Erica") << "the roster takes it at the next copy-back";
}

// A name using all ten bytes of the field, without its zero, as a damaged
// save could leave it: read to the field's end, stored back cut to nine.
TEST_F(NameEntry, AFullTenByteNameIsReadToItsFieldAndStoredBackInNine) {
    std::memcpy(chr_game[kSyun].name, "ABCDEFGHIJ", kChrNameSize);
    Open(kSyun);
    EXPECT_EQ(Buffer(), "ABCDEFGHIJ");
    EXPECT_EQ(W().cursor, 7);
    g_gold = 10;
    Key(kNameKeyOk);
    // Both strings are built with an explicit length of ten, so the comparison includes the
    // closing zero in the last byte.
    EXPECT_EQ(std::string(chr_game[kSyun].name, kChrNameSize), std::string("ABCDEFGHI\0", 10));
}

TEST_F(NameEntry, TheCursorBlinksEvery32FramesAndTheWindowEndsWithTheSelection) {
    Open(kLamza);
    std::vector<bool> shown;
    // Sixty-four frames hold one full period wherever it starts: 10 frames into the lit half, they
    // give 22 lit, 32 dark and 10 lit, which is 32 with two turns. The turns are counted because a
    // cursor flickering at each frame would also be lit for 32.
    for (int f = 0; f < 64; ++f) {
        Frame();
        shown.push_back(QueuedDepth(&W().cursor_bar.head) >= 0);
    }
    int on = 0, turns = 0;
    for (size_t f = 0; f < shown.size(); ++f) {
        on += shown[f] ? 1 : 0;
        turns += f > 0 && shown[f] != shown[f - 1] ? 1 : 0;
    }
    EXPECT_EQ(on, 32) << "half of every 64 frames";
    EXPECT_LE(turns, 2) << "in one run";
    EXPECT_EQ(W().shown[0].font, 0);
    EXPECT_EQ(W().shown[0].text[0], 'L');
    g_sel_chr = kChrNone;
    Frame(2);
    EXPECT_EQ(TaskFind(TASK_MWIN_NAME_ENTRY), nullptr);
}

class LayOff : public Bound {
  protected:
    void Open(int32_t unit) { Bound::Open(unit, CHR_STATUS_LAY_OFF, TASK_MWIN_LAY_OFF); }
    static MWin& Win() { return WorkOf<MWinLayOffWork>(TASK_MWIN_LAY_OFF)->win; }
    // A walker asked to end can stay in the task list for a while, so one carrying the end flag
    // counts as gone.
    static bool Walks(int32_t unit) {
        for (Gtsk* t : Walkers())
            if (WalkerId(t) == unit && (t->flag & kTaskEndRequest) == 0) return true;
        return false;
    }
    static int Members() {
        int n = 0;
        for (const Chr& c : chr_sou) n += c.f != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(LayOff, LetsAMemberGoFromRosterAndTown) {
    Open(kErica);
    EXPECT_EQ(Win().x0, 424);
    EXPECT_EQ(Win().y0, 324);
    for (int item : {MWIN_LAY_OFF_NO, MWIN_LAY_OFF_GO}) {
        const MWinBlk& b = Win().blk[MWIN_BLK_ITEM + item];
        PointTo(Win().x0 + b.x + 10, Win().y0 + b.y + 10);
        Frame();
        EXPECT_EQ(g_guide_mes, 57 + item);
    }
    ClickItemOf(Win(), MWIN_LAY_OFF_GO);
    EXPECT_EQ(chr_sou[kErica].f, 0);
    EXPECT_EQ(chr_game[kErica].f, 0);
    EXPECT_EQ(g_sel_chr, kChrNone);
    EXPECT_FALSE(Walks(kErica));
    EXPECT_EQ(TaskFind(TASK_MWIN_LAY_OFF), nullptr);
    Frame();
    EXPECT_EQ(Walkers().size(), 2u);
    EXPECT_EQ(Members(), 2);
}

TEST_F(LayOff, NoAndTheCloseBoxKeepTheMember) {
    Open(kErica);
    ClickItemOf(Win(), MWIN_LAY_OFF_NO);
    EXPECT_EQ(TaskFind(TASK_MWIN_LAY_OFF), nullptr);
    Open(kErica);
    const MWin& w = Win();
    // The point lies 7 by 7 inside the close box, which starts 16 from the right edge of a window
    // 100 wide. With the window at 424, 324 this is 515, 333.
    ClickAt(w.x0 + 100 - 16 + 7, w.y0 + 2 + 7);
    EXPECT_EQ(g_guide_mes, 0);
    EXPECT_EQ(TaskFind(TASK_MWIN_LAY_OFF), nullptr);
    EXPECT_EQ(Members(), 3);
    EXPECT_EQ(g_sel_chr, kErica);
}

// One for hire (or hired on this visit) has no roster record: "Layoff" only
// closes; so does a copy whose roster slot is free.
TEST_F(LayOff, OneWithoutARosterRecordStays) {
    Chr& recruit = chr_game[50];
    ChrInitNew(&recruit, SEX_MALE);
    Open(50);
    ClickItemOf(Win(), MWIN_LAY_OFF_GO);
    EXPECT_EQ(recruit.f, 1);
    EXPECT_EQ(TaskFind(TASK_MWIN_LAY_OFF), nullptr);
    // The slot is freed by hand, so the two members counted at the end result from this line and
    // not from the lay-off.
    chr_sou[kSyun].f = 0;
    Open(kSyun);
    ClickItemOf(Win(), MWIN_LAY_OFF_GO);
    EXPECT_EQ(chr_game[kSyun].f, 1);
    EXPECT_EQ(Members(), 2);
}

// After a copy-back that moved the roster up (the save window's), a lay-off
// still frees the member's own record.
TEST_F(LayOff, AfterACompactingCopyBackFreesTheRightMember) {
    Open(kLamza);
    ClickItemOf(Win(), MWIN_LAY_OFF_GO);
    ASSERT_EQ(chr_sou[0].f, 0);
    ChrReturnToSou();
    ASSERT_STREQ(chr_sou[0].name, "Erica");
    ASSERT_STREQ(chr_sou[1].name, "Syun");
    // Syun is still field copy 2, but the copy-back moved the roster record to slot 1. Freeing
    // slot 2 by the copy's number would leave two members; the right slot leaves Erica alone.
    Open(kSyun);
    ClickItemOf(Win(), MWIN_LAY_OFF_GO);
    EXPECT_EQ(Members(), 1);
    EXPECT_STREQ(chr_sou[0].name, "Erica");
    EXPECT_EQ(chr_sou[1].f, 0);
    EXPECT_EQ(chr_game[kErica].f, 1);
}

} // namespace
