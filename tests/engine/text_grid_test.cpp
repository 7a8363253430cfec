// The text grid: where strings and numbers land, the bounds of every write,
// the snapshot, the quads it builds and what the device draws of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "engine/graphics.h"
#include "engine/ot.h"
#include "engine/str.h"
#include "engine/text_grid.h"
#include "engine/texture.h"
#include "tests/support/gfx_device.h"
#include "tests/support/gfx_trace.h"

namespace {

// Does no bounds check, so the column and row must lie inside the grid.
uint16_t Cell(int column, int row) { return g_text_grid[column + row * kTextGridCols]; }

// The n cells from (column, row) on as characters.
std::string Cells(int column, int row, int n) {
    // Keeps the low byte of each cell and does not stop at an empty one, which comes back as a
    // '\0' in the string. A run past column 39 continues in the next row.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(g_text_grid[column + row * kTextGridCols + i]);
    return s;
}

// Together with a check of the expected text, this count proves that nothing else was written. It
// relies on the grid having been cleared first, and a printed space counts as a filled cell.
int NonEmptyCells() {
    int n = 0;
    for (uint16_t c : g_text_grid) n += c != 0 ? 1 : 0;
    return n;
}

class TextGrid : public ::testing::Test {
  protected:
    // The grid is global, so text from an earlier test would spoil the cell counts.
    void SetUp() override { TextGridClear(); }
};

// Column and row are replaced separately: column 45 becomes 10 while row 3 stays, and row 30
// becomes 10 while column 2 stays. The total of 4 cells is AB, C and D.
TEST_F(TextGrid, PrintMovesColumnsAndRowsPastTheGridToTen) {
    TextGridPrint(45, 3, "AB");
    EXPECT_EQ(Cells(10, 3, 2), "AB");
    TextGridPrint(2, 30, "C");
    EXPECT_EQ(Cells(2, 10, 1), "C");
    TextGridPrint(39, 29, "D");
    EXPECT_EQ(Cells(39, 29, 1), "D") << "the last cell";
    EXPECT_EQ(NonEmptyCells(), 4);
}

// Column 38 of row 5 is index 38 + 5 * 40 = 238, so the third character falls on 240, the first
// cell of row 6.
TEST_F(TextGrid, AStringRunsOnFromTheEndOfARowIntoTheNext) {
    TextGridPutStr(38, 5, "ABCD");
    EXPECT_EQ(Cells(38, 5, 2), "AB");
    EXPECT_EQ(Cells(0, 6, 2), "CD");
    EXPECT_EQ(NonEmptyCells(), 4);
}

// Plain char may be signed; widening it directly would store 0xffff and 0xff80 here and set bits
// above the glyph number.
TEST_F(TextGrid, BytesAreStoredZeroExtended) {
    TextGridPutStr(0, 0, "\xff\x80");
    EXPECT_EQ(Cell(0, 0), 0x00ff);
    EXPECT_EQ(Cell(1, 0), 0x0080);
}

// Writes that would leave the grid write nothing there, and nothing else.
struct OutsideCase {
    const char* name;
    std::function<void()> write;
    // Cells filled by the part of the write that still fits, not the length of the text.
    int cells_written;
};

class TextGridOutside : public TextGrid, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(TextGridOutside, WritesStopAtTheLastCellAndIgnoreNegativePlaces) {
    // A guard on each side of the array would show a write past it; the
    // sanitizer build catches one outright.
    GetParam().write();
    EXPECT_EQ(NonEmptyCells(), GetParam().cells_written);
}

// From column 38 of the last row only A and B fit. Column -1 of row 3 would be index 119, a real
// cell of row 2, so negative places have to be refused by coordinate and not by index. The largest
// int as a row would overflow when multiplied by 40, so it must be refused before the index is
// worked out. Print moves rows that are too large to 10 but drops negative ones.
INSTANTIATE_TEST_SUITE_P(
    Writes, TextGridOutside,
    ::testing::Values(
        OutsideCase{"StringPastTheLastCell", [] { TextGridPutStr(38, 29, "ABCDEF"); }, 2},
        OutsideCase{"CellBelowTheLastRow", [] { TextGridPutCell(0, 30, 'A'); }, 0},
        OutsideCase{"CellLeftOfTheGrid", [] { TextGridPutCell(-1, 3, 'A'); }, 0},
        OutsideCase{"CellAboveTheGrid", [] { TextGridPutCell(3, -1, 'A'); }, 0},
        OutsideCase{"StringLeftOfTheGrid", [] { TextGridPutStr(-1, 3, "AB"); }, 0},
        OutsideCase{"PrintAboveTheGrid", [] { TextGridPrint(0, -2, "AB"); }, 0},
        OutsideCase{"HugeRow", [] { TextGridPutStr(0, std::numeric_limits<int>::max(), "A"); }, 0},
        OutsideCase{"PrinterNearTheEnd", [] { TextGridPutStr(36, 29, "12345678"); }, 4}),
    [](const auto& p) { return std::string(p.param.name); });

// Unlike Print, PutCell does not move the column to 10: index 40 + 0 * 40 is simply the first cell
// of row 1.
TEST_F(TextGrid, AColumnPastTheRowRunsOnIntoTheNextRow) {
    TextGridPutCell(40, 0, 'A');
    EXPECT_EQ(Cell(0, 1), 'A');
}

struct PrinterCase {
    const char* name;
    std::function<void(int, int)> print; // at (column, row)
    const char* text;
};

class TextGridPrinter : public TextGrid, public ::testing::WithParamInterface<PrinterCase> {};

// Column 3 leaves room for the longest text, nine characters with its sign, so no case here
// depends on the move to column 10 or on running into the next row.
TEST_P(TextGridPrinter, PrintsItsTextAtTheColumnAndNothingElse) {
    GetParam().print(3, 7);
    const std::string want = GetParam().text;
    EXPECT_EQ(Cells(3, 7, static_cast<int>(want.size())), want);
    EXPECT_EQ(NonEmptyCells(), static_cast<int>(want.size()));
}

// Each printer first cuts its argument to its own width. 256 has low byte 0, and -1 in 16 unsigned
// bits is 65535. As a signed byte 0x180 is -128, printed as -80 in hex, and 200 is 200 - 256 =
// -56. The sign takes the first place and the digits are padded behind it, hence the gap in "-
// 56". The magnitude of the most negative 32-bit value, 0x80000000, does not fit a signed int.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TextGridPrinter,
    ::testing::Values(
        PrinterCase{"Hex1", [](int c, int r) { TextGridPrintHex1(c, r, 0x1234abcd); }, "D"},
        PrinterCase{"Hex2", [](int c, int r) { TextGridPrintHex2(c, r, 0x1234abcd); }, "CD"},
        PrinterCase{"Hex4", [](int c, int r) { TextGridPrintHex4(c, r, 0x1234abcd); }, "ABCD"},
        PrinterCase{"Hex8", [](int c, int r) { TextGridPrintHex8(c, r, 0x1234abcd); }, "1234ABCD"},
        PrinterCase{"Dec3OfZero", [](int c, int r) { TextGridPrintDec3(c, r, 0); }, "  0"},
        PrinterCase{"Dec3Of105", [](int c, int r) { TextGridPrintDec3(c, r, 105); }, "105"},
        PrinterCase{"Dec3TakesTheLowByte", [](int c, int r) { TextGridPrintDec3(c, r, 256); },
                    "  0"},
        PrinterCase{"Dec5Of42", [](int c, int r) { TextGridPrintDec5(c, r, 42); }, "   42"},
        PrinterCase{"Dec5Of65535", [](int c, int r) { TextGridPrintDec5(c, r, 65535); }, "65535"},
        PrinterCase{"Dec5OfMinusOne", [](int c, int r) { TextGridPrintDec5(c, r, -1); }, "65535"},
        PrinterCase{"SHex2OfMinusOne", [](int c, int r) { TextGridPrintSHex2(c, r, -1); }, "-01"},
        PrinterCase{"SHex2OfZero", [](int c, int r) { TextGridPrintSHex2(c, r, 0); }, "+00"},
        PrinterCase{"SHex2ReadsASignedByte", [](int c, int r) { TextGridPrintSHex2(c, r, 0x180); },
                    "-80"},
        PrinterCase{"SHex4", [](int c, int r) { TextGridPrintSHex4(c, r, 0x1fffe); }, "-0002"},
        PrinterCase{
            "SHex8OfTheMostNegative",
            [](int c, int r) { TextGridPrintSHex8(c, r, std::numeric_limits<int32_t>::min()); },
            "-80000000"},
        PrinterCase{"SHex8", [](int c, int r) { TextGridPrintSHex8(c, r, 0x7f); }, "+0000007F"},
        PrinterCase{"SDec3OfTheMostNegative", [](int c, int r) { TextGridPrintSDec3(c, r, -128); },
                    "-128"},
        PrinterCase{"SDec3ReadsASignedByte", [](int c, int r) { TextGridPrintSDec3(c, r, 200); },
                    "- 56"},
        PrinterCase{"SDec5OfTheMostNegative",
                    [](int c, int r) { TextGridPrintSDec5(c, r, -32768); }, "-32768"},
        PrinterCase{"SDec5", [](int c, int r) { TextGridPrintSDec5(c, r, 7); }, "+    7"},
        PrinterCase{"Float", [](int c, int r) { TextGridPrintFloat(c, r, -2.5f); }, "-2.50000"}),
    [](const auto& p) { return std::string(p.param.name); });

