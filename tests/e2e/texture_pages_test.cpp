// Start-up makes the texture pages from the archive and logs each one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/gfx_device.h"
#include "tests/support/temp_dir.h"

namespace {

// An archive whose entries 4..35 are given; the others are empty.
std::string Archive(const std::string (&pages)[32]) {
    // The directory takes the first 8192 bytes and the page data follows it. The entry count
    // stands at byte 0 and the entries start at byte 16, each an offset and a size of 4 bytes.
    // What isn't written stays zero, which leaves entries 0 to 3 empty.
    std::string dir(8192, '\0'), data;
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&dir[at], &v, 4); };
    put32(0, 36);
    for (int p = 0; p < 32; ++p) {
        // Page 0 is entry 4, so its offset goes to byte 16 + 8 * 4 = 48 and its size to byte 52.
        // Offsets count from the start of the archive, hence the 8192, and must be taken before
        // the page is appended to the data.
        put32(16 + 8 * static_cast<size_t>(p + 4), static_cast<uint32_t>(8192 + data.size()));
        put32(16 + 8 * static_cast<size_t>(p + 4) + 4, static_cast<uint32_t>(pages[p].size()));
        data += pages[p];
    }
    return dir + data;
}

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// Three of the 32 pages differ from the good one, each in its own way, and the driver must still
// end with 0.
TEST(TexturePages, EachPageIsLoggedAndADamagedOneStaysUnmade) {
    std::string pages[32];
    const std::string page = PngBytes(256, 256, WhereTexel);
    for (std::string& p : pages) p = page;
    pages[3] = "not an image at all";
    pages[5] = PngBytes(300, 200, WhereTexel);  // fitted into the page
    pages[7] = page.substr(0, page.size() / 2); // cut short
    TempDir dir;
    dir.Write("db.log", "");
    dir.Write("DATA.BIN", Archive(pages));
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "2"}), 0);
    const std::string log = dir.Read("db.log");
    EXPECT_NE(log.find("CreateDevice()\t\t\t0\n"), std::string::npos) << log;
    EXPECT_NE(log.find(">>>InitGraphics OK\n"), std::string::npos);
    // The rule and the heading are matched together, once for each page, so pages that come out as
    // NG must have a heading too.
    EXPECT_EQ(Count(log, "------------------------------------------------\nTEXTURE\t"), 32u);
    EXPECT_NE(
        log.find(
            "TEXTURE\t0:\n\t256 * 256 A8-R8-G8-B8 \n\tSURFACE\t\t0\t1\t0x00040000\t0x03fc0000\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("TEXTURE\t3:\n\tNG\n"), std::string::npos);
    // The source is 300 by 200, yet the size logged is that of the page.
    EXPECT_NE(log.find("TEXTURE\t5:\n\t256 * 256 A8-R8-G8-B8 \n"), std::string::npos);
    EXPECT_NE(log.find("TEXTURE\t7:\n\tNG\n"), std::string::npos);
}

TEST(TexturePages, WithoutAnArchiveEveryPageIsUnmadeAndTheGameStillRuns) {
    TempDir dir;
    dir.Write("db.log", "");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "3", "--shot", "3:s.png"}), 0);
    const std::string log = dir.Read("db.log");
    // The shot at frame 3 shows that the loop got that far with all 32 pages unmade.
    EXPECT_EQ(Count(log, "\tNG\n"), 32u);
    EXPECT_TRUE(dir.Exists("s.png"));
}

} // namespace
