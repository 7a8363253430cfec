#include "engine/text_grid.h"

#include <cstring>

#include "engine/str.h"

uint16_t g_text_grid[kTextGridCells];

namespace {

// The element of (column, row), or -1 when it lies outside the grid.
int CellIndex(int column, int row) {
    if (column < 0 || row < 0) return -1;
    const long index = static_cast<long>(column) + static_cast<long>(row) * kTextGridCols;
    return index < kTextGridCells ? static_cast<int>(index) : -1;
}

void PrintSign(int column, int row, bool negative) {
    TextGridPrint(column, row, negative ? "-" : "+");
}

// The magnitude of a negative value, taken in unsigned arithmetic so that
// the most negative value of each width has one too.
uint32_t Magnitude(int32_t v) {
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

using StrFn = void (*)(char* dst, int32_t v);

void PrintWith(StrFn format, int column, int row, int32_t v) {
    char text[12];
    format(text, v);
    TextGridPrint(column, row, text);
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
    for (; *text != '\0' && index < kTextGridCells; ++text, ++index)
        g_text_grid[index] = static_cast<uint8_t>(*text);
}

void TextGridPrint(int column, int row, const char* text) {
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
    const int8_t s = static_cast<int8_t>(v);
    PrintSign(column, row, s < 0);
    TextGridPrintHex2(column + 1, row, static_cast<int32_t>(Magnitude(s)));
}

void TextGridPrintSHex4(int column, int row, int32_t v) {
    const int16_t s = static_cast<int16_t>(v);
    PrintSign(column, row, s < 0);
    TextGridPrintHex4(column + 1, row, static_cast<int32_t>(Magnitude(s)));
}

void TextGridPrintSHex8(int column, int row, int32_t v) {
    PrintSign(column, row, v < 0);
    TextGridPrintHex8(column + 1, row, static_cast<int32_t>(Magnitude(v)));
}

void TextGridPrintSDec3(int column, int row, int32_t v) {
    const int8_t s = static_cast<int8_t>(v);
    PrintSign(column, row, s < 0);
    TextGridPrintDec3(column + 1, row, static_cast<int32_t>(Magnitude(s)));
}

void TextGridPrintSDec5(int column, int row, int32_t v) {
    const int16_t s = static_cast<int16_t>(v);
    PrintSign(column, row, s < 0);
    TextGridPrintDec5(column + 1, row, static_cast<int32_t>(Magnitude(s)));
}

void TextGridPrintFloat(int column, int row, float v) {
    char text[kStrFloatBytes];
    StrFromFloat(text, v);
    TextGridPrint(column, row, text);
}