// The sign goes to column 39 and the digits to column 40 as a print of their own, which moves them
// to column 10 of the same row.
TEST_F(TextGrid, ASignedPrinterAtTheLastColumnPutsItsDigitsAtColumnTen) {
    TextGridPrintSHex2(39, 2, -1);
    EXPECT_EQ(Cells(39, 2, 1), "-");
    EXPECT_EQ(Cells(10, 2, 2), "01");
}

struct FloatCase {
    float x;
    const char* text;
};

class StrFromFloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(StrFromFloatText, WritesAtMostEightCharactersAndReturnsItsValue) {
    // The four spare bytes are filled with a marker, so a write past the terminator shows up
    // instead of going unnoticed.
    char buf[kStrFloatBytes + 4];
    std::memset(buf, 'x', sizeof(buf));
    EXPECT_EQ(StrFromFloat(buf, GetParam().x), GetParam().x);
    EXPECT_STREQ(buf, GetParam().text);
    EXPECT_EQ(buf[kStrFloatBytes], 'x') << "nothing past the ninth byte";
}

// Sign, digits and point share eight places, so -2.5 gets one decimal fewer than 1.0. Seven digits
// and the point just fit. 10000000 has eight digits and leaves no place for the point, so stars
// take over, with a minus sign kept in front of them for a negative value.
INSTANTIATE_TEST_SUITE_P(
    Values, StrFromFloatText,
    ::testing::Values(FloatCase{1.0f, "1.000000"}, FloatCase{0.0f, "0.000000"},
                      FloatCase{-2.5f, "-2.50000"}, FloatCase{123.456f, "123.4560"},
                      FloatCase{1234567.0f, "1234567."},
                      // Single-precision steps of 0.1 cut an exact binary fraction short.
                      FloatCase{0.03125f, "0.031249"}, FloatCase{9999999.0f, "9999999."},
                      FloatCase{10000000.0f, "********"}, FloatCase{-3.0e9f, "-*******"},
                      FloatCase{std::numeric_limits<float>::infinity(), "********"}));

