// The screen-space primitive records, the text primitive and label lists.
// Positions and sizes are screen pixels; texels are bytes on a 256x256 page,
// the page being the tag's tpage.
#pragma once
#include <cstdint>

#include "engine/ot.h"

// A colour as primitives hold it: red, green, blue, alpha.
struct Rgba {
    uint8_t r, g, b, a;
};

// The vertex colour of a primitive colour: 0xAARRGGBB.
constexpr uint32_t RgbaToArgb(Rgba c) {
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(c.g) << 8 | c.b;
}

struct PrimLine { // kind 2
    Prim head;
    Rgba color;
    int16_t x0, y0, x1, y1;
};

struct PrimBox { // kind 4: outline as one closed line strip
    Prim head;
    Rgba color;
    int16_t x, y, w, h;
};

struct PrimFrame { // kind 5: outline as four separate edges
    Prim head;
    Rgba color;
    int16_t x, y, w, h;
};

struct PrimTile { // kind 6: filled rectangle
    Prim head;
    Rgba color;
    int16_t x, y, w, h;
};

// Fills an outline or a filled rectangle (kinds 4, 5 and 6 share one layout).
template <class Rect>
void PrimRectSet(Rect* p, uint32_t tag, int x, int y, int w, int h, Rgba color) {
    p->head.tag = tag;
    p->color = color;
    p->x = static_cast<int16_t>(x);
    p->y = static_cast<int16_t>(y);
    p->w = static_cast<int16_t>(w);
    p->h = static_cast<int16_t>(h);
}

struct PrimSprt { // kind 7: texels 1:1
    Prim head;
    int16_t x, y, w, h;
    uint8_t u, v;
};

// Fills a sprite of w by h pixels showing the texels from (u, v) of the tag's page.
inline void PrimSprtSet(PrimSprt* p, uint32_t tag, int x, int y, int w, int h, int u, int v) {
    p->head.tag = tag;
    p->x = static_cast<int16_t>(x);
    p->y = static_cast<int16_t>(y);
    p->w = static_cast<int16_t>(w);
    p->h = static_cast<int16_t>(h);
    p->u = static_cast<uint8_t>(u);
    p->v = static_cast<uint8_t>(v);
}

struct PrimSprtC { // kind 8: coloured, texels 1:1
    Prim head;
    Rgba color;
    int16_t x, y, w, h;
    uint8_t u, v;
};

struct PrimSprtS { // kind 11: its own texel size
    Prim head;
    int16_t x, y, w, h;
    uint8_t u, v, uw, vh;
};

struct PrimSprtB { // kind 13: diffuse and specular colour, adjustable stage operations
    Prim head;
    Rgba color;
    Rgba specular;
    int16_t x, y, w, h;
    uint8_t u, v, uw, vh;
};

struct PrimSprtR { // kind 14: turned about a pivot
    Prim head;
    Rgba color;
    int16_t x, y, w, h;
    uint8_t u, v;
    int16_t angle; // 4096 to a turn
    int16_t px, py;
};

struct PrimTriG { // kind 26: gouraud triangle
    Prim head;
    Rgba c0, c1, c2;
    int16_t x0, y0, x1, y1, x2, y2;
};

struct PrimQuadGT { // kind 29: textured gouraud quadrilateral
    Prim head;
    Rgba c[4];
    int16_t xy[4][2];
    uint8_t uv[4][2];
};

// The texture-stage settings of kind 13, edited by the texture tester:
// operations and argument indices (into 0 CURRENT, 1 DIFFUSE, 2 the select
// mask, 3 SPECULAR, 4 TEMP, 5 TEXTURE, 6 TFACTOR; any other index is CURRENT).
extern int32_t c_op, c_a1, c_a2, a_op, a_a1, a_a2;

inline constexpr int kPrimTextBytes = 32;

struct PrimText { // kind 50
    Prim head;
    int32_t font; // 0..3
    int16_t x, y;
    // Single-byte codes ended by 0, or, after the two bytes 0x1f and a byte
    // that is no glyph, little-endian 16-bit codes ended by a zero unit.
    uint8_t text[kPrimTextBytes];
};

struct Label {
    int32_t mode; // 0 a number, 1 a text
    int16_t x, y;
    int32_t value;
    char text[32];
};

struct PrimLabels { // kind 91
    Prim head;
    Label* first;
    int32_t count;
};

// Fills a text primitive, opaque on page 0; queue it with kind 50.
void PolyTextSet(PrimText* prim, int32_t font, int16_t x, int16_t y, const char* text);
void PolyLabelSet(Label* label, int32_t mode, int16_t x, int16_t y, int32_t value,
                  const char* text);
