/*
 * Builds small archives as strings, writes them to a temporary folder as the data file, and checks
 * what the archive reader returns for them. A test first makes that folder the current one, then
 * calls MemInit and ArcInit in this order, and only then reads entries. ArcInit takes the
 * directory once, while an entry's bytes come from the file at the time of the read, so the moment
 * a file is written or removed decides the result. Unusable entries are expected to give a length
 * of 0, not an error.
 */
#include "engine/arc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/mem.h"
#include "tests/support/temp_dir.h"

namespace {

// Shared by the tests here; each hands it to MemInit again, and the count of used blocks checked
// below relies on that fresh start.
alignas(128) uint8_t arena[kMemBufferSize];

// Lowest byte first: Le32(5) is 05 00 00 00. The string has a fixed length, so its zero bytes are
// kept.
std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// An archive whose head says `count` and whose directory lists `data` in
// order, the bytes following right after the directory.
std::string Archive(int32_t count, const std::vector<std::string>& data) {
    // `count` is written as given and need not match the number of entries, which lets a case lie
    // in the head. The twelve bytes after it are filler.
    std::string dir = Le32(static_cast<uint32_t>(count)) + std::string(12, '\x7f');
    // Offsets count from the start of the file. With three entries the data begins at 16 + 8 * 3 =
    // 40, so "entry0" is at 40 and "entry1" at 46.
    uint32_t ofs = 16 + 8 * static_cast<uint32_t>(data.size());
    std::string body;
    for (const std::string& d : data) {
        dir += Le32(ofs) + Le32(static_cast<uint32_t>(d.size()));
        ofs += static_cast<uint32_t>(d.size());
        body += d;
    }
    return dir + body;
}

std::vector<std::string> Numbered(int n) {
    std::vector<std::string> v;
    for (int k = 0; k < n; ++k) v.push_back("entry" + std::to_string(k));
    return v;
}

// Count 5; entries 0 to 2 read the head's first four bytes; the file ends six
// bytes into entry 3, whose offset and the low half of whose size are there.
std::string DirectoryCutInsideEntry3() {
    std::string s = Le32(5) + std::string(12, '\0');
    for (int k = 0; k < 4; ++k) s += Le32(0) + Le32(4);
    // 46 bytes in all: the head, three full directory entries, then four bytes of offset and two
    // of size.
    return s.substr(0, 16 + 8 * 3 + 6);
}

// `file` is the whole data file, and the length of `expected` is also the length ArcRead must
// report; an empty string means that nothing is read.
struct ArcCase {
    const char* name;
    std::string file;
    int entry;
    uint32_t capacity;
    std::string expected;
};

// Names the case in failure messages.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcReadTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcReadTest, ReadsTheEntryOrNothing) {
    const ArcCase& c = GetParam();
    TempDir dir;
    ScopedChdir in(dir.Path());
    dir.Write("DATA.BIN", c.file);
    MemInit(arena);
    ArcInit();
    EXPECT_EQ(MemCountUsed(), 1) << "the directory's block is given back";

    constexpr char kUntouched = '\xaa';
    // The buffer is 16 bytes longer than the capacity passed on, so a write past the capacity
    // shows up as a changed filler byte.
    std::string buf(c.capacity + 16, kUntouched);
    const uint32_t got = ArcRead(buf.data(), c.capacity, c.entry);
    EXPECT_EQ(buf.substr(0, got), c.expected);
    EXPECT_EQ(buf.substr(got), std::string(buf.size() - got, kUntouched))
        << "nothing is written past the bytes reported";
}