// Kept out of the table above because that test compares the returned value with the input, and a
// NaN is never equal to itself.
TEST(StrFromFloat, NoNumberFillsThePlacesWithStars) {
    char buf[kStrFloatBytes];
    StrFromFloat(buf, std::numeric_limits<float>::quiet_NaN());
    EXPECT_STREQ(buf, "********");
}

// Over a sweep of magnitudes every text is a number of 8 characters that
// reads back as the value, cut after its last place.
TEST(StrFromFloat, EveryTextReadsBackAsItsValue) {
    // A fixed seed makes every run test the same 20000 values; the unsigned multiplication wraps
    // by definition.
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The exponent runs from -3 to 1399 / 200 - 3 = 3.995, so magnitudes go from 0.001 to just
        // under 10000 and never reach the range that prints stars.
        const float mag = std::pow(10.0f, static_cast<float>(seed % 1400) / 200.0f - 3.0f);
        const float x = (seed >> 31) != 0 ? -mag : mag;
        char buf[kStrFloatBytes];
        StrFromFloat(buf, x);
        ASSERT_EQ(std::strlen(buf), 8u) << x;
        // Having eight characters is not enough, since a text of stars has eight as well.
        ASSERT_EQ(std::strspn(buf, "-.0123456789"), 8u) << buf;
        const char* point = std::strchr(buf, '.');
        ASSERT_NE(point, nullptr) << buf;
        // The worth of the last decimal printed: "123.4560" has four of them, which gives 0.0001.
        const double place = std::pow(10.0, -static_cast<double>(std::strlen(point + 1)));
        const double back = std::strtod(buf, nullptr);
        // The text is cut, not rounded, so it may be off by a whole last place. The relative part
        // allows for single-precision error in large values.
        EXPECT_NEAR(back, static_cast<double>(x), place + std::fabs(x) * 1e-6) << buf;
    }
}

