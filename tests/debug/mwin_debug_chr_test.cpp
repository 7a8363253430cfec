// The character viewer: the roster or the field characters 16 to a page,
// paged past the end into blank rows that pick nothing, the pick by a click
// in the list, and the fields and effect slots of the picked record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "debug/mwin_debug_chr.h"
#include "engine/str.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"
#include "world/chr.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::TextAt;

constexpr int kX0 = 20, kY0 = 20;

class ChrViewer : public DebugWindows {
  protected:
    void SetUp() override {
        DebugWindows::SetUp();
        ChrClear(chr_sou, kChrSouCount);
        ChrClear(chr_game, kChrGameCount);
        viewer_ = Open(TASK_MWIN_DEBUG_CHR);
        ASSERT_NE(viewer_, nullptr);
        Place(&View()->win, kX0, kY0);
    }
    MWinDebugChrWork* View() { return TaskWork<MWinDebugChrWork>(viewer_); }

    // The label at (x, y) relative to the window: its number, or its text.
    std::string LabelAt(int x, int y) {
        const MWinDebugChrWork* m = View();
        for (int i = 0; i < m->labels.count; ++i) {
            const Label& l = m->label[i];
            if (l.x != kX0 + x || l.y != kY0 + y) continue;
            return l.mode == 0 ? "#" + std::to_string(l.value) : l.text;
        }
        return "?";
    }
    std::string RowIndex(int i) { return LabelAt(4, 92 + 13 * i); }
    std::string RowF(int i) { return LabelAt(20, 92 + 13 * i); }
    std::string RowName(int i) { return LabelAt(56, 92 + 13 * i); }
    // The value shown for a field of the first column, by its row.
    std::string FirstColumn(int k) { return LabelAt(220, 48 + 14 * k); }
    std::string SecondColumn(int k) { return LabelAt(380, 48 + 14 * k); }
    void ClickRow(int y) { ClickIn(View()->win, 60, y); }

    Gtsk* viewer_ = nullptr;
};

TEST_F(ChrViewer, ListsTheRosterThenTheFieldCharacters) {
    chr_sou[1].f = 1;
    ChrSetName(&chr_sou[1], "Lamza");
    chr_game[2].f = 1;
    std::memcpy(chr_game[2].name, "Abcdefghij", kChrNameSize); // all ten bytes, no terminator
    h_.Frame();
    EXPECT_EQ(View()->labels.count, kDebugChrLabels);
    EXPECT_EQ(LabelAt(24, 64), "chr_sou");
    EXPECT_EQ(LabelAt(4, 78), " id f name");
    EXPECT_EQ(RowIndex(1), "#1");
    EXPECT_EQ(RowF(1), "#1");
    EXPECT_EQ(RowName(1), "Lamza");
    EXPECT_EQ(RowF(2), "#0");

    ClickButton(View()->win, DEBUG_CHR_GAME);
    EXPECT_EQ(LabelAt(24, 64), "chr_game");
    EXPECT_EQ(RowName(2), "Abcdefghij");
    EXPECT_EQ(RowName(1), "");
    ClickButton(View()->win, DEBUG_CHR_SOU);
    EXPECT_EQ(View()->array, DEBUG_CHR_ARRAY_SOU);
}

TEST_F(ChrViewer, TheArrowsPageBy16AndNeverAboveTheFirstRecord) {
    ClickButton(View()->win, DEBUG_CHR_UP);
    EXPECT_EQ(View()->top, 0);
    ClickButton(View()->win, DEBUG_CHR_DOWN);
    ClickButton(View()->win, DEBUG_CHR_DOWN);
    EXPECT_EQ(View()->top, 32);
    EXPECT_EQ(RowIndex(0), "#32");
    ClickButton(View()->win, DEBUG_CHR_LEFT);
    ClickButton(View()->win, DEBUG_CHR_RIGHT);
    EXPECT_EQ(View()->top, 32) << "left and right do nothing";
    View()->top = -5;
    ClickButton(View()->win, DEBUG_CHR_SOU);
    EXPECT_EQ(View()->top, 0) << "any button lifts a negative top row";
}

