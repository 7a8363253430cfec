// The driver's map dump: written after the requested frame, refused when malformed.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HeadlessMap, WritesTheMapAfterTheRequestedFrame) {
    TempDir dir;
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "3", "--map", "2:m.txt", "--map", "9:late.txt"}),
              0);
    ASSERT_TRUE(dir.Exists("m.txt"));
    EXPECT_EQ(dir.Read("m.txt").rfind("# ", 0),
              0u);                        // the legend, or the note that no field exists yet
    EXPECT_FALSE(dir.Exists("late.txt")); // the run ended before frame 9
}

TEST(HeadlessMap, MalformedRequestsAreRefused) {
    TempDir dir;
    for (const char* arg : {"0:m.txt", "m.txt", "3:"})
        EXPECT_EQ(RunDriver(dir.Path(), {"--map", arg}), 2) << arg;
}

} // namespace
