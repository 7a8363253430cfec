#include "tools/assetgen/glyphs.h"

#include <algorithm>
#include <array>
#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/font_face.h"

namespace {

// Glyph colours: light text with a dark rim for the dark window bodies and panels,
// dark text on the light title bars and hovered items.
constexpr Rgba kLightInk = Opaque(250, 236, 196);
constexpr Rgba kLightRim = Opaque(44, 22, 14);
constexpr Rgba kDarkInk = Opaque(120, 54, 36);
constexpr Rgba kDarkRim = Opaque(250, 230, 180);
constexpr int kHighlightOffset = 80;

// Code 32 to 127: left texel and width in the row band of each code, 16 high.
struct Span {
    int code, u, v, w;
};
// clang-format off
constexpr std::array<Span, 96> kSpans = {{
    {32, 240, 0, 10},  {33, 7, 0, 5},     {34, 14, 0, 7},    {35, 23, 0, 11},   {36, 36, 0, 10},
    {37, 48, 0, 12},   {38, 62, 0, 10},   {39, 74, 0, 3},    {40, 79, 0, 6},    {41, 87, 0, 6},
    {42, 95, 0, 5},    {43, 102, 0, 10},  {44, 114, 0, 3},   {45, 119, 0, 5},   {46, 126, 0, 3},
    {47, 131, 0, 7},   {48, 140, 0, 10},  {49, 150, 0, 10},  {50, 160, 0, 10},  {51, 170, 0, 10},
    {52, 180, 0, 10},  {53, 190, 0, 10},  {54, 200, 0, 10},  {55, 210, 0, 10},  {56, 220, 0, 10},
    {57, 230, 0, 10},  {58, 26, 16, 4},   {59, 32, 16, 4},   {60, 38, 16, 10},  {61, 50, 16, 10},
    {62, 62, 16, 10},  {63, 74, 16, 9},   {64, 85, 16, 14},  {65, 101, 16, 9},  {66, 112, 16, 10},
    {67, 124, 16, 10}, {68, 136, 16, 10}, {69, 148, 16, 7},  {70, 157, 16, 7},  {71, 166, 16, 10},
    {72, 178, 16, 10}, {73, 190, 16, 5},  {74, 197, 16, 6},  {75, 205, 16, 10}, {76, 217, 16, 7},
    {77, 2, 32, 13},   {78, 17, 32, 10},  {79, 29, 32, 10},  {80, 41, 32, 9},   {81, 52, 32, 10},
    {82, 64, 32, 10},  {83, 76, 32, 9},   {84, 87, 32, 8},   {85, 97, 32, 10},  {86, 109, 32, 9},
    {87, 120, 32, 15}, {88, 137, 32, 9},  {89, 148, 32, 8},  {90, 158, 32, 7},  {91, 167, 32, 5},
    {92, 174, 32, 7},  {93, 183, 32, 5},  {94, 190, 32, 9},  {95, 201, 32, 10}, {96, 213, 32, 6},
    {97, 221, 32, 9},  {98, 2, 48, 9},    {99, 13, 48, 9},   {100, 24, 48, 9},  {101, 35, 48, 9},
    {102, 46, 48, 5},  {103, 53, 48, 9},  {104, 64, 48, 9},  {105, 75, 48, 5},  {106, 82, 48, 5},
    {107, 89, 48, 9},  {108, 100, 48, 5}, {109, 107, 48, 14}, {110, 123, 48, 9}, {111, 134, 48, 9},
    {112, 145, 48, 9}, {113, 156, 48, 9}, {114, 167, 48, 6}, {115, 175, 48, 8}, {116, 185, 48, 5},
    {117, 192, 48, 9}, {118, 203, 48, 8}, {119, 213, 48, 12}, {120, 2, 64, 8},  {121, 12, 64, 8},
    {122, 22, 64, 6},  {123, 30, 64, 7},  {124, 39, 64, 5},  {125, 46, 64, 7},  {126, 55, 64, 9},
    {127, 66, 64, 13},
}};
// clang-format on
static_assert(kSpans.front().code == 32 && kSpans.back().code == 127);

// The cell of a code in font 1: left texel, top texel, width and height.
struct GlyphCell {
    int u, v, w, h;
};

constexpr int kMarkCodeFirst = 16; // close mark and four arrows, 8 x 14 each
constexpr int kMarkCodeLast = 20;
constexpr GlyphCell kFallbackCell{128, 0, 10, 12};
// The full stop's own cell overlaps the fallback cell at texel 128, so its ink stays
// left of it: a stray code would then show only part of the slash.
constexpr int kFullStopWidth = 2;

GlyphCell ProportionalCell(int code) {
    if (code >= kMarkCodeFirst && code <= kMarkCodeLast)
        return {80 + 8 * (code - kMarkCodeFirst), 64, 8, 14};
    if (code < 32 || code > 127) return kFallbackCell;
    const Span& s = kSpans[static_cast<size_t>(code - 32)];
    return {s.u, s.v, s.w, 16};
}

// One glyph of the proportional font, centred in its width, baseline at row 12.
Image ProportionalGlyphImage(FontFace& face, char32_t ch, int w, Rgba ink, Rgba rim, bool outline) {
    constexpr double kSize = 12.5;
    constexpr int kBaseline = 12;
    const int room = std::max(1, w - (outline ? 2 : 0));
    double scale = 1.0;
    Coverage cov(w + 16, 16);
    for (int attempt = 0; attempt < 8; ++attempt) {
        cov = Coverage(w + 16, 16);
        face.Draw(cov, std::u32string(1, ch), 8, kBaseline, kSize, scale);
        const int ink_w = cov.LastColumn() - cov.FirstColumn() + 1;
        if (ink_w <= room) break;
        scale *= static_cast<double>(room) / (ink_w + 0.5);
    }
    Coverage fitted(w, 16);
    const int ink_w = cov.LastColumn() - cov.FirstColumn() + 1;
    const int shift = cov.FirstColumn() - (w - ink_w) / 2;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < w; ++x) fitted.Add(x, y, cov.At(x + shift, y));
    }
    Image img(w, 16);
    InkCoverage(img, fitted, 0, 0, ink, rim, outline);
    return img;
}

