#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/generated_data.h"

namespace {

// What the game's message lookup does: the index at T = the first 16 bits, entry n
// modulo 4096, its low 15 bits an offset from T.
std::string Message(const std::string& table, int n) {
    const auto u16 = [&](size_t at) {
        return at + 2 <= table.size()
                   ? static_cast<uint8_t>(table[at]) | static_cast<uint8_t>(table[at + 1]) << 8
                   : 0;
    };
    const size_t t = u16(0);
    const size_t at = t + (u16(t + 2 * static_cast<size_t>(n & 0xfff)) & 0x7fff);
    std::string text;
    for (size_t i = at; i < table.size() && table[i] != 0; ++i) text += table[i];
    return text;
}

// Every number that a window puts up for the guide window.
std::vector<int> MessagesInUse() {
    std::vector<int> n = {25, 27, 28, 29, 38, 40, 41, 42, 46, 47, 48, 49, 50, 51,  52,  57,  58,
                          59, 64, 65, 66, 67, 68, 69, 72, 73, 74, 75, 76, 77, 208, 209, 210, 211};
    // 80 + the id of every skill that can fill a slot
    const int skills[] = {1,  2,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 17,  18, 19, 20, 21,
                          22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36,  37, 38, 39, 40,
                          41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,  54, 59, 61, 62,
                          63, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,  78, 79, 80, 81,
                          82, 83, 84, 90, 91, 92, 93, 94, 95, 96, 97, 98, 109, 115};
    for (int s : skills) n.push_back(80 + s);
    return n;
}

TEST(GuideMessages, EveryMessageInUseIsOneShortLineOfAscii) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    const std::string table = data.Entry(0);
    ASSERT_LE(table.size(), 16384u);
    for (int n : MessagesInUse()) {
        const std::string text = Message(table, n);
        EXPECT_FALSE(text.empty()) << "message " << n;
        // 18 glyphs at a 16-pixel advance stay inside the 320-pixel guide window
        EXPECT_LE(text.size(), 18u) << "message " << n << ": " << text;
        EXPECT_NE(static_cast<unsigned char>(text[0]), 0x1fu)
            << "message " << n; // that byte marks 16-bit text
        for (char ch : text) EXPECT_TRUE(ch >= 32 && ch <= 126) << "message " << n << ": " << text;
    }
}

TEST(GuideMessages, NumbersWithoutAMessageShowNothing) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    const std::string table = data.Entry(0);
    for (int n : {0, 1, 92, 93, 212, 4095}) EXPECT_EQ(Message(table, n), "") << "message " << n;
    EXPECT_EQ(Message(table, 4096 + 25), Message(table, 25));
}

// The guide window draws its text in font 0 from page 0: every character of every message
// needs a glyph in its 16 x 16 cell.
TEST(GuideMessages, EveryCharacterHasAGlyph) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    const std::string table = data.Entry(0);
    const Picture font = data.Page(0);
    ASSERT_EQ(font.width, 256);
    for (int n : MessagesInUse()) {
        for (char ch : Message(table, n)) {
            if (ch == ' ') continue;
            const int u = (ch % 16) * 16, v = (ch / 16) * 16;
            int ink = 0;
            for (int y = v; y < v + 16; ++y) {
                for (int x = u; x < u + 16; ++x) ink += font.At(x, y)[3] != 0 ? 1 : 0;
            }
            EXPECT_GT(ink, 0) << "no glyph for '" << ch << "'";
        }
    }
}

} // namespace
