// The text grid's widgets: boxes and their edges, cleared areas, rectangles,
// printed lists and the list cursor with its key repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys.h"
#include "engine/text_grid.h"
#include "engine/text_widget.h"

namespace {

// Cells lie row after row. Neither coordinate is checked, so a column past the last one reads from
// the next row.
uint16_t Cell(int column, int row) { return g_text_grid[column + row * kTextGridCols]; }

// Counts cells other than 0. A drawn blank glyph is not 0, so the inside of a box counts too.
int NonEmptyCells() {
    int n = 0;
    for (uint16_t c : g_text_grid) n += c != 0 ? 1 : 0;
    return n;
}

class TextWidget : public ::testing::Test {
  protected:
    // The grid is a global that outlives a test, so it is emptied first; the cell counts rely on
    // that. The frame numbers in the cursor tests hold for a frame step of 1.
    void SetUp() override {
        SysReset();
        g_sys->frame_step = 1;
        TextGridClear();
    }
};

TEST_F(TextWidget, ABoxHasCornersEdgesAndABlankInside) {
    TextBoxDraw(2, 3, 5, 4); // columns 2..6, rows 3..6
    EXPECT_EQ(Cell(2, 3), TEXT_GLYPH_TOP_LEFT);
    EXPECT_EQ(Cell(6, 3), TEXT_GLYPH_TOP_RIGHT);
    EXPECT_EQ(Cell(2, 6), TEXT_GLYPH_BOTTOM_LEFT);
    EXPECT_EQ(Cell(6, 6), TEXT_GLYPH_BOTTOM_RIGHT);
    for (int c = 3; c <= 5; ++c) {
        EXPECT_EQ(Cell(c, 3), TEXT_GLYPH_TOP);
        EXPECT_EQ(Cell(c, 6), TEXT_GLYPH_BOTTOM);
        EXPECT_EQ(Cell(c, 4), TEXT_GLYPH_BLANK);
        EXPECT_EQ(Cell(c, 5), TEXT_GLYPH_BLANK);
    }
    for (int r = 4; r <= 5; ++r) {
        EXPECT_EQ(Cell(2, r), TEXT_GLYPH_LEFT);
        EXPECT_EQ(Cell(6, r), TEXT_GLYPH_RIGHT);
    }
    // 5 * 4 cells: 4 corners, 6 along the top and bottom, 4 at the sides and 6 blanks. A higher
    // count would mean a write outside the box.
    EXPECT_EQ(NonEmptyCells(), 20);
}

TEST_F(TextWidget, SmallBoxesAreOnlyCorners) {
    TextBoxDraw(0, 0, 2, 2);
    EXPECT_EQ(Cell(0, 0), TEXT_GLYPH_TOP_LEFT);
    EXPECT_EQ(Cell(1, 0), TEXT_GLYPH_TOP_RIGHT);
    EXPECT_EQ(Cell(0, 1), TEXT_GLYPH_BOTTOM_LEFT);
    EXPECT_EQ(Cell(1, 1), TEXT_GLYPH_BOTTOM_RIGHT);
    EXPECT_EQ(NonEmptyCells(), 4);
    TextGridClear();
    // All four corners fall on the same cell here, so the result shows the order in which they are
    // written.
    TextBoxDraw(0, 0, 1, 1);
    EXPECT_EQ(Cell(0, 0), TEXT_GLYPH_BOTTOM_RIGHT) << "the last corner written wins";
    EXPECT_EQ(NonEmptyCells(), 1);
}

TEST_F(TextWidget, ABoxAtTheGridsEdgeStaysInsideTheGrid) {
    TextBoxDraw(36, 27, 4, 5); // its bottom row would be row 31
    EXPECT_EQ(Cell(39, 27), TEXT_GLYPH_TOP_RIGHT);
    // The box is cut off, not shortened: row 29 still has a side edge and no bottom one.
    EXPECT_EQ(Cell(39, 29), TEXT_GLYPH_RIGHT);
}

TEST_F(TextWidget, AnAreaClearTakesAColumnAndARowMoreThanTheBox) {
    for (uint16_t& c : g_text_grid) c = 'x';
    TextAreaClear(0, 0, 3, 2);
    // Width 3 and height 2 clear columns 0 to 3 and rows 0 to 2, which is 4 * 3 = 12 cells.
    EXPECT_EQ(NonEmptyCells(), kTextGridCells - 12);
    EXPECT_EQ(Cell(3, 2), 0);
    EXPECT_EQ(Cell(4, 0), 'x');
    EXPECT_EQ(Cell(0, 3), 'x');

    TextRect r{};
    TextRectSet(&r, 10, 10, 2, 1, 0);
    TextRectClear(&r);
    // The rectangle clears by the same rule: (2 + 1) * (1 + 1) = 6 cells, clear of the first area.
    EXPECT_EQ(NonEmptyCells(), kTextGridCells - 12 - 6);
}

TEST_F(TextWidget, SetAndResetLeaveTheirOtherFieldsAlone) {
    // Cursor, timer and state start at values other than 0, so that a stray write to them shows.
    TextRect r{1, 2, 3, 4, 5, 3, 17, TEXT_LIST_UP_REPEAT};
    TextRectSet(&r, 6, 7, 8, 9, 10);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h, r.count, r.cursor, r.timer, r.state}),
              (std::vector<int>{6, 7, 8, 9, 10, 3, 17, TEXT_LIST_UP_REPEAT}));
    TextRectReset(&r);
    EXPECT_EQ(r.cursor, 0);
    EXPECT_EQ(r.state, TEXT_LIST_IDLE);
    EXPECT_EQ(r.timer, 17);
}

