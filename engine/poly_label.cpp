// Label lists: numbers from pre-drawn cells of page 3, and short texts in the
// proportional font, each drawn with one call.
#include "engine/font.h"
#include "engine/glyph_quad.h"
#include "engine/graphics.h"
#include "engine/poly.h"
#include "engine/prim.h"
#include "engine/str.h"

namespace {

constexpr int kNumberPage = 3;
constexpr int kTextPage = 2;
constexpr int kMaxCodes = 64;
constexpr int kLabelTextBytes = 32;
// Quads that fit the vertex buffer; a longer list is cut there.
constexpr int kMaxQuads = static_cast<int>(kVtxBufSize / (6 * sizeof(VtxCT)));

void Draw(VtxCT* v, int quads) {
    GfxSetVertexFormat(g_device, kFvfVtxCT);
    GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLELIST, static_cast<uint32_t>(2 * quads), v,
                       sizeof(VtxCT));
}

} // namespace

void PolyLabelSet(Label* label, int32_t mode, int16_t x, int16_t y, int32_t value,
                  const char* text) {
    label->x = x;
    label->y = y;
    label->mode = mode;
    if (mode == 0) {
        label->value = value;
        return;
    }
    label->text[31] = 0;
    label->text[0] = 0;
    int i = 0;
    for (; i < 31 && text[i] != 0; ++i) label->text[i] = text[i];
    label->text[i] = 0;
}

void PolyDrawLabels(Prim* prim, uint8_t* vtx_buf) {
    auto& p = *reinterpret_cast<PrimLabels*>(prim);
    auto* v = reinterpret_cast<VtxCT*>(vtx_buf);
    // Numbers without a cell become texts, for good: 128 and more, and the
    // negative ones (shown by magnitude).
    for (int i = 0; i < p.count; ++i) {
        Label& l = p.first[i];
        if (l.mode == 0 && (l.value >= 128 || l.value < 0)) {
            l.mode = 1;
            StrDec3Abs(l.text, l.value);
        }
    }
    int quads = 0;
    for (int i = 0; i < p.count && quads < kMaxQuads; ++i) {
        const Label& l = p.first[i];
        if (l.mode != 0) continue;
        const Glyph cell{static_cast<int16_t>((l.value % 8) * 30),
                         static_cast<int16_t>((l.value / 8) * 16), 30, 16};
        GlyphQuad(v + 6 * quads++, l.x, l.y, cell);
    }
    if (quads > 0) {
        TexCacheBindForced(kNumberPage);
        Draw(v, quads);
    }
    quads = 0;
    for (int i = 0; i < p.count; ++i) {
        const Label& l = p.first[i];
        if (l.mode != 1) continue;
        int pen = l.x;
        for (int k = 0; k < kLabelTextBytes && k < kMaxCodes && l.text[k] != 0 && quads < kMaxQuads;
             ++k) {
            const Glyph g = FontGlyph(static_cast<uint8_t>(l.text[k]));
            GlyphQuad(v + 6 * quads++, pen, l.y, g);
            pen += g.w;
        }
    }
    if (quads > 0) {
        TexCacheBindForced(kTextPage);
        Draw(v, quads);
    }
}
