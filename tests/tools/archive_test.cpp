/*
 * Runs the asset generator into temporary folders and checks the archive it writes. The directory
 * must lie within the first 8192 bytes, and its entries must stay inside the file and fit the
 * limits listed per reader. Two runs must give identical bytes, and an output folder that cannot
 * be made must give exit code 1. Tests that read the output first assert exit code 0, since a
 * failed run leaves nothing worth checking.
 */
#include <gtest/gtest.h>

#include "tests/tools/generated_data.h"

namespace {

constexpr int kDirectoryEnd = 8192;

TEST(GeneratedArchive, HasADirectoryOfEveryEntryTheGameReadsInItsFirst8192Bytes) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    const int32_t count = data.EntryCount();
    EXPECT_GE(count, 224); // the skill icons reach entry 223
    EXPECT_LE(count, 511);
    // The head takes 16 bytes and each entry 8: 224 entries end at byte 1808, 511 at byte 4104.
    EXPECT_LE(16 + 8 * count, kDirectoryEnd);
    for (int k = 0; k < count; ++k) {
        EXPECT_LE(static_cast<size_t>(data.EntryOffset(k)) + data.EntrySize(k),
                  data.Archive().size())
            << "entry " << k;
        // An empty entry has no bytes to place, so its offset may point into the directory.
        if (data.EntrySize(k) != 0) {
            EXPECT_GE(data.EntryOffset(k), static_cast<uint32_t>(16 + 8 * count)) << "entry " << k;
        }
    }
}

struct ReaderLimit {
    const char* name;
    int first, last;
    uint32_t limit;
};

void PrintTo(const ReaderLimit& r, std::ostream* os) { *os << r.name; }

class EntriesOfOneReader : public testing::TestWithParam<ReaderLimit> {};

// Each reader has a buffer of its own; an entry larger than it would be cut short or
// overrun it. Every entry that a reader asks for must be present.
TEST_P(EntriesOfOneReader, ArePresentAndFitTheReadersBuffer) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    const ReaderLimit& r = GetParam();
    for (int k = r.first; k <= r.last; ++k) {
        // EntrySize also gives 0 for a directory slot beyond the archive's end, so this catches a
        // truncated file too.
        EXPECT_GT(data.EntrySize(k), 0u) << "entry " << k;
        EXPECT_LE(data.EntrySize(k), r.limit) << "entry " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, EntriesOfOneReader,
                         testing::Values(ReaderLimit{"MessageTable", 0, 0, 16384},
                                         ReaderLimit{"TexturePages", 4, 35, 524288},
                                         ReaderLimit{"ReplaySupportFiles", 40, 47, 32768},
                                         ReaderLimit{"PlayerAndSummonPortraits", 48, 85, 32768},
                                         ReaderLimit{"EnemyPortraits", 112, 151, 32768},
                                         ReaderLimit{"SkillIcons", 160, 223, 32768}),
                         [](const testing::TestParamInfo<ReaderLimit>& i) { return i.param.name; });

TEST(GeneratedArchive, IsTheSameBytesOnASecondRun) {
    GeneratedData first, second;
    ASSERT_EQ(first.ExitCode(), 0);
    ASSERT_EQ(second.ExitCode(), 0);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both archives.
    EXPECT_TRUE(first.Archive() == second.Archive());
    for (const auto& entry : std::filesystem::directory_iterator(first.Dir().Path() / "sound")) {
        const std::string name = "sound/" + entry.path().filename().string();
        EXPECT_TRUE(first.Dir().Read(name) == second.Dir().Read(name)) << name;
    }
}

TEST(GeneratedArchive, AFolderThatCannotBeMadeIsAFailure) {
    TempDir dir;
    // A plain file already holds the name, so no folder can be created there, whatever the user's
    // permissions.
    dir.Write("blocked", "a file where the folder should be");
    EXPECT_EQ(RunAssetgen(dir.Path() / "blocked"), 1);
}

} // namespace