TEST_F(TextWidget, AListIsPrintedInsideItsBox) {
    TextRect r{};
    TextRectSet(&r, 4, 2, 10, 5, 3);
    const char* const entries[] = {"one", "two", "six"};
    TextBoxPrintList(&r, entries);
    EXPECT_EQ(Cell(4, 2), TEXT_GLYPH_TOP_LEFT);
    // Text starts two columns and one row in from the box's corner, (4, 2) giving (6, 3), and each
    // entry takes the next row.
    EXPECT_EQ(Cell(6, 3), 'o');
    EXPECT_EQ(Cell(6, 4), 't');
    EXPECT_EQ(Cell(8, 5), 'x');
    EXPECT_EQ(Cell(5, 3), TEXT_GLYPH_BLANK) << "the cursor's column";
}

class TextListCursorTest : public TextWidget {
  protected:
    void SetUp() override {
        TextWidget::SetUp();
        TextRectSet(&rect_, 1, 1, 12, 7, 5);
        TextRectReset(&rect_);
        // TextRectReset leaves the timer alone, so it is zeroed by hand.
        rect_.timer = 0;
    }
    // One frame with these keys held in pad word 0.
    void Frame(uint16_t held) {
        // The whole word is replaced, so Frame(0) releases the keys. The other pad words keep
        // their values.
        g_sys->pad[0] = held;
        TextListCursor(&rect_, 0);
    }
    // The frames (from 0) in which the cursor moved while `held` was kept down.
    std::vector<int> MovesWhileHeld(uint16_t held, int frames) {
        std::vector<int> moves;
        for (int f = 0; f < frames; ++f) {
            // Compared frame by frame, because a long hold can wrap round to where it began: five
            // steps in this list of five end at 0 again.
            const int before = rect_.cursor;
            Frame(held);
            if (rect_.cursor != before) moves.push_back(f);
        }
        return moves;
    }
    TextRect rect_{};
};

TEST_F(TextListCursorTest, UpAndDownWrapAroundTheList) {
    Frame(PAD_UP);
    EXPECT_EQ(rect_.cursor, 4);
    // A frame without keys ends the first press, so that the next key counts as a new one.
    Frame(0);
    Frame(PAD_DOWN);
    EXPECT_EQ(rect_.cursor, 0);
}

TEST_F(TextListCursorTest, HeldUpRepeatsAfter31FramesThenEveryThird) {
    EXPECT_EQ(MovesWhileHeld(PAD_UP, 41), (std::vector<int>{0, 31, 34, 37, 40}));
}

TEST_F(TextListCursorTest, HeldDownRepeatsSoonerAfter21Frames) {
    EXPECT_EQ(MovesWhileHeld(PAD_DOWN, 28), (std::vector<int>{0, 21, 24, 27}));
}

TEST_F(TextListCursorTest, BothKeysTogetherStepBothWaysAndRepeatAsDown) {
    // Starting in the middle keeps either step from wrapping: one up and one down lead back to 2.
    rect_.cursor = 2;
    Frame(PAD_UP | PAD_DOWN);
    EXPECT_EQ(rect_.cursor, 2);
    EXPECT_EQ(rect_.state, TEXT_LIST_DOWN_DELAY);
}

TEST_F(TextListCursorTest, ReleasingTheKeyStopsTheRepeat) {
    // Frames 0 to 24 include the first repeat at 21, so the list has left its delay state.
    MovesWhileHeld(PAD_DOWN, 25);
    EXPECT_EQ(rect_.state, TEXT_LIST_DOWN_REPEAT);
    Frame(0);
    EXPECT_EQ(rect_.state, TEXT_LIST_IDLE);
    EXPECT_EQ(MovesWhileHeld(PAD_DOWN, 3), (std::vector<int>{0})) << "a new press moves at once";
}

TEST_F(TextListCursorTest, OnlyTheGivenPadWordIsRead) {
    g_sys->pad[1] = PAD_UP;
    Frame(0);
    EXPECT_EQ(rect_.cursor, 0);
    TextListCursor(&rect_, 1);
    EXPECT_EQ(rect_.cursor, 4);
}

TEST_F(TextListCursorTest, TheCursorIsDrawnInTheFirstInnerColumn) {
    rect_.cursor = 2;
    // A leftover inside the cursor's column: the call must rewrite each inner row, not only the
    // one with the cursor. Cursor 2 lands on row 1 + 1 + 2 = 4.
    TextGridPutCell(2, 2, 'z');
    Frame(0);
    for (int r = 2; r <= 6; ++r) EXPECT_EQ(Cell(2, r), r == 4 ? 0x080f : 0x0820) << "row " << r;
    EXPECT_EQ(Cell(2, 1), 0) << "the frame rows stay";
    EXPECT_EQ(Cell(2, 7), 0);
}

TEST_F(TextListCursorTest, AnEmptyListKeepsItsCursorAtZero) {
    // With no entries there is nothing to wrap to, and neither key may push the cursor to -1 or 1.
    for (int count : {0, -3}) {
        rect_.count = static_cast<int8_t>(count);
        rect_.cursor = 0;
        for (uint16_t held : {PAD_UP, uint16_t{0}, PAD_DOWN}) {
            Frame(held);
            EXPECT_EQ(rect_.cursor, 0) << count;
        }
    }
}

} // namespace
