// The driver's input script, as fuzzing and hand-made scripts try it: what a
// line means, and every line that must be refused with its line named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tools/headless/script.h"

namespace {

// One script that must parse, with the events it must yield in the order the parser returns them,
// which need not be the order of the lines.
struct ReadCase {
    const char* name;
    const char* text;
    std::vector<ScriptEvent> events;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Compares field by field, so a failed match can print the four values that were read.
bool Same(const ScriptEvent& a, const ScriptEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.a == b.a && a.b == b.b;
}

class ScriptReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ScriptReads, AsItSays) {
    std::vector<ScriptEvent> got;
    std::string error;
    ASSERT_TRUE(ScriptParse(GetParam().text, &got, &error)) << error;
    // Has to be an ASSERT: the loop below indexes both vectors with one counter, so unequal sizes
    // would read past the shorter one.
    ASSERT_EQ(got.size(), GetParam().events.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(Same(got[i], GetParam().events[i]))
            << i << ": " << got[i].frame << " " << got[i].kind << " " << got[i].a << " "
            << got[i].b;
}

// For keys and buttons the last number is 1 for down and 0 for up. A click expands to three
// events: the point and the press on its own frame, the release one frame later, so a click on
// 2147483646 releases on 2147483647. The lowest int is spelled -2147483647 - 1 because 2147483648
// does not fit an int literal. In the last case the line for frame 5 stands first, yet its event
// comes out after that of frame 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptReads,
    ::testing::Values(
        // Digit names are the keys of the top row, never bare codes.
        ReadCase{"DigitNamesAreKeys",
                 "3 key down 1\n3 key up 0",
                 {{3, SCRIPT_KEY, 0x02, 1}, {3, SCRIPT_KEY, 0x0B, 0}}},
        ReadCase{"CodesInHex",
                 "2 key down 0x2B\n2 key down 0x01",
                 {{2, SCRIPT_KEY, 0x2B, 1}, {2, SCRIPT_KEY, KEY_ESCAPE, 1}}},
        ReadCase{"NamesInAnyCase", "1 key down backslash", {{1, SCRIPT_KEY, 0x2B, 1}}},
        ReadCase{"FramesFromZero", "0 move 1 2", {{0, SCRIPT_MOVE, 1, 2}}},
        // The last frame whose click still has a frame for its release.
        ReadCase{"ClickOnTheLastFrame",
                 "2147483646 click 5 6",
                 {{2147483646, SCRIPT_POINT, 5, 6},
                  {2147483646, SCRIPT_BUTTON, 0, 1},
                  {2147483647, SCRIPT_BUTTON, 0, 0}}},
        ReadCase{
            "MovementToTheEndsOfTheRange",
            "1 move 2147483647 -2147483648\n1 point -2147483648 0",
            {{1, SCRIPT_MOVE, 2147483647, -2147483647 - 1}, {1, SCRIPT_POINT, -2147483647 - 1, 0}}},
        ReadCase{"FrameOrderWithCommentsAndBlankLines",
                 "# a script\n\n5 button right up # released\n4 button left down\n",
                 {{4, SCRIPT_BUTTON, 0, 1}, {5, SCRIPT_BUTTON, 1, 0}}}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return p.param.name; });

// A script that must be refused. The line number is kept as text, ready to be joined into the
// expected start of the message.
struct RefusedCase {
    const char* name;
    const char* text;
    const char* line; // the line the message must name
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ScriptRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ScriptRefuses, NamingTheLine) {
    std::vector<ScriptEvent> got;
    std::string error;
    EXPECT_FALSE(ScriptParse(GetParam().text, &got, &error));
    EXPECT_EQ(error.rfind(std::string("input line ") + GetParam().line + ": ", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRefuses,
    ::testing::Values(
        // A click's release would fall past the last frame there is.
        RefusedCase{"ClickOnTheLastInt", "1 move 0 0\n2147483647 click 1 1", "2"},
        RefusedCase{"FrameBeyondTheIntRange", "4294967297 key down 0x2B", "1"},
        RefusedCase{"FrameFarBeyond", "99999999999999999999999 move 1 1", "1"},
        RefusedCase{"NegativeFrame", "-1 move 1 1", "1"},
        RefusedCase{"MovementBeyondTheIntRange", "1 move 2147483648 0", "1"},
        RefusedCase{"PointBeyondTheIntRange", "\n1 point -2147483649 0", "2"},
        RefusedCase{"DecimalKeyCode", "1 key down 43", "1"},
        RefusedCase{"KeyCodeBeyondAByte", "1 key down 0x100", "1"},
        RefusedCase{"UnknownKeyName", "1 key down ENTERR", "1"},
        RefusedCase{"BareHexPrefix", "1 key down 0x", "1"},
        RefusedCase{"UnknownEvent", "3 jump", "1"}, RefusedCase{"FrameAlone", "3", "1"},
        RefusedCase{"TrailingWords", "1 button left down now", "1"}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return p.param.name; });

// The highest frame taken is 2147483646, one below the largest int. 4294967303 is 2^32 + 7, which
// would turn into 7 if it were cut to 32 bits.
TEST(ScriptFrame, TakesDecimalAndHexWithinRangeOnly) {
    int frame = -1;
    EXPECT_TRUE(ScriptParseFrame("0x10", &frame));
    EXPECT_EQ(frame, 16);
    EXPECT_TRUE(ScriptParseFrame("2147483646", &frame));
    for (const char* bad : {"2147483647", "-5", "", "7x", " 7", "4294967303"})
        EXPECT_FALSE(ScriptParseFrame(bad, &frame)) << bad;
}

} // namespace
