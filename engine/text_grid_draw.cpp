// The text grid as textured quads: two triangles per drawn cell, sent to the
// device straight from the shared vertex buffer.
#include "engine/graphics.h"
#include "engine/ot.h"
#include "engine/text_grid.h"
#include "engine/texture.h"

namespace {

constexpr int kFontPage = 0;
constexpr int kGlyphsPerRow = 16;
constexpr int kVertsPerCell = 6;
// TextGridBuild checks no bounds while writing, so the buffer must hold a full grid: 1200 cells of
// 6 vertices, 7200 in all.
static_assert(kTextGridCells * kVertsPerCell * sizeof(VtxT) <= kVtxBufSize);

VtxT Vertex(int x, int y, float u, float v) {
    // Depth 0 and a reciprocal w of 1 leave x and y as plain screen pixels without perspective.
    return VtxT{static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, u, v};
}

void BuildCell(VtxT* v, int column, int row, uint16_t cell) {
    const int glyph = cell & TEXT_CELL_GLYPH;
    const int left = column * kTextCellPixels, top = row * kTextCellPixels;
    const int right = left + kTextCellPixels, bottom = top + kTextCellPixels;
    // Glyph 33 is column 1, row 2 of the font, so its tile starts at texel (16, 32); kTexel scales
    // that to texture coordinates.
    const float u0 = static_cast<float>(glyph % kGlyphsPerRow * kTextCellPixels) * kTexel;
    const float v0 = static_cast<float>(glyph / kGlyphsPerRow * kTextCellPixels) * kTexel;
    const float u1 = u0 + static_cast<float>(kTextCellPixels) * kTexel;
    const float v1 = v0 + static_cast<float>(kTextCellPixels) * kTexel;
    // A triangle list shares no vertices, so the top-right and bottom-left corners appear twice;
    // both triangles wind clockwise on the screen.
    v[0] = Vertex(left, top, u0, v0);
    v[1] = Vertex(right, top, u1, v0);
    v[2] = Vertex(left, bottom, u0, v1);
    v[3] = Vertex(right, top, u1, v0);
    v[4] = Vertex(right, bottom, u1, v1);
    v[5] = Vertex(left, bottom, u0, v1);
}

} // namespace

int TextGridBuild() {
    auto* v = reinterpret_cast<VtxT*>(g_vtx_buf);
    int built = 0;
    for (int row = 0; row < kTextGridRows; ++row) {
        for (int column = 0; column < kTextGridCols; ++column) {
            const uint16_t cell = g_text_grid[column + row * kTextGridCols];
            if (cell == 0 || (cell & TEXT_CELL_HIDDEN) != 0) continue;
            // built advances only for drawn cells, which packs their vertices without gaps; the
            // single draw call relies on that.
            BuildCell(v + kVertsPerCell * built++, column, row, cell);
        }
    }
    return built;
}

void TextGridDraw() {
    const int built = TextGridBuild();
    GfxSetTextureStageState(g_device, GFX_TSS_MAGFILTER, GFX_TEXF_NONE);
    GfxSetTextureStageState(g_device, GFX_TSS_MINFILTER, GFX_TEXF_NONE);
    GfxSetRenderState(g_device, GFX_RS_ALPHATESTENABLE, 1);
    GfxSetRenderState(g_device, GFX_RS_ALPHAFUNC, GFX_CMP_NOTEQUAL);
    GfxSetRenderState(g_device, GFX_RS_ALPHAREF, 0);
    GfxSetVertexFormat(g_device, kFvfVtxT);
    GfxSetTexture(g_device, g_tex[kFontPage]);
    // The count is in triangles: 10 cells make 20, read from 60 vertices.
    GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLELIST, static_cast<uint32_t>(2 * built), g_vtx_buf,
                       sizeof(VtxT));
}
