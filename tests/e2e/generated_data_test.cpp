// The game starts up on the data the generator writes: every texture page is made
// and every sound loads, with the tunes' lengths as the generator composed them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/assetgen.h"
#include "tests/support/driver.h"
#include "tests/support/temp_dir.h"

namespace {

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST(GeneratedData, TheGameMakesEveryPageAndLoadsEverySound) {
    TempDir dir;
    ASSERT_EQ(RunAssetgen(dir.Path()), 0);
    dir.Write("db.log", "");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "2"}), 0);
    const std::string log = dir.Read("db.log");
    EXPECT_EQ(Count(log, "\t256 * 256 A8-R8-G8-B8 \n"), 32u) << log;
    EXPECT_EQ(Count(log, ":\n\tNG\n"), 0u) << log;
    EXPECT_NE(log.find("InitAudioSegment OK\n"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "[MIDI]\tSetParam\t0\n"), 4u);
    EXPECT_NE(log.find("ALL-OK\n"), std::string::npos);
}

} // namespace
