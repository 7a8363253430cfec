/*
 * Checks MesGet against message tables built byte by byte. Table lays out the index and the texts,
 * and Archive wraps them into the DATA.BIN that each parameterised case writes to a temporary
 * directory. The case then runs MemInit, ArcInit and MesLoad in that order before it asks for one
 * text. A lookup that cannot be met is expected to give an empty string.
 */
#include "engine/mes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/arc.h"
#include "engine/mem.h"
#include "tests/support/temp_dir.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

// A message table of `size` zero bytes with its index at `index_at`; bytes 2
// and 3, which are never read, hold 0xffff.
class Table {
  public:
    Table(uint16_t index_at, size_t size) : index_at_(index_at), bytes_(size, '\0') {
        Put16(0, index_at);
        Put16(2, 0xffff);
    }
    // Message n's index entry: the offset of its text from the index start.
    Table& Entry(int n, uint16_t e) {
        // Put16 does not check its position, so the entry must fit in the table: in 24 bytes with
        // the index at 4, entry 9 fills bytes 22 and 23 and is the last possible.
        Put16(index_at_ + 2u * static_cast<uint32_t>(n), e);
        return *this;
    }
    // Text bytes at an offset from the index start, without a terminator.
    Table& Text(uint32_t ofs, const std::string& s) {
        bytes_.replace(index_at_ + ofs, s.size(), s);
        return *this;
    }
    // The archive holding the table as entry 0.
    std::string Archive() const {
        std::string s(16, '\0');
        s[0] = 1;
        // The table starts at byte 24, after the 16-byte header and one 8-byte record of offset
        // and size, both stored low byte first.
        const uint32_t ofs = 24, size = static_cast<uint32_t>(bytes_.size());
        for (uint32_t v : {ofs, size})
            for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
        return s + bytes_;
    }

  private:
    void Put16(size_t at, uint16_t v) {
        bytes_[at] = static_cast<char>(v & 0xff);
        bytes_[at + 1] = static_cast<char>(v >> 8);
    }
    uint16_t index_at_;
    std::string bytes_;
};

struct MesCase {
    const char* name;
    Table table;
    int n;
    std::string expected;
};

// Names the case in failure messages.
void PrintTo(const MesCase& c, std::ostream* os) { *os << c.name; }

class MesGetTest : public ::testing::TestWithParam<MesCase> {};

TEST_P(MesGetTest, FindsTheTextOrAnEmptyOne) {
    const MesCase& c = GetParam();
    TempDir dir;
    ScopedChdir in(dir.Path());
    dir.Write("DATA.BIN", c.table.Archive());
    MemInit(arena);
    ArcInit();
    MesLoad();
    EXPECT_EQ(std::string(MesGet(c.n)), c.expected);
}

// Index at 4, 4096 entries: texts start 8192 bytes past it.
constexpr uint32_t kTexts = 8192;
constexpr size_t kFull = 4 + kTexts + 64;

// Numbers 4121 and -1 reduce to their low 12 bits, 25 and 4095. In a 24-byte table entry 10 would
// take bytes 24 and 25, just outside; one more byte still leaves it incomplete. The text of the
// 16384-byte table fills its last three bytes, with no terminator in the table.
INSTANTIATE_TEST_SUITE_P(
    MessageTable, MesGetTest,
    ::testing::Values(
        MesCase{"NumberTakenModulo4096",
                Table(4, kFull).Entry(25, kTexts).Text(kTexts, "twenty-five"), 4096 + 25,
                "twenty-five"},
        MesCase{"NegativeNumberTakenModulo4096",
                Table(4, kFull).Entry(4095, kTexts + 8).Text(kTexts + 8, "last"), -1, "last"},
        MesCase{"Bit15OfTheIndexEntryIgnored",
                Table(4, kFull).Entry(7, 0x8000 | kTexts).Text(kTexts, "seven"), 7, "seven"},
        MesCase{"IndexStartFromTheFirstTwoBytesOnly",
                Table(8, 8 + kTexts + 64).Entry(3, kTexts + 1).Text(kTexts + 1, "three"), 3,
                "three"},
        MesCase{"IndexStartPastTheBuffer", Table(0x4010, 24), 0, ""},
        MesCase{"IndexEntryPastTheTable", Table(4, 4 + 2 * 10).Entry(9, 0), 10, ""},
        MesCase{"IndexEntryHalfInsideTheTable", Table(4, 4 + 2 * 10 + 1).Entry(9, 0), 10, ""},
        MesCase{"TextOffsetPastTheTable", Table(4, 4 + 2 * 10).Entry(5, 2 * 10), 5, ""},
        MesCase{"TextOffsetPastTheBuffer", Table(4, 4 + 2 * 10).Entry(5, 0x4010), 5, ""},
        MesCase{"TextRunningToTheTableEndStopsThere",
                Table(4, 4 + 2 * 10 + 3).Entry(2, 2 * 10).Text(2 * 10, "end"), 2, "end"},
        MesCase{"LargestTableLoads",
                Table(4, 16384).Entry(1, 16384 - 4 - 3).Text(16384 - 4 - 3, "xyz"), 1, "xyz"},
        MesCase{"TableLargerThanTheBufferLeavesEveryTextEmpty",
                Table(4, 16385).Entry(1, kTexts).Text(kTexts, "lost"), 1, ""}),
    [](const ::testing::TestParamInfo<MesCase>& p) { return std::string(p.param.name); });

// EXPECT_STREQ fails on a null pointer against "", so MesGet must return a real empty string here.
TEST(MessageTable, WithoutAnArchiveEveryTextIsEmpty) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    MemInit(arena);
    ArcInit();
    MesLoad();
    EXPECT_STREQ(MesGet(0), "");
    EXPECT_STREQ(MesGet(38), "");
}

} // namespace
