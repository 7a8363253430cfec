// The two opaque-white triangles of a glyph or number cell, as text and label
// lists lay them out.
#pragma once
#include "engine/font.h"
#include "engine/ot.h"

inline void GlyphQuad(VtxCT* v, int x, int y, const Glyph& g) {
    auto at = [](int px, int py, int u, int t) {
        return VtxCT{
            static_cast<float>(px),         static_cast<float>(py),        0.0f, 1.0f, 0xffffffffu,
            static_cast<float>(u) * kTexel, static_cast<float>(t) * kTexel};
    };
    v[0] = at(x, y, g.u, g.v);
    v[1] = at(x + g.w, y, g.u + g.w, g.v);
    v[2] = at(x, y + g.h, g.u, g.v + g.h);
    v[3] = at(x + g.w, y, g.u + g.w, g.v);
    v[4] = at(x + g.w, y + g.h, g.u + g.w, g.v + g.h);
    v[5] = at(x, y + g.h, g.u, g.v + g.h);
}