TEST_F(TextGrid, RestoringASnapshotUndoesEverythingWrittenSince) {
    TextGridPrint(0, 0, "before");
    // A value with a bit above the low byte, to show that the snapshot keeps whole cells and not
    // just characters.
    TextGridPutCell(39, 29, 0x0841);
    TextGridSnapshot saved;
    TextGridSave(&saved);
    TextGridPrint(0, 0, "afterwards");
    TextGridPrintHex8(5, 20, -1);
    TextGridRestore(&saved);
    EXPECT_EQ(std::memcmp(g_text_grid, saved.cell, sizeof(g_text_grid)), 0);
    // The longer text had put a letter in the seventh cell, so that cell must be empty again;
    // comparing it needs the explicit '\0'.
    EXPECT_EQ(Cells(0, 0, 7), std::string("before") + '\0');
    EXPECT_EQ(Cell(39, 29), 0x0841);
}

// Reads the vertex buffer as the text grid's own vertex type. A quad takes six vertices, so quad k
// starts at index 6 * k. Valid only after a build.
const VtxT* Built() { return reinterpret_cast<const VtxT*>(g_vtx_buf); }

TEST_F(TextGrid, TheLastCellBuildsOneQuadOfItsGlyph) {
    TextGridPutCell(39, 29, 65);
    ASSERT_EQ(TextGridBuild(), 1);
    // Cells are 16 pixels square: 39 * 16 = 624 and 29 * 16 = 464, so the last cell ends exactly
    // at 640 by 480.
    const float l = 624, t = 464, r = 640, b = 480;
    // Glyphs lie 16 to a row on a 256-texel page. 65 is 4 * 16 + 1, so its tile starts at texel
    // 16, 64.
    const float u0 = 16.0f / 256, v0 = 64.0f / 256, u1 = 32.0f / 256, v1 = 80.0f / 256;
    const float want[6][4] = {{l, t, u0, v0}, {r, t, u1, v0}, {l, b, u0, v1},
                              {r, t, u1, v0}, {r, b, u1, v1}, {l, b, u0, v1}};
    for (int i = 0; i < 6; ++i) {
        const VtxT& v = Built()[i];
        EXPECT_EQ(v.x, want[i][0]) << i;
        EXPECT_EQ(v.y, want[i][1]) << i;
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.rhw, 1.0f);
        EXPECT_EQ(v.u, want[i][2]) << i;
        EXPECT_EQ(v.v, want[i][3]) << i;
    }
}

