/*
 * Stores characters as 16-bit cells in g_text_grid and formats numbers into them. A number becomes
 * a short local string, which TextGridPrint places after redirecting positions past the right or
 * bottom edge, and TextGridPutStr then writes it cell by cell. The signed printers narrow the
 * value to their width first, then print sign and magnitude as two strings. CellIndex guards cell
 * and string writes alike, so the printers need no bounds checks of their own.
 */
#include "engine/text_grid.h"

#include <cstring>

#include "engine/str.h"

uint16_t g_text_grid[kTextGridCells];

namespace {

// The element of (column, row), or -1 when it lies outside the grid.
int CellIndex(int column, int row) {
    if (column < 0 || row < 0) return -1;
    // A column past the edge is not rejected: (45, 2) gives 45 + 80 = 125, the element of (5, 3).
    const long index = static_cast<long>(column) + static_cast<long>(row) * kTextGridCols;
    return index < kTextGridCells ? static_cast<int>(index) : -1;
}

using StrFn = void (*)(char* dst, int32_t v);

void PrintWith(StrFn format, int column, int row, int32_t v) {
    char text[12];
    format(text, v);
    TextGridPrint(column, row, text);
}

using PrintFn = void (*)(int column, int row, int32_t v);

// The sign at the column, then the magnitude by `digits` from the next
// column on. The magnitude is taken in unsigned arithmetic, so that the most
// negative value of each width has one too.
void PrintSigned(int column, int row, int32_t v, PrintFn digits) {
    TextGridPrint(column, row, v < 0 ? "-" : "+");
    // The signed byte -128 reaches the digits as 128, which Dec3 prints whole from the low byte.
    const uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    digits(column + 1, row, static_cast<int32_t>(magnitude));
}

} // namespace

void TextGridClear() { std::memset(g_text_grid, 0, sizeof(g_text_grid)); }

void TextGridPutCell(int column, int row, uint16_t value) {
    const int index = CellIndex(column, row);
    if (index >= 0) g_text_grid[index] = value;
}

void TextGridPutStr(int column, int row, const char* text) {
    int index = CellIndex(column, row);
    if (index < 0) return;
    // The cast keeps a byte of 0x80 or more from sign-extending where char is signed: 0x80 would
    // become 0xff80, whose TEXT_CELL_HIDDEN bit drops the cell from the drawing.
    for (; *text != '\0' && index < kTextGridCells; ++text, ++index)
        g_text_grid[index] = static_cast<uint8_t>(*text);
}

void TextGridPrint(int column, int row, const char* text) {
    // Each coordinate is replaced by itself, so (45, 3) prints at (10, 3); negative ones pass
    // through and CellIndex drops the text.
    if (column >= kTextGridCols) column = 10;
    if (row >= kTextGridRows) row = 10;
    TextGridPutStr(column, row, text);
}

void TextGridSave(TextGridSnapshot* buffer) {
    std::memcpy(buffer->cell, g_text_grid, sizeof(g_text_grid));
}

void TextGridRestore(const TextGridSnapshot* buffer) {
    std::memcpy(g_text_grid, buffer->cell, sizeof(g_text_grid));
}

void TextGridPrintHex1(int column, int row, int32_t v) { PrintWith(StrHex1, column, row, v); }
void TextGridPrintHex2(int column, int row, int32_t v) { PrintWith(StrHex2, column, row, v); }
void TextGridPrintHex4(int column, int row, int32_t v) { PrintWith(StrHex4, column, row, v); }
void TextGridPrintHex8(int column, int row, int32_t v) { PrintWith(StrHex8, column, row, v); }
void TextGridPrintDec3(int column, int row, int32_t v) { PrintWith(StrDec3, column, row, v); }
void TextGridPrintDec5(int column, int row, int32_t v) { PrintWith(StrDec5, column, row, v); }

void TextGridPrintSHex2(int column, int row, int32_t v) {
    // Only the low byte counts: 200 becomes -56 and prints as "-38".
    PrintSigned(column, row, static_cast<int8_t>(v), TextGridPrintHex2);
}

void TextGridPrintSHex4(int column, int row, int32_t v) {
    PrintSigned(column, row, static_cast<int16_t>(v), TextGridPrintHex4);
}

void TextGridPrintSHex8(int column, int row, int32_t v) {
    PrintSigned(column, row, v, TextGridPrintHex8);
}

void TextGridPrintSDec3(int column, int row, int32_t v) {
    PrintSigned(column, row, static_cast<int8_t>(v), TextGridPrintDec3);
}

void TextGridPrintSDec5(int column, int row, int32_t v) {
    PrintSigned(column, row, static_cast<int16_t>(v), TextGridPrintDec5);
}

void TextGridPrintFloat(int column, int row, float v) {
    char text[kStrFloatBytes];
    StrFromFloat(text, v);
    TextGridPrint(column, row, text);
}
