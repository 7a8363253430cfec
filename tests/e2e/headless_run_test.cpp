// Boots the real game through the headless driver in a fresh game folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kSep = "================================================\n";

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(HeadlessRun, StartsUpLogsAndRunsTheRequestedFrames) {
    TempDir dir;
    dir.Write("db.log", "stale\n");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "3", "--state", "3:s.json", "--shot", "2:a.png"}),
              0);

    const std::string log = dir.Read("db.log");
    EXPECT_TRUE(StartsWith(log, " \n" + kSep + "VELDRUNE ver1.01\n" + kSep + "\n" + kSep +
                                    "first-init OK!\n"))
        << log;
    EXPECT_TRUE(EndsWith(log, kSep + "ALL-OK\nGAME START...\n\n")) << log;

    const std::string state = dir.Read("s.json");
    EXPECT_NE(state.find("\"frame\":3"), std::string::npos) << state;
    EXPECT_NE(state.find("\"g_quit\":0"), std::string::npos) << state;
    EXPECT_NE(state.find("{\"slot\":0,\"kind\":1,\"name\":\"Sys_System\",\"parent\":-1}"),
              std::string::npos)
        << state;
    // Nothing has created a character yet at this point of the run.
    EXPECT_NE(state.find("\"chr_sou\":[],\"chr_game\":[]"), std::string::npos) << state;
    EXPECT_TRUE(StartsWith(dir.Read("a.png"), "\x89PNG\r\n"));
}

TEST(HeadlessRun, WithoutALogFileNoneIsCreated) {
    TempDir dir;
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "2"}), 0);
    EXPECT_FALSE(dir.Exists("db.log"));
}

TEST(HeadlessRun, EscapeEndsTheRunBeforeAnotherFrame) {
    TempDir dir;
    dir.Write("in.txt", "# Esc pressed before frame 5\n5 key down ESCAPE\n");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "100", "--input", "in.txt", "--state",
                                     "4:four.json", "--state", "5:five.json"}),
              0);
    EXPECT_TRUE(dir.Exists("four.json"));
    EXPECT_FALSE(dir.Exists("five.json"));
}

TEST(HeadlessRun, BadArgumentsAndScriptsAreRefused) {
    TempDir dir;
    dir.Write("bad.txt", "3 jump\n");
    dir.Write("wraps.txt", "4294967297 key down 0x2B\n");
    EXPECT_EQ(RunDriver(dir.Path(), {"--frames"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--input", "bad.txt"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--input", "missing.txt"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--input", "wraps.txt"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--time", "25:00:00"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--frames", "4294967298"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--shot", "4294967297:a.png"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--state", "-1:a.json"}), 2);
}

// Scripts at the edges of what the driver takes: the run goes on to its last
// frame (no quit, no crash, no overflow for the sanitizers to find) and the
// pointer stands where the script's arithmetic leaves it.
struct EdgeScript {
    const char* name;
    const char* script;
    const char* pointer; // "mx,my" after frame 3
};

void PrintTo(const EdgeScript& c, std::ostream* os) { *os << c.name; }

class HeadlessEdgeScript : public ::testing::TestWithParam<EdgeScript> {};

TEST_P(HeadlessEdgeScript, RunsToItsLastFrame) {
    TempDir dir;
    dir.Write("in.txt", GetParam().script);
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "3", "--input", "in.txt", "--state", "3:s.json"}),
              0);
    const std::string state = dir.Read("s.json");
    const std::string pointer = GetParam().pointer;
    const std::string where = "\"mx\":" + pointer.substr(0, pointer.find(',')) +
                              ",\"my\":" + pointer.substr(pointer.find(',') + 1) + ",";
    EXPECT_NE(state.find(where), std::string::npos) << state;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HeadlessEdgeScript,
    ::testing::Values(
        // The sum stops at 2^31 - 1, of whose low 16 bits the pointer moves one to the left.
        EdgeScript{"MovementSumsSaturate", "2 move 2147483647 0\n2 move 1 0\n", "319,240"},
        // A difference of -2^31 - 320 stops at -2^31, whose low 16 bits are 0.
        EdgeScript{"PointFarOffSaturates", "2 point -2147483648 100\n", "320,100"},
        EdgeScript{"PointAfterAMove", "2 move 5 5\n2 point 10 100\n", "10,100"},
        // The 1 key of the top row, not code 1 (Esc, which would quit).
        EdgeScript{"DigitKeyIsNotEscape", "2 key down 1\n", "320,240"}),
    [](const ::testing::TestParamInfo<EdgeScript>& p) { return p.param.name; });

} // namespace
