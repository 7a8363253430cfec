/*
 * Checks RplCopyFile against small archives built in memory. Archive lays out a header, an offset
 * and size table and the data, and UseArchive writes that as DATA.BIN and has ArcInit take it up.
 * The tests then compare the copied files with the entry bytes, for sizes around the block length,
 * for older copies already in place and for numbers outside the archive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/arc.h"
#include "engine/mem.h"
#include "replay/rpl_write.h"
#include "tests/replay/replay_fixture.h"

namespace {

using replay_test::ReplayFolder;

std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// An archive of `count` entries, entry k holding data[k] (empty when missing).
std::string Archive(int count, const std::vector<std::pair<int, std::string>>& data) {
    std::vector<std::string> body(static_cast<size_t>(count));
    for (const auto& [k, bytes] : data) body[static_cast<size_t>(k)] = bytes;
    // The count and 12 zero bytes make a 16-byte head, followed by 8 bytes per entry. Data starts
    // at 8192, which leaves room for 1022 entries.
    std::string head = Le32(static_cast<uint32_t>(count)) + std::string(12, '\0');
    uint32_t ofs = 8192;
    std::string tail;
    for (const std::string& b : body) {
        head += Le32(ofs) + Le32(static_cast<uint32_t>(b.size()));
        ofs += static_cast<uint32_t>(b.size());
        tail += b;
    }
    head.resize(8192, '\0');
    return head + tail;
}

std::string Pattern(size_t n) {
    std::string s(n, '\0');
    // i * 7 alone repeats after 256 bytes, so all 32768-byte blocks would be alike and a swapped
    // or repeated one would go unseen. The slow i / 251 term makes them differ.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

class CopyFile : public ReplayFolder {
  protected:
    void UseArchive(const std::string& bytes) {
        dir_.Write("DATA.BIN", bytes);
        ArcInit();
    }
};

TEST_F(CopyFile, CopiesAnEntryOfAnySizeWhole) {
    // 3 * 32768 is 98304, which leaves a last part of 1696 bytes. The other size, exactly one
    // block, has no such rest.
    const std::string big = Pattern(100'000); // three full blocks and a part
    const std::string exact = Pattern(32'768);
    UseArchive(Archive(224, {{45, big}, {48 + 5, exact}, {160 + 63, "i"}}));
    const int used = MemCountUsed();
    RplCopyFile(RPL_COPY_STYLE, 0);
    RplCopyFile(RPL_COPY_PORTRAIT, 5);
    RplCopyFile(RPL_COPY_SKL_ICON, 63);
    EXPECT_EQ(Raw("vd.css"), big);
    EXPECT_EQ(Raw("c05.png"), exact);
    EXPECT_EQ(Raw("skl3f.png"), "i");
    EXPECT_EQ(MemCountUsed(), used);
}

TEST_F(CopyFile, ReplacesAnOlderCopyButKeepsItWhenTheArchiveLacksTheEntry) {
    // Much longer than the three new bytes, so any old bytes left behind would show.
    Put("title.jpg", std::string(50'000, 'o'));
    Put("banner.gif", "old banner");
    // Entry 46, the banner, is in the table with size 0, and that counts as lacking.
    UseArchive(Archive(100, {{44, "new"}}));
    RplCopyFile(RPL_COPY_TITLE, 0);
    RplCopyFile(RPL_COPY_BANNER, 0);
    EXPECT_EQ(Raw("title.jpg"), "new") << "emptied before the new bytes";
    EXPECT_EQ(Raw("banner.gif"), "old banner");
    UseArchive("");
    RplCopyFile(RPL_COPY_TITLE, 0);
    EXPECT_EQ(Raw("title.jpg"), "new") << "a missing archive leaves the copy";
}

TEST_F(CopyFile, NamesEachCopyAfterWhatAndN) {
    std::vector<std::pair<int, std::string>> entries;
    for (int k = 40; k < 224; ++k) entries.emplace_back(k, "entry" + std::to_string(k));
    UseArchive(Archive(224, entries));
    struct Named {
        int32_t what, n;
        const char* file;
        int entry; // 0: nothing is written
    };
    // The entry is a base plus n: 48 + 0x67 = 151 for a portrait, 160 + 0x2a = 202 for an icon.
    // The title ignores its n of 9, and bar 6 reaches entry 46 under the name error.dat.
    const Named cases[] = {
        {RPL_COPY_BAR, 0, "bfill_r.png", 40},      {RPL_COPY_BAR, 1, "bfill_g.png", 41},
        {RPL_COPY_BAR, 2, "bfill_b.png", 42},      {RPL_COPY_BAR, 3, "bfill_y.png", 43},
        {RPL_COPY_TITLE, 9, "title.jpg", 44},      {RPL_COPY_STYLE, 0, "vd.css", 45},
        {RPL_COPY_BANNER, 0, "banner.gif", 46},    {RPL_COPY_HELP, 0, "help.html", 47},
        {RPL_COPY_PORTRAIT, 0x67, "c67.png", 151}, {RPL_COPY_SKL_ICON, 0x2a, "skl2a.png", 202},
        {RPL_COPY_BAR, 6, "error.dat", 46}};
    for (const Named& c : cases) {
        RplCopyFile(c.what, c.n);
        EXPECT_EQ(Raw(c.file), "entry" + std::to_string(c.entry)) << c.file;
    }
    const size_t files = std::distance(std::filesystem::directory_iterator(dir_.Path() / "replay"),
                                       std::filesystem::directory_iterator());
    RplCopyFile(7, 0);
    RplCopyFile(-1, 0);
    // 48 - 48 lands on entry 0, which is empty here, and 48 + 0x7fffffff does not fit in an
    // int32_t.
    RplCopyFile(RPL_COPY_PORTRAIT, -48);
    RplCopyFile(RPL_COPY_PORTRAIT, 0x7fffffff);
    RplCopyFile(RPL_COPY_SKL_ICON, 0x7fffffff);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path() / "replay"),
                            std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(files))
        << "unknown kinds and entries past the archive write nothing";
}

} // namespace
