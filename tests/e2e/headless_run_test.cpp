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
    EXPECT_EQ(RunDriver(dir.Path(), {"--frames"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--input", "bad.txt"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--input", "missing.txt"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--time", "25:00:00"}), 2);
}

} // namespace
