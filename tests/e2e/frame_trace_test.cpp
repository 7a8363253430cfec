// The driver's frame trace covers exactly the device calls of its frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FrameTrace, HoldsTheCallsOfItsFrameInOrder) {
    TempDir dir;
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "4", "--trace", "3:t.txt"}), 0);
    const std::string t = dir.Read("t.txt");
    // Searching backwards from 0 can match only at the start, and stopping on failure keeps the
    // size() - 9 below from wrapping.
    ASSERT_EQ(
        t.rfind("# veldrune device trace\n# frame 3\nPresent\nClear 0xff4054a0 1\nBeginScene\n", 0),
        0u)
        << t;
    EXPECT_EQ(t.substr(t.size() - 9), "EndScene\n");
    // The header lines take 24 + 10 characters, so the opening Present sits at 34 and is skipped.
    EXPECT_EQ(t.find("Present", 40), std::string::npos); // one frame only
}

TEST(FrameTrace, TwoTracesOfOneFrameOrAnUnwritableFileAreRefused) {
    TempDir dir;
    EXPECT_EQ(RunDriver(dir.Path(), {"--trace", "2:a.txt", "--trace", "2:b.txt"}), 2);
    // Nothing creates the folder "missing"; this exits with 1, unlike the duplicate request's 2.
    EXPECT_EQ(RunDriver(dir.Path(), {"--frames", "3", "--trace", "2:missing/t.txt"}), 1);
}

} // namespace
