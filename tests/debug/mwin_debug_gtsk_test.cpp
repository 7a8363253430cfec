// The task list: the pool by index or the run list from its root, 32 rows
// at a time, paged by 24 within its bounds; and the empty window that shares
// its kind.
#include <gtest/gtest.h>

#include <string>

#include "debug/mwin_debug_gtsk.h"
#include "engine/str.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::Queued;
using debug_fixture::Text;

// Gives the tests tasks that only take up room. The tests shape the pool and the run list with
// such tasks, let the window rebuild its rows in a frame or a click, and compare Number and Name
// with what they read from gtsk_pool themselves. A row's text does not tell whether the row is on
// the screen, so RowDrawn asks the draw queue for that. The paging tests also write first directly
// to reach a page without many clicks.
void Idle(Gtsk*) {}

class TaskList : public DebugWindows {
  protected:
    void SetUp() override {
        DebugWindows::SetUp();
        list_ = Open(TASK_MWIN_DEBUG_GTSK);
        ASSERT_NE(list_, nullptr);
        Place(&List()->win, 16, 40);
    }
    MWinDebugGtskWork* List() { return TaskWork<MWinDebugGtskWork>(list_); }
    std::string Number(int row) { return Text(List()->number[row]); }
    std::string Name(int row) { return Text(List()->name[row]); }
    // Only the name's text is looked up, at the window's content depth; the number is not checked.
    bool RowDrawn(int row) {
        return Queued(&List()->name[row].head, MWinContentDepth(&List()->win));
    }
    // Formats the expected number with the engine's own routine, so its padding need not be
    // spelled out in each test.
    static std::string Dec5(int v) {
        char s[8];
        StrDec5(s, v);
        return s;
    }

    Gtsk* list_ = nullptr;
};

TEST_F(TaskList, PoolOrderShowsEveryRecordByIndexFreeOnesIncluded) {
    TaskKill(TaskFind(TASK_SYS_INPUT_PAD)); // slot 1 is free now
    // The rows are rebuilt in a frame, so the killed task shows as free only after this one.
    h_.Frame();
    EXPECT_EQ(List()->order, DEBUG_GTSK_POOL);
    for (int i = 0; i < kDebugGtskRows; ++i) {
        EXPECT_EQ(Number(i), Dec5(i));
        EXPECT_EQ(Name(i), TaskKindName(gtsk_pool[i].kind)) << i;
    }
    EXPECT_EQ(Name(0), "Sys_System");
    EXPECT_EQ(Name(1), "NO_ENTRY");
}

TEST_F(TaskList, LinkSwitchesToTheRunListFromItsRoot) {
    // A task of a kind past the name table, low in the pool but late in the run list.
    TaskCreate(list_, list_, Idle, TASK_CLICK_MARK);
    ClickButton(List()->win, DEBUG_GTSK_LINK);
    ASSERT_EQ(List()->order, DEBUG_GTSK_RUN);
    int i = 0;
    // The root is always record 0 of the pool, and from there the order is that of the next links;
    // i counts places in that list, not pool indexes.
    for (const Gtsk* t = &gtsk_pool[0]; t != nullptr; t = t->next, ++i) {
        // Stops the test before i runs past the window's row arrays if the list is longer than a
        // page.
        ASSERT_LT(i, kDebugGtskRows);
        EXPECT_EQ(Number(i), Dec5(i));
        EXPECT_EQ(Name(i), TaskKindName(t->kind)) << i;
        EXPECT_TRUE(RowDrawn(i));
    }
    // After the loop i is the number of tasks listed, which makes it the first row without one.
    EXPECT_FALSE(RowDrawn(i)) << "the list ends with the run list";
    EXPECT_EQ(Name(i - 1), "ClickMark") << "kinds past the name table keep their own names";
    // The same button switches back to pool order.
    ClickButton(List()->win, DEBUG_GTSK_LINK);
    EXPECT_EQ(List()->order, DEBUG_GTSK_POOL);
}

