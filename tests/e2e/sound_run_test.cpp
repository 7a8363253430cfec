// The game's start-up with and without its "sound" folder, through the driver.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

namespace {

// The run is judged by what it leaves in the folder: its log, and the state written at frame 2.
// Both are searched as plain text, so the exact spacing and field order are part of what is
// tested.
TEST(SoundRun, StartUpLoadsEverySoundAndTheSlotKeeperRuns) {
    TempDir dir;
    sound_files::WriteSoundFolder(dir);
    dir.Write("db.log", "");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "2", "--state", "2:s.json"}), 0);

    const std::string log = dir.Read("db.log");
    const size_t loaded = log.find("Segment\t\t15\n");
    const size_t ok = log.find("InitAudioSegment OK\n");
    EXPECT_NE(loaded, std::string::npos) << log;
    EXPECT_LT(loaded, ok);
    // This also catches a missing OK line: find then gives npos, the largest size_t, which passes
    // the comparison above but can't be less than anything here.
    EXPECT_LT(ok, log.find("ALL-OK\n"));

    const std::string state = dir.Read("s.json");
    // The slot keeper follows the input task in the standing chain, owned by it.
    EXPECT_NE(state.find("{\"slot\":1,\"kind\":2,\"name\":\"Sys_InputPad\",\"parent\":0},"
                         "{\"slot\":2,\"kind\":106,\"name\":\" \",\"parent\":1}"),
              std::string::npos)
        << state;
    // By frame 2 no sound has been recorded as the last one, so its index is still -1; the title
    // run finds index 0 there at frame 60.
    EXPECT_NE(
        state.find("\"sound\":{\"slot\":[0,0,0,0,0,0,0,0],\"last\":{\"index\":-1,\"frame\":0}}"),
        std::string::npos)
        << state;
}

TEST(SoundRun, WithoutTheSoundFolderTheGameRunsSilent) {
    TempDir dir;
    dir.Write("db.log", "");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "3"}), 0);
    const std::string log = dir.Read("db.log");
    // One search string spans the three lines, so they must follow each other with nothing logged
    // between them.
    EXPECT_NE(log.find("Segment\t\t0\n\tFAIL\nInitAudioSegment NG\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ALL-OK\nGAME START...\n\n"), std::string::npos) << log;
}

} // namespace
