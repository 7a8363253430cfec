/*
 * Checks the battle log: a fixed array, btl_log, filled from the front with btl_log_cnt as its
 * fill level. Each writer call takes the next record, stamps it with the game clock and stores its
 * arguments, until the array is full. The readers are then checked on what the writers left, and
 * on counts and records set by hand. Log and clock are globals shared by the tests, so the fixture
 * resets both before each one.
 */
#include "replay/btl_log.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "tests/replay/replay_fixture.h"
#include "world/time.h"

namespace {

class BtlLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BtlLogReset();
        // The clock values all differ, so a stamp with two fields swapped cannot pass.
        g_year = 3;
        g_month = 2;
        g_day = 6;
        g_time = 21;
        g_minute = 59;
        g_second = 11;
    }
};

struct WriterCase {
    const char* name;
    std::function<void()> write;
    int32_t type;
    // Values a row leaves out are zero, so the test also requires the unused arguments of a record
    // to be zero.
    std::array<int32_t, kBtlLogArgs> args;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

// The log and clock setup comes from BtlLogTest, which is no parameterized fixture;
// WithParamInterface adds GetParam to it.
class BtlLogWriter : public BtlLogTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(BtlLogWriter, AppendsOneStampedRecordWithItsArgumentsInOrder) {
    const WriterCase& c = GetParam();
    // Takes record 0 first, so the writer under test must append at index 1 and not overwrite the
    // start of the log.
    BtlLogStart(1, 2);
    c.write();
    ASSERT_EQ(btl_log_cnt, 2);
    const BtlLog& rec = btl_log[1];
    EXPECT_EQ(rec.type, c.type);
    EXPECT_EQ((std::array<int32_t, 5>{rec.year, rec.month, rec.day, rec.hour, rec.minute}),
              (std::array<int32_t, 5>{3, 2, 6, 21, 59}));
    for (int k = 0; k < kBtlLogArgs; ++k) EXPECT_EQ(rec.arg[k], c.args[k]) << "argument " << k;
    // The next record is still free, so the call wrote one record and no more.
    EXPECT_EQ(btl_log[2].type, BTL_LOG_FREE);
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, BtlLogWriter,
    ::testing::Values(
        WriterCase{"Start", [] { BtlLogStart(3, 7); }, BTL_LOG_START, {3, 7}},
        WriterCase{"Party",
                   [] { BtlLogParty(63, 1, 2, 3, 4, 5, 6); },
                   BTL_LOG_PARTY,
                   {63, 1, 2, 3, 4, 5, 6}},
        WriterCase{"Enemy",
                   [] { BtlLogEnemy(103, 9, 1, 2, 3, 4, 5, -6); },
                   BTL_LOG_ENEMY,
                   {103, 9, 1, 2, 3, 4, 5, -6}},
        WriterCase{"Dispatch", [] { BtlLogDispatch(511); }, BTL_LOG_DISPATCH, {511}},
        WriterCase{"Kills", [] { BtlLogKills(450); }, BTL_LOG_KILLS, {450}},
        WriterCase{"ClassWiped", [] { BtlLogClassWiped(64); }, BTL_LOG_CLASS_WIPED, {64}},
        WriterCase{
            "AllWipedKeepsItsArgumentsAtZero", [] { BtlLogAllWiped(); }, BTL_LOG_ALL_WIPED, {}},
        WriterCase{"StageClearKeepsItsArgumentsAtZero",
                   [] { BtlLogStageClear(); },
                   BTL_LOG_STAGE_CLEAR,
                   {}},
        WriterCase{"Down", [] { BtlLogDown(5); }, BTL_LOG_DOWN, {5}}),
    replay_test::CaseName<WriterCase>);

TEST_F(BtlLogTest, ResetFreesAndZeroesEveryRecord) {
    for (int i = 0; i < 100; ++i) BtlLogEnemy(i, 1, 2, 3, 4, 5, 6, 7);
    BtlLogReset();
    EXPECT_EQ(btl_log_cnt, 0);
    for (int i = 0; i < 100; ++i) {
        const BtlLog& r = btl_log[i];
        EXPECT_EQ(r.type, BTL_LOG_FREE);
        // The OR is zero only when all five fields are.
        EXPECT_EQ(r.year | r.month | r.day | r.hour | r.minute, 0);
        for (int32_t a : r.arg) EXPECT_EQ(a, 0);
    }
}

TEST_F(BtlLogTest, FindTypeFindsTheStartOnlyOnceItIsWritten) {
    EXPECT_EQ(BtlLogFindType(0, BTL_LOG_START, kBtlLogCount), kBtlLogNone);
    BtlLogParty(0, 1, 1, 1, 1, 1, 1);
    BtlLogStart(0, 0);
    BtlLogStart(1, 1);
    // The log now holds a party at 0 and starts at 1 and 2. The search begins with the given index
    // itself, so from 0 it finds 1 and from 2 it finds 2.
    EXPECT_EQ(BtlLogFindType(0, BTL_LOG_START, kBtlLogCount), 1);
    EXPECT_EQ(BtlLogFindType(2, BTL_LOG_START, kBtlLogCount), 2);
    EXPECT_EQ(BtlLogFindType(0, BTL_LOG_START, 1), kBtlLogNone) << "only `count` records";
    EXPECT_EQ(BtlLogFindType(0, BTL_LOG_START, 0), kBtlLogNone);
    EXPECT_EQ(BtlLogFindType(0, BTL_LOG_START, -5), kBtlLogNone);
    // A negative index is refused, not moved up to 0: three records from -1 would otherwise reach
    // the start at 1.
    EXPECT_EQ(BtlLogFindType(-1, BTL_LOG_START, 3), kBtlLogNone);
    EXPECT_EQ(BtlLogFindType(kBtlLogCount, BTL_LOG_FREE, 3), kBtlLogNone);
    EXPECT_EQ(BtlLogFindType(kBtlLogCount - 1, BTL_LOG_FREE, kBtlLogCount), kBtlLogCount - 1)
        << "a count past the end stops at the last record";
}

TEST_F(BtlLogTest, AFullLogDropsEveryLaterEvent) {
    for (int32_t i = 0; i < kBtlLogCount; ++i) BtlLogKills(i);
    ASSERT_EQ(btl_log_cnt, kBtlLogCount);
    // Changes the clock after the log is full, so an event written over the last record would show
    // minute 1 instead of 59.
    g_minute = 1;
    BtlLogDispatch(7);
    BtlLogAllWiped();
    EXPECT_EQ(btl_log_cnt, kBtlLogCount);
    const BtlLog& last = btl_log[kBtlLogCount - 1];
    EXPECT_EQ(last.type, BTL_LOG_KILLS);
    // Record i holds i kills, so the last one must still hold kBtlLogCount - 1.
    EXPECT_EQ(last.arg[0], kBtlLogCount - 1);
    EXPECT_EQ(last.minute, 59);
    EXPECT_EQ(BtlLogReadable(), kBtlLogCount);
}

TEST_F(BtlLogTest, ReadersStopAtTheCountAndAtTheFirstFreeRecord) {
    BtlLogStart(0, 0);
    BtlLogKills(1);
    BtlLogKills(10);
    EXPECT_EQ(BtlLogReadable(), 3);
    btl_log_cnt = 2; // a record past the count is not read even when it holds an event
    EXPECT_EQ(BtlLogReadable(), 2);
    btl_log_cnt = 3;
    btl_log[1].type = BTL_LOG_FREE;
    // The count says 3 and record 2 still holds an event, but reading ends at the freed record 1,
    // leaving only record 0.
    EXPECT_EQ(BtlLogReadable(), 1);
    btl_log_cnt = -4;
    // A negative count reads as an empty log, although record 0 still holds its start event.
    EXPECT_EQ(BtlLogReadable(), 0);
}

} // namespace
