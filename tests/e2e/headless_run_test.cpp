// Boots the real game through the headless driver in a fresh game folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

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

// The driver under a controller: standard input from the file `in`, standard
// output into the file `out`; the exit code.
int RunControlled(const TempDir& dir, const std::string& in, const std::string& out,
                  const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int i = open(dir.File(in).c_str(), O_RDONLY);
        const int o = open(dir.File(out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (i < 0 || o < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0) _exit(127);
        _exit(RunDriver(dir.Path(), args));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessControl, EachTurnGivesTheStateAndTakesEventsForTheFramesToCome) {
    TempDir dir;
    // After frame 2: the top row's 1 pressed at frame 3; after frame 4 nothing;
    // after frame 6 the input ends and the run goes on alone to frame 10.
    dir.Write("in", "3 key down 1\n.\n.\n");
    ASSERT_EQ(RunControlled(dir, "in", "out", {"--control", "2", "--frames", "10"}), 0);
    const std::string out = dir.Read("out");
    std::vector<std::string> turns;
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        turns.push_back(out.substr(at, end - at));
    ASSERT_EQ(turns.size(), 3u) << out;
    EXPECT_TRUE(StartsWith(turns[0], "{\"frame\":2,")) << turns[0];
    EXPECT_TRUE(StartsWith(turns[2], "{\"frame\":6,")) << turns[2];
    EXPECT_NE(turns[0].find("\"key_down\":[]"), std::string::npos);
    EXPECT_NE(turns[1].find("\"key_down\":[2]"), std::string::npos) << "1 held since frame 3";

    // An event for a frame already run, or a line that is no event, stops the run.
    for (const char* bad : {"2 key down 1\n.\n", "3 jump\n.\n"}) {
        dir.Write("in", bad);
        EXPECT_EQ(RunControlled(dir, "in", "out", {"--control", "2", "--frames", "10"}), 1) << bad;
    }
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
