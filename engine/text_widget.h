// Widgets of the text grid: framed boxes, cleared areas, and lists with a
// cursor that the Up and Down keys move with key repeat.
#pragma once
#include <cstdint>

// Glyphs of font page 0 that the widgets write.
enum TextGlyph : uint16_t {
    TEXT_GLYPH_TOP_LEFT = 1,
    TEXT_GLYPH_TOP_RIGHT = 2,
    TEXT_GLYPH_BOTTOM_LEFT = 3,
    TEXT_GLYPH_BOTTOM_RIGHT = 4,
    TEXT_GLYPH_TOP = 5,
    TEXT_GLYPH_BOTTOM = 6,
    TEXT_GLYPH_LEFT = 7,
    TEXT_GLYPH_RIGHT = 8,
    TEXT_GLYPH_CURSOR = 15,
    TEXT_GLYPH_BLANK = 32, // a box's interior
};

// Key-repeat states of a list.
enum TextListState : int8_t {
    TEXT_LIST_IDLE = 0,
    TEXT_LIST_UP_DELAY = 1, // Up held, waiting for the first repeat
    TEXT_LIST_DOWN_DELAY = 2,
    TEXT_LIST_UP_REPEAT = 3,
    TEXT_LIST_DOWN_REPEAT = 4,
};

// A widget rectangle in cells, frame included, with the list it holds.
struct TextRect {
    int8_t x, y;   // column and row of the top-left corner
    int8_t w, h;   // cells, frame included
    int8_t count;  // list entries
    int8_t cursor; // selected entry, 0..count-1
    int8_t timer;  // key-repeat frames
    int8_t state;  // TextListState
};
static_assert(sizeof(TextRect) == 8);

// A frame over columns x..x+w-1 and rows y..y+h-1, blank inside.
void TextBoxDraw(int x, int y, int w, int h);
// Empties (w + 1) by (h + 1) cells from (x, y): a column and a row more than
// TextBoxDraw covers with the same numbers.
void TextAreaClear(int x, int y, int w, int h);
// The first five fields; cursor, timer and state stay.
void TextRectSet(TextRect* rect, int x, int y, int w, int h, int count);
// Cursor and state 0; the timer stays.
void TextRectReset(TextRect* rect);
void TextRectDrawBox(const TextRect* rect);
void TextRectClear(const TextRect* rect);
// The box, then entry i at (x + 2, y + 1 + i) for each of the count entries.
void TextBoxPrintList(const TextRect* rect, const char* const* entries);
// Moves the cursor by the Up and Down keys held in pad word `pad` (0 the
// normal set, 1 the Left Shift set) and draws it in the box's first inner
// column. A held key moves at once, again after its first delay (31 frames
// for Up, 21 for Down), then every third frame; the cursor wraps around the
// list. A list with no entries keeps its cursor at 0.
void TextListCursor(TextRect* rect, int pad);
