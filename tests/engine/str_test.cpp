/*
 * Checks the string helpers against small tables and fixed buffers: number texts, comparison,
 * copying, joining and length, for bytes and for 16-bit units. Buffers are filled with a marker
 * beforehand, so the tests see both what was written and where the writing stopped.
 */
#include "engine/str.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TextCase {
    const char* name;
    // The formatters share this signature, so one loop can run them all.
    void (*format)(char*, int32_t);
    int32_t v;
    const char* expected;
};

// Values are narrowed before they are formatted: 300 is 0x12c, its low byte 0x2c is 44, and
// StrDec3 pads that to " 44". 0xffff read as a signed 16-bit number is -1, hence "-    1".
const TextCase kTextCases[] = {
    {"StrHex1 keeps the low nibble", StrHex1, 0x1f, "F"},
    {"StrHex2 keeps the low byte", StrHex2, 0x1ab, "AB"},
    {"StrHex4 of -1", StrHex4, -1, "FFFF"},
    {"StrHex4 keeps leading zeros", StrHex4, 0x2a, "002A"},
    {"StrHex8", StrHex8, 0x0badf00d, "0BADF00D"},
    {"StrHex8 of -2", StrHex8, -2, "FFFFFFFE"},
    {"StrDec3 of 0", StrDec3, 0, "  0"},
    {"StrDec3 takes the low byte", StrDec3, 300, " 44"},
    {"StrDec3 keeps inner zeros", StrDec3, 100, "100"},
    {"StrDec3 of 10", StrDec3, 10, " 10"},
    {"StrDec5 of 7", StrDec5, 7, "    7"},
    {"StrDec5 of -1", StrDec5, -1, "65535"},
    {"StrDec5 keeps inner zeros", StrDec5, 10203, "10203"},
    {"StrDec3Abs drops the sign and the thousands", StrDec3Abs, -1234, "234"},
    {"StrDec3Abs of 5", StrDec3Abs, 5, "  5"},
    {"StrDec3Abs reads 16 bits", StrDec3Abs, 0x10005, "  5"},
    {"StrDec3Abs of 1000", StrDec3Abs, 1000, "  0"},
    {"StrSDec5 of -12", StrSDec5, -12, "-   12"},
    {"StrSDec5 of 12", StrSDec5, 12, "+   12"},
    {"StrSDec5 of 0", StrSDec5, 0, "+    0"},
    {"StrSDec5 reads 16 bits", StrSDec5, 0xffff, "-    1"},
    {"StrSHex4 of -1", StrSHex4, -1, "-0001"},
    {"StrSHex4 of 0x1234", StrSHex4, 0x1234, "+1234"},
    {"StrSHex4 of the lowest 16-bit value", StrSHex4, -32768, "-8000"},
};

TEST(StrTest, NumberTextsHaveFixedWidthAndATerminator) {
    for (const TextCase& c : kTextCases) {
        char buf[16];
        std::memset(buf, 'x', sizeof buf);
        c.format(buf, c.v);
        // The expected text sets the width, padding included; the terminator must follow it
        // directly and the marker after that must survive.
        const size_t width = std::strlen(c.expected);
        EXPECT_EQ(std::string(buf, width), c.expected) << c.name;
        EXPECT_EQ(buf[width], '\0') << c.name;
        EXPECT_EQ(buf[width + 1], 'x') << c.name << ": wrote past its terminator";
    }
}

TEST(StrTest, EqualComparesUpTo257Characters) {
    struct Case {
        const char* name;
        std::string a, b;
        int32_t expected;
    };
    // Indices 0 to 256 are compared. A "b" at index 256 is noticed; at index 257 it is not, and
    // the strings count as equal although their lengths are 300 and 258.
    const std::string long_a(300, 'a');
    const Case cases[] = {
        {"equal", "abc", "abc", 1},
        {"differ in the last letter", "abc", "abd", 0},
        {"a is a prefix of b", "ab", "abc", 0},
        {"b is a prefix of a", "abc", "ab", 0},
        {"both empty", "", "", 1},
        {"differ at index 256", long_a, long_a.substr(0, 256) + "b", 0},
        {"differ only past index 256", long_a, long_a.substr(0, 257) + "b", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(StrEqual(c.a.c_str(), c.b.c_str()), c.expected) << c.name;
}

TEST(StrTest, EqualNAlsoComparesTheCharacterAtIndexN) {
    struct Case {
        const char* a;
        const char* b;
        int32_t n, expected;
    };
    // n is the last index compared, not a count: "abc" and "abd" differ for n = 2, while "abx" and
    // "aby" are equal for n = 1. A shared end stops the comparison early, as with "ab" and n = 5.
    const Case cases[] = {
        {"abc", "abd", 2, 0}, {"abc", "abc", 2, 1}, {"abx", "aby", 1, 1}, {"abc", "abd", 5, 0},
        {"ab", "ab", 5, 1},   {"xa", "xb", 0, 1},   {"ab", "xb", -1, 0},  {"ab", "abc", 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrEqualN(c.a, c.b, c.n), c.expected) << c.a << " " << c.b << " " << c.n;
}

TEST(StrTest, CopyCatAndLength) {
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    StrCopy(buf, "ab");
    EXPECT_STREQ(buf, "ab");
    StrCat(buf, "cde");
    EXPECT_STREQ(buf, "abcde");
    // The joined text ends with its terminator at index 5, so index 6 must be untouched.
    EXPECT_EQ(buf[6], 'x');
    EXPECT_EQ(StrLen(buf), 5);
    EXPECT_EQ(StrLen(""), 0);
}

TEST(StrTest, WideStringsOf16BitUnits) {
    // 0xffff is an ordinary unit here; only 0 ends the string.
    const uint16_t src[] = {0x3042, 0x0041, 0xffff, 0};
    uint16_t dst[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(WStrLen(src), 3);
    // Copies the three units and leaves dst[3] at 9, whereas WStrCopy below also writes the 0
    // there.
    WStrCopyNoTerm(dst, src);
    EXPECT_EQ(std::basic_string<uint16_t>(dst, 6),
              (std::basic_string<uint16_t>{0x3042, 0x41, 0xffff, 9, 9, 9}));
    WStrCopy(dst, src);
    EXPECT_EQ(std::basic_string<uint16_t>(dst, 6),
              (std::basic_string<uint16_t>{0x3042, 0x41, 0xffff, 0, 9, 9}));
}

} // namespace