// An entry too large for the buffer is refused whole: "entry1" fits 6 bytes, and with 5 nothing is
// read. An entry cut by the end of the file gives what is there: 16 + 8 + 4 bytes leave "0123" of
// ten.
INSTANTIATE_TEST_SUITE_P(
    Archive, ArcReadTest,
    ::testing::Values(
        ArcCase{"CountOf600ExposesEntry510", Archive(600, Numbered(512)), 510, 64, "entry510"},
        ArcCase{"CountOf600LeavesEntry511Empty", Archive(600, Numbered(512)), 511, 64, ""},
        ArcCase{"EntriesPastTheCountAreEmpty", Archive(2, Numbered(3)), 2, 64, ""},
        ArcCase{"NegativeCountGivesNoEntries", Archive(-1, Numbered(3)), 0, 64, ""},
        ArcCase{"EntryFillingTheBufferExactly", Archive(3, Numbered(3)), 1, 6, "entry1"},
        ArcCase{"EntryLargerThanTheBufferIsRefused", Archive(3, Numbered(3)), 1, 5, ""},
        ArcCase{"EntryNumberBelowZero", Archive(3, Numbered(3)), -1, 64, ""},
        ArcCase{"EntryNumberPast511", Archive(3, Numbered(3)), 512, 64, ""},
        ArcCase{"EntryWhollyInACutDirectory", DirectoryCutInsideEntry3(), 2, 64, Le32(5)},
        ArcCase{"EntryHalfInACutDirectoryIsEmpty", DirectoryCutInsideEntry3(), 3, 64, ""},
        ArcCase{"FileShorterThanTheCount", std::string("\x03\x00", 2), 0, 64, ""},
        ArcCase{"EntryRunningPastTheFileEndReadsWhatIsThere",
                Archive(1, {"0123456789"}).substr(0, 16 + 8 + 4), 0, 64, "0123"}),
    [](const ::testing::TestParamInfo<ArcCase>& p) { return std::string(p.param.name); });

TEST(Archive, WithoutTheFileEveryEntryIsEmpty) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    MemInit(arena);
    ArcInit();
    // Written only after ArcInit, so the good archive comes too late to be seen.
    dir.Write("DATA.BIN", Archive(3, Numbered(3)));
    char buf[64];
    EXPECT_EQ(ArcRead(buf, sizeof(buf), 0), 0u) << "the directory is read once, at start-up";
}

TEST(Archive, AFileGoneAfterStartUpReadsNothing) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    dir.Write("data.bin", Archive(3, Numbered(3)));
    MemInit(arena);
    ArcInit();
    char buf[64];
    ASSERT_EQ(ArcRead(buf, sizeof(buf), 2), 6u) << "the name is matched without regard to case";
    // The directory is already in memory, so the second read fails only because the entry's bytes
    // are fetched from the file.
    std::filesystem::remove(dir.Path() / "data.bin");
    EXPECT_EQ(ArcRead(buf, sizeof(buf), 2), 0u);
}

TEST(Archive, ReadsAnEntryInPiecesWithinItsBounds) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    dir.Write("DATA.BIN", Archive(3, {"a", "0123456789", "z"}));
    MemInit(arena);
    ArcInit();
    EXPECT_EQ(ArcSize(1), 10u);
    EXPECT_EQ(ArcSize(3), 0u) << "past the count";
    EXPECT_EQ(ArcSize(-1), 0u);
    EXPECT_EQ(ArcSize(kArcEntryCount), 0u);
    std::string piece(8, '.');
    EXPECT_EQ(ArcReadPart(piece.data(), 4, 1, 0), 4u);
    EXPECT_EQ(piece, "0123....");
    // Offset 7 of 10 leaves three bytes. They replace "012", and the 3 of the earlier read stays
    // behind them.
    EXPECT_EQ(ArcReadPart(piece.data(), 8, 1, 7), 3u) << "never past the entry's end";
    EXPECT_EQ(piece, "7893....");
    EXPECT_EQ(ArcReadPart(piece.data(), 8, 1, 10), 0u);
    // In 32 bits this offset plus 8 wraps round to 7, so a bounds check on the plain sum would let
    // it through.
    EXPECT_EQ(ArcReadPart(piece.data(), 8, 1, 0xffffffffu), 0u);
    EXPECT_EQ(ArcReadPart(piece.data(), 8, 7, 0), 0u);
}

} // namespace
