// The text grid: a development character screen of 40 columns by 30 rows of
// 16 by 16 pixel cells over the whole 640 by 480 screen, the printers that
// write strings and numbers into it, and the builder and draw call that show
// it. Start-up and the root controller clear it; the frame never draws it, so
// whoever shows it calls TextGridDraw between the device's begin and end of
// the scene.
#pragma once
#include <cstdint>

inline constexpr int kTextGridCols = 40;
inline constexpr int kTextGridRows = 30;
inline constexpr int kTextGridCells = kTextGridCols * kTextGridRows;
inline constexpr int kTextCellPixels = 16;

// A cell: 0 is empty and not drawn; otherwise its low byte is a glyph of the
// 16 by 16 font on texture page 0.
inline constexpr uint16_t TEXT_CELL_GLYPH = 0x00ff;
// Cells with this bit are left out of the drawing (no operation writes one).
inline constexpr uint16_t TEXT_CELL_HIDDEN = 0x0100;
// Marks the cells the list cursor writes; they draw as their glyph.
inline constexpr uint16_t TEXT_CELL_CURSOR = 0x0800;

// Row-major: cell (column, row) is element column + row * kTextGridCols.
extern uint16_t g_text_grid[kTextGridCells];

// A copy of the whole grid, kept by its caller.
struct TextGridSnapshot {
    uint16_t cell[kTextGridCells];
};
static_assert(sizeof(TextGridSnapshot) == 2400);

void TextGridClear();
// Writes go to element column + row * 40 (a column past 39 runs on into the
// next row), and only while that lies inside the grid: a negative column or
// row, or a place past the last cell, writes nothing.
void TextGridPutCell(int column, int row, uint16_t value);
// The string's bytes into consecutive cells, running on from the end of one
// row into the next and stopping at the last cell.
void TextGridPutStr(int column, int row, const char* text);
// TextGridPutStr, with a column of 40 or more replaced by 10 and a row of 30
// or more by 10.
void TextGridPrint(int column, int row, const char* text);
void TextGridSave(TextGridSnapshot* buffer);
void TextGridRestore(const TextGridSnapshot* buffer);

// Numbers printed at (column, row) with TextGridPrint. HexN prints the low 4,
// 8, 16 or all 32 bits in upper-case digits; Dec3 the low byte and Dec5 the
// low 16 bits, unsigned, right-aligned with blanks for leading zeros.
void TextGridPrintHex1(int column, int row, int32_t v);
void TextGridPrintHex2(int column, int row, int32_t v);
void TextGridPrintHex4(int column, int row, int32_t v);
void TextGridPrintHex8(int column, int row, int32_t v);
void TextGridPrintDec3(int column, int row, int32_t v);
void TextGridPrintDec5(int column, int row, int32_t v);
// v as a signed byte, 16-bit or 32-bit number: "+" (zero and above) or "-"
// at the column, then the magnitude from the next column on.
void TextGridPrintSHex2(int column, int row, int32_t v);
void TextGridPrintSHex4(int column, int row, int32_t v);
void TextGridPrintSHex8(int column, int row, int32_t v);
void TextGridPrintSDec3(int column, int row, int32_t v);
void TextGridPrintSDec5(int column, int row, int32_t v);
// At most 8 characters of StrFromFloat.
void TextGridPrintFloat(int column, int row, float v);

// Writes two triangles of pre-transformed, textured vertices (VtxT) into
// g_vtx_buf for every drawn cell, row by row; the number of cells built.
int TextGridBuild();
// Builds the grid and draws it on the device with font page 0, point
// sampled, texels of alpha 0 left out. The states stay as set, and the draw
// pass's texture cache is not told of the page bound.
void TextGridDraw();