TEST_F(TextGrid, CellsAreBuiltRowByRowAndHiddenOnesAreLeftOut) {
    // Put in first but expected second, so the order must come from the grid and not from the
    // order of the writes.
    TextGridPutCell(0, 1, 'B');
    TextGridPutCell(5, 0, 0x080f); // a list cursor: glyph 15
    TextGridPutCell(7, 0, TEXT_CELL_HIDDEN | 'C');
    ASSERT_EQ(TextGridBuild(), 2);
    EXPECT_EQ(Built()[0].x, 80.0f) << "row 0 first";
    // Glyph 15 starts at texel 15 * 16 = 240; the 0x0800 in the cell plays no part in choosing the
    // glyph.
    EXPECT_EQ(Built()[0].u, 240.0f / 256);
    // Vertex 6 opens the second quad, which is the B in row 1. The hidden C between them left no
    // gap in the buffer.
    EXPECT_EQ(Built()[6].y, 16.0f);
    EXPECT_EQ(TextGridBuild(), 2) << "a second build gives the same";
}

// The grid on the real device: glyphs from page 0, texels of alpha 0 left
// out, the states it needs set and left set.
class TextGridDevice : public TextGrid {
  protected:
    // Hides the base version, so the grid has to be cleared by an explicit call. The graphics must
    // be up before the texture can be made on g_device.
    void SetUp() override {
        TextGrid::SetUp();
        ASSERT_EQ(InitGraphics(), 1);
        // Glyph 'A' is opaque green, every other glyph transparent.
        g_tex[0] = MakeTexture(g_device, [](int x, int y) {
            // The tile of 'A' covers texels 16 to 31 across and 64 to 79 down. The transparent
            // texels are red, so any that got drawn would differ from the background as well as
            // from the green.
            return x / 16 == 'A' % 16 && y / 16 == 'A' / 16 ? 0xff00ff00u : 0x00ff0000u;
        });
    }
    void TearDown() override { ReleaseGraphics(); }
};

TEST_F(TextGridDevice, DrawsEachCellsGlyphWherePage0IsOpaque) {
    TextGridPrint(2, 3, "AB");
    GfxClear(g_device, 0xff4054a0u, 1.0f);
    GfxBeginScene(g_device);
    // Only the draw itself is traced, so calls made by the clear or by the scene's start and end
    // cannot satisfy the checks below.
    const auto lines = TraceLines([] { TextGridDraw(); });
    GfxEndScene(g_device);
    const uint32_t* img = GfxTarget(g_device);
    const auto px = [&](int x, int y) { return img[y * 640 + x]; };
    // Column 2, row 3 covers pixels 32 to 47 and 48 to 63. Its first and last pixel are tested,
    // then the neighbours at 48 and 31, which catches a shift by a single pixel.
    EXPECT_EQ(px(32, 48), 0xff00ff00u);
    EXPECT_EQ(px(47, 63), 0xff00ff00u);
    EXPECT_EQ(px(48, 48), 0xff4054a0u) << "B's texels are transparent";
    EXPECT_EQ(px(31, 48), 0xff4054a0u);

    const auto states = LinesOf(lines, {"RenderState", "StageState", "VertexFormat"});
    for (const char* want :
         {"StageState MAGFILTER 0", "StageState MINFILTER 0", "RenderState ALPHATESTENABLE 1",
          "RenderState ALPHAFUNC 6", "RenderState ALPHAREF 0", "VertexFormat XYZRHW|TEX1"})
        EXPECT_NE(std::find(states.begin(), states.end(), want), states.end()) << want;
    const auto draws = LinesOf(lines, {"Draw"});
    ASSERT_EQ(draws.size(), 1u);
    // Two glyphs make four triangles of 12 vertices in a single call. Only the start of the line
    // is compared, so whatever the trace adds after the counts is ignored.
    EXPECT_EQ(draws[0].rfind("Draw TRIANGLELIST 4 12", 0), 0u) << draws[0];
}

} // namespace