TEST_F(ChrViewer, RowsPastTheEndOfTheArrayAreBlankAndPickNothing) {
    View()->top = 48;
    ClickButton(View()->win, DEBUG_CHR_DOWN);
    ASSERT_EQ(View()->top, kChrSouCount);
    for (int i = 0; i < kDebugChrRows; ++i) {
        EXPECT_EQ(RowIndex(i), "") << i;
        EXPECT_EQ(RowF(i), "") << i;
        EXPECT_EQ(RowName(i), "") << i;
    }
    View()->selected = 3;
    ClickRow(92);
    EXPECT_EQ(View()->selected, 3);

    // The field has 512 records: its last page is full, the next one blank.
    ClickButton(View()->win, DEBUG_CHR_GAME);
    View()->top = kChrGameCount - kDebugChrRows;
    h_.Frame();
    // Numbers of 128 and more are drawn as texts of their last three digits.
    EXPECT_EQ(RowIndex(kDebugChrRows - 1), "511");
    ClickRow(92 + 13 * (kDebugChrRows - 1) + 2);
    EXPECT_EQ(View()->selected, kChrGameCount - 1);
    ClickButton(View()->win, DEBUG_CHR_DOWN);
    EXPECT_EQ(RowIndex(0), "");

    // A record picked in the field's list lies past the roster's end.
    ClickButton(View()->win, DEBUG_CHR_SOU);
    EXPECT_EQ(LabelAt(140, 32), "511");
    EXPECT_EQ(LabelAt(200, 32), "");
    EXPECT_EQ(FirstColumn(0), "");
    EXPECT_EQ(LabelAt(140, 48), "regist") << "the field names stay";
    EXPECT_EQ(TextAt(View()->win, View()->efct, 30, 412), "");
}

TEST_F(ChrViewer, AClickInTheListPicksTheRowUnderItWhicheverWindowIsInFront) {
    View()->top = 16;
    h_.Frame();
    ClickRow(100);
    EXPECT_EQ(View()->selected, 16);
    ClickRow(105);
    EXPECT_EQ(View()->selected, 17);
    // Another window over the list: the viewer's buttons are not hovered,
    // but its list still takes the click.
    h_.Open({.x = kX0, .y = kY0 + 80, .w = 200, .h = 200});
    ClickRow(92 + 13 * 4);
    EXPECT_EQ(View()->selected, 20);
    ClickIn(View()->win, 129, 100);
    EXPECT_EQ(View()->selected, 20) << "right of the list";
    ClickIn(View()->win, 60, 301);
    EXPECT_EQ(View()->selected, 20) << "below the list";
}

TEST_F(ChrViewer, ShowsTheFieldsAndEffectSlotsOfThePickedRecord) {
    Chr& c = chr_sou[5];
    c.f = 1;
    ChrSetName(&c, "Syun");
    c.regist = 1;
    c.team = TEAM_RECRUIT;
    c.lv = 7;
    c.skill[0] = 12;
    c.tmode = TMODE_POINT;
    c.x0 = 99;
    c.ai_c = 6;
    c.hp = 20480; // 5.0: drawn by its magnitude's last three digits
    c.efct_kind[1] = 4;
    c.efct_val[1] = -1;
    c.efct_time[1] = 300;
    c.efct_time[8] = 9; // slots 8..15 are not shown
    View()->selected = 5;
    h_.Frame(2); // numbers of 128 and more become texts in the draw pass
    EXPECT_EQ(LabelAt(140, 32), "#5");
    EXPECT_EQ(LabelAt(200, 32), "Syun");
    EXPECT_EQ(FirstColumn(0), "#1");
    EXPECT_EQ(FirstColumn(2), "#1");
    EXPECT_EQ(FirstColumn(4), "#7");
    EXPECT_EQ(FirstColumn(6), "480");
    EXPECT_EQ(FirstColumn(19), "#12") << "skill[8] shows the first slot";
    EXPECT_EQ(FirstColumn(24), "#3");
    EXPECT_EQ(LabelAt(140, 48 + 14 * 24), "tmode");
    EXPECT_EQ(SecondColumn(0), "#99");
    EXPECT_EQ(SecondColumn(19), "#6");
    EXPECT_EQ(LabelAt(304, 48 + 14 * 19), "ai_c");
    const MWin& w = View()->win;
    EXPECT_EQ(TextAt(w, View()->efct, 30, 426), "    4");
    EXPECT_EQ(TextAt(w, View()->efct, 130, 426), "65535");
    EXPECT_EQ(TextAt(w, View()->efct, 230, 426), "  300");
    EXPECT_EQ(TextAt(w, View()->efct, 230, 412 + 14 * 7), "    0");
}

} // namespace