// The hyphen as a bar from the cell's left edge to one texel short of its right, where its
// rim lies: the typeface's own hyphen, fitted into the 5-texel cell and outlined, shrinks to
// a dot, so that "----" read as "....". Hyphens in a row stay apart by that one texel.
Image HyphenGlyph(int w, Rgba ink, Rgba rim, bool outline) {
    Canvas c(w, 16, 4);
    const double right = w - 1;
    c.FillPolygon({{0, 7}, {right, 7}, {right, 9}, {0, 9}}, ink);
    Image img = c.ToImage();
    HardenAlpha(img, 110);
    if (outline) AddOutline(img, rim);
    return img;
}

// The close mark and the four arrows, drawn as shapes in an 8 x 14 cell.
Image MarkGlyph(int code, Rgba ink, Rgba rim, bool outline) {
    Canvas c(8, 14, 4);
    switch (code) {
    case 16: // the close mark sits at (4, 10), the middle of the close box
        c.Line({1.8, 7.8}, {6.2, 12.2}, 1.6, ink);
        c.Line({6.2, 7.8}, {1.8, 12.2}, 1.6, ink);
        break;
    case 17: c.FillPolygon({{1.5, 7.5}, {6.5, 3.5}, {6.5, 11.5}}, ink); break;
    case 18: c.FillPolygon({{6.5, 7.5}, {1.5, 3.5}, {1.5, 11.5}}, ink); break;
    case 19: c.FillPolygon({{4, 4}, {7.5, 10.5}, {0.5, 10.5}}, ink); break;
    case 20: c.FillPolygon({{4, 11}, {7.5, 4.5}, {0.5, 4.5}}, ink); break;
    }
    Image img = c.ToImage();
    HardenAlpha(img, 110);
    if (outline) AddOutline(img, rim);
    return img;
}

void DrawProportionalSet(Image& page, FontFace& face, int v_offset, Rgba ink, Rgba rim,
                         bool outline) {
    for (const Span& s : kSpans) {
        if (s.code == ' ' || s.code == 127) continue;
        const int w = s.code == '.' ? kFullStopWidth : s.w;
        page.Blit(s.code == '-' ? HyphenGlyph(w, ink, rim, outline)
                                : ProportionalGlyphImage(face, static_cast<char32_t>(s.code), w,
                                                         ink, rim, outline),
                  s.u, s.v + v_offset);
    }
    for (int code = kMarkCodeFirst; code <= kMarkCodeLast; ++code) {
        const GlyphCell cell = ProportionalCell(code);
        page.Blit(MarkGlyph(code, ink, rim, outline), cell.u, cell.v + v_offset);
    }
}