TEST_F(TaskList, TheRunOrderSkipsTheFirstRowsAndShowsNoneBeyondTheList) {
    for (int i = 0; i < 60; ++i) TaskCreate(list_, list_, Idle, TASK_TREE); // 65 tasks
    ClickButton(List()->win, DEBUG_GTSK_LINK);
    ClickButton(List()->win, DEBUG_GTSK_DOWN);
    ASSERT_EQ(List()->first, 24);
    const Gtsk* t = &gtsk_pool[0];
    // Follows 24 links from the root to the task that the first row must show after one page down.
    for (int i = 0; i < 24; ++i) t = t->next;
    EXPECT_EQ(Number(0), Dec5(24)) << "rows count the place in the run list";
    EXPECT_EQ(Name(0), TaskKindName(t->kind));
    // The last row is place 24 + 31 = 55, still within the 65 tasks.
    EXPECT_TRUE(RowDrawn(kDebugGtskRows - 1));

    ClickButton(List()->win, DEBUG_GTSK_DOWN);
    ClickButton(List()->win, DEBUG_GTSK_DOWN);
    // Paging is bounded by the pool's size and not by the list's length, so 72 is reached with
    // only 65 tasks and the page stays empty.
    ASSERT_EQ(List()->first, 72);
    for (int i = 0; i < kDebugGtskRows; ++i) EXPECT_FALSE(RowDrawn(i)) << i;
}

TEST_F(TaskList, UpAndDownPageBy24WithinTheirBounds) {
    ClickButton(List()->win, DEBUG_GTSK_UP);
    EXPECT_EQ(List()->first, 0);
    List()->first = 960;
    ClickButton(List()->win, DEBUG_GTSK_DOWN);
    EXPECT_EQ(List()->first, 984);
    // 984 + 24 is 1008, the last top row; a further click stays there.
    ClickButton(List()->win, DEBUG_GTSK_DOWN);
    EXPECT_EQ(List()->first, kDebugGtskLastTop);
    ClickButton(List()->win, DEBUG_GTSK_DOWN);
    EXPECT_EQ(List()->first, kDebugGtskLastTop);
    List()->first = 24;
    ClickButton(List()->win, DEBUG_GTSK_UP);
    EXPECT_EQ(List()->first, 0);
}

TEST_F(TaskList, PoolRowsEndWithTheLastRecord) {
    List()->first = kDebugGtskLastTop;
    h_.Frame();
    // 1008 + 15 = 1023 is the last record, so row 16 would already lie past the pool.
    EXPECT_EQ(Number(15), Dec5(1023));
    EXPECT_TRUE(RowDrawn(15));
    EXPECT_FALSE(RowDrawn(16));
}

TEST_F(TaskList, ItsFourthButtonDoesNothing) {
    // A copy, since the click works on the live record.
    const MWinDebugGtskWork before = *List();
    ClickButton(List()->win, 3);
    EXPECT_EQ(List()->first, before.first);
    EXPECT_EQ(List()->order, before.order);
}

TEST_F(DebugWindows, TheEmptyWindowsButtonsDoNothingAndItsCloseBoxClosesIt) {
    // Created through its own init, because opening this kind by number gives the task list
    // instead.
    h_.Create(MWinDebugEmptyInit, TASK_MWIN_DEBUG_GTSK, 0, 0);
    // Finding it by kind is unambiguous here: this test uses the plain fixture, which has no task
    // list open.
    auto* m = TaskWork<MWinDebugEmptyWork>(TaskFind(TASK_MWIN_DEBUG_GTSK));
    Place(&m->win, 100, 100);
    const int tasks = TaskCount(TASK_MWIN_DEBUG_GTSK);
    // As many buttons as the task list has, clicked in turn; the window must survive them all.
    for (int b = 0; b < kDebugGtskButtons; ++b) ClickButton(m->win, b);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_GTSK), tasks);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m->blk[MWIN_BLK_ITEM + 2].text.text)),
              "-2-");
    ClickClose(m->win);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_GTSK), 0);
}

} // namespace