// The clock digits: 16 x 24 cells on the row at texel 160.
void DrawClockDigits(Image& page, FontFace& face) {
    constexpr int kTop = 160;
    constexpr double kSize = 21;
    constexpr int kBaseline = 19;
    auto cell = [&](char32_t ch, int u) {
        Coverage cov(16, 24);
        const double w = face.Measure(std::u32string(1, ch), kSize);
        face.Draw(cov, std::u32string(1, ch), (16 - w) / 2, kBaseline, kSize);
        InkCoverage(page, cov, u, kTop, kLightInk, kLightRim, true);
    };
    for (int d = 0; d < 10; ++d) cell(U'0' + static_cast<char32_t>(d), 16 * d);
    cell(U'/', 176);
    cell(U':', 192);
}

// Font 0: 16 x 16 cells, a fixed 16-pixel advance, for the guide window.
// The advance is a fixed 16 pixels, so the glyphs are drawn large and a little wide to
// fill their cells.
Image MonospacedGlyph(FontFace& face, char32_t ch) {
    constexpr double kSize = 15;
    constexpr double kWiden = 1.1;
    constexpr int kBaseline = 12;
    Coverage cov(16, 16);
    const double w = face.Measure(std::u32string(1, ch), kSize, kWiden);
    face.Draw(cov, std::u32string(1, ch), (16 - w) / 2, kBaseline, kSize, kWiden);
    Image img(16, 16);
    InkCoverage(img, cov, 0, 0, kLightInk, kLightRim, true);
    return img;
}

// The debug text grid's box pieces: corners, edges and the list cursor.
Image BoxGlyph(int code) {
    Canvas c(16, 16, 4);
    constexpr double kMid = 7.5;
    auto h = [&](double x0, double x1) { c.Line({x0, kMid}, {x1, kMid}, 2, kLightInk); };
    auto v = [&](double y0, double y1) { c.Line({kMid, y0}, {kMid, y1}, 2, kLightInk); };
    switch (code) {
    case 1:
        h(kMid, 16);
        v(kMid, 16);
        break;
    case 2:
        h(0, kMid);
        v(kMid, 16);
        break;
    case 3:
        h(kMid, 16);
        v(0, kMid);
        break;
    case 4:
        h(0, kMid);
        v(0, kMid);
        break;
    case 5:
    case 6: h(0, 16); break;
    case 7:
    case 8: v(0, 16); break;
    case 15: c.FillPolygon({{4, 2}, {13, 8}, {4, 14}}, kLightInk); break;
    }
    Image img = c.ToImage();
    HardenAlpha(img, 110);
    return img;
}

} // namespace

Image MakeFontPage0() {
    Image page(256, 256);
    FontFace face("DejaVuSans-Bold.ttf");
    for (int code = 33; code <= 126; ++code) {
        page.Blit(MonospacedGlyph(face, static_cast<char32_t>(code)), (code % 16) * 16,
                  (code / 16) * 16);
    }
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 15}) page.Blit(BoxGlyph(code), code * 16, 0);
    return page;
}

Image MakeFontPage1() { return Image(256, 256); }

Image MakeFontPage2() {
    Image page(256, 256);
    FontFace face("DejaVuSans-Bold.ttf");
    DrawProportionalSet(page, face, 0, kLightInk, kLightRim, true);
    DrawProportionalSet(page, face, kHighlightOffset, kDarkInk, kDarkRim, false);
    DrawClockDigits(page, face);
    return page;
}

int DrawProportionalText(Image& dst, const Image& font_page, int x, int y, const char* text,
                         bool highlighted) {
    for (const char* p = text; *p != 0; ++p) {
        const GlyphCell cell = ProportionalCell(static_cast<unsigned char>(*p));
        const int v = cell.v + (highlighted ? kHighlightOffset : 0);
        for (int j = 0; j < cell.h; ++j) {
            for (int i = 0; i < cell.w; ++i) {
                const Rgba& px = font_page.At(cell.u + i, v + j);
                if (px.a != 0 && dst.Contains(x + i, y + j)) dst.At(x + i, y + j) = px;
            }
        }
        x += cell.w;
    }
    return x;
}
