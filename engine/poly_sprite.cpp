// Textured rectangles (kinds 7, 8, 11, 13, 14) and the textured gouraud quad
// (29): four vertices as a strip of two triangles, texel t at coordinate t / 256.
#include <array>
#include <cstddef>

#include "engine/graphics.h"
#include "engine/poly.h"
#include "engine/prim.h"
#include "engine/sin_tbl.h"

// Stage settings for kind 13 with its alpha bit set, shared by all such sprites. The two
// operations go to the device as they are, while the four arguments are indices into kStageArgs:
// the defaults 0 and 5 select the current colour and the texture, which are multiplied.
int32_t c_op = GFX_TOP_MODULATE;
int32_t c_a1 = 0;
int32_t c_a2 = 5;
int32_t a_op = GFX_TOP_MODULATE;
int32_t a_a1 = 0;
int32_t a_a2 = 5;

namespace {

constexpr uint32_t kWhite = 0xffffffffu;

// The texture arguments that kind 13's argument indices select.
constexpr std::array<uint32_t, 7> kStageArgs = {GFX_TA_CURRENT,  GFX_TA_DIFFUSE, GFX_TA_SELECTMASK,
                                                GFX_TA_SPECULAR, GFX_TA_TEMP,    GFX_TA_TEXTURE,
                                                GFX_TA_TFACTOR};

// Indices outside 0 to 6 fall back to the current colour, so a bad setting never reads past the
// table.
uint32_t StageArg(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(kStageArgs.size())
               ? kStageArgs[static_cast<std::size_t>(index)]
               : GFX_TA_CURRENT;
}

VtxCT Vertex(int x, int y, uint32_t color, int u, int v) {
    return VtxCT{static_cast<float>(x),          static_cast<float>(y),         0.0f, 1.0f, color,
                 static_cast<float>(u) * kTexel, static_cast<float>(v) * kTexel};
}

// Corners top-left, top-right, bottom-left, bottom-right of a rectangle.
void RectCT(VtxCT* v, int x, int y, int w, int h, uint32_t color, int u, int vv, int tw, int th) {
    // A strip makes triangles from corners 0, 1, 2 and 1, 2, 3, so this row-by-row order is
    // needed; going round the edge would fold the rectangle. The far edges are exclusive: u = 32
    // with tw = 16 runs from 0.125 to 0.1875.
    v[0] = Vertex(x, y, color, u, vv);
    v[1] = Vertex(x + w, y, color, u + tw, vv);
    v[2] = Vertex(x, y + h, color, u, vv + th);
    v[3] = Vertex(x + w, y + h, color, u + tw, vv + th);
}

void DrawStrip(const void* v, uint32_t fvf, uint32_t stride) {
    GfxSetVertexFormat(g_device, fvf);
    // The 2 counts triangles, so four vertices are read from v.
    GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLESTRIP, 2, v, stride);
}

// Gives 0 to 255; TexCacheBind draws pages from 32 up without a texture.
int TagPage(const Prim* prim) { return static_cast<int>(PrimTpage(prim->tag)); }

} // namespace

void PolyDrawSprite(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimSprt*>(prim);
    auto* v = reinterpret_cast<VtxCT*>(vtx_buf);
    TexCacheBind(TagPage(prim));
    // One size serves both screen and page, so each texel covers one pixel. White leaves the
    // texture's colour as it is when the two are multiplied.
    RectCT(v, p.x, p.y, p.w, p.h, kWhite, p.u, p.v, p.w, p.h);
    // Point filtering is not undone here, so it stays in force for later primitives until
    // something else sets the filters.
    GfxSetTextureStageState(g_device, GFX_TSS_MAGFILTER, GFX_TEXF_POINT);
    GfxSetTextureStageState(g_device, GFX_TSS_MINFILTER, GFX_TEXF_POINT);
    DrawStrip(v, kFvfVtxCT, sizeof(VtxCT));
}

void PolyDrawSpriteColor(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimSprtC*>(prim);
    auto* v = reinterpret_cast<VtxCT*>(vtx_buf);
    TexCacheBind(TagPage(prim));
    // In opaque mode the stage takes alpha from the texture alone, so the alpha in p.color has no
    // effect then.
    RectCT(v, p.x, p.y, p.w, p.h, RgbaToArgb(p.color), p.u, p.v, p.w, p.h);
    DrawStrip(v, kFvfVtxCT, sizeof(VtxCT));
}

void PolyDrawSpriteScaled(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimSprtS*>(prim);
    auto* v = reinterpret_cast<VtxT*>(vtx_buf);
    TexCacheBind(TagPage(prim));
    auto corner = [](int x, int y, int u, int vv) {
        return VtxT{static_cast<float>(x),          static_cast<float>(y),          0.0f, 1.0f,
                    static_cast<float>(u) * kTexel, static_cast<float>(vv) * kTexel};
    };
    // The screen size and the texel size are separate here: w = 64 with uw = 32 stretches the
    // image to double width. These vertices carry no colour, so the primitive cannot be tinted.
    v[0] = corner(p.x, p.y, p.u, p.v);
    v[1] = corner(p.x + p.w, p.y, p.u + p.uw, p.v);
    v[2] = corner(p.x, p.y + p.h, p.u, p.v + p.vh);
    v[3] = corner(p.x + p.w, p.y + p.h, p.u + p.uw, p.v + p.vh);
    DrawStrip(v, kFvfVtxT, sizeof(VtxT));
}

// With its alpha bit set the sprite is drawn without a depth test and with the
// program-wide stage settings, then the opaque settings are put back.
void PolyDrawSpriteBlend(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimSprtB*>(prim);
    auto* v = reinterpret_cast<VtxCST*>(vtx_buf);
    TexCacheBind(TagPage(prim));
    const uint32_t d = RgbaToArgb(p.color), s = RgbaToArgb(p.specular);
    auto corner = [d, s](int x, int y, int u, int vv) {
        return VtxCST{
            static_cast<float>(x),          static_cast<float>(y),          0.0f, 1.0f, d, s,
            static_cast<float>(u) * kTexel, static_cast<float>(vv) * kTexel};
    };
    v[0] = corner(p.x, p.y, p.u, p.v);
    v[1] = corner(p.x + p.w, p.y, p.u + p.uw, p.v);
    v[2] = corner(p.x, p.y + p.h, p.u, p.v + p.vh);
    v[3] = corner(p.x + p.w, p.y + p.h, p.u + p.uw, p.v + p.vh);
    // Read from the tag and kept, so that the settings changed before the draw are exactly those
    // put back after it.
    const bool alpha = PrimAlpha(prim->tag) != 0;
    if (alpha) {
        // The stage settings below replace those SwitchAlphaMode made for the run; blending itself
        // and the depth-write state stay as it left them.
        GfxSetRenderState(g_device, GFX_RS_ZENABLE, 0);
        GfxSetTextureStageState(g_device, GFX_TSS_COLOROP, static_cast<uint32_t>(c_op));
        GfxSetTextureStageState(g_device, GFX_TSS_COLORARG1, StageArg(c_a1));
        GfxSetTextureStageState(g_device, GFX_TSS_COLORARG2, StageArg(c_a2));
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAOP, static_cast<uint32_t>(a_op));
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG1, StageArg(a_a1));
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG2, StageArg(a_a2));
    }
    DrawStrip(v, kFvfVtxCST, sizeof(VtxCST));
    if (alpha) {
        GfxSetRenderState(g_device, GFX_RS_ZENABLE, 1);
        GfxSetTextureStageState(g_device, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
        GfxSetTextureStageState(g_device, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        GfxSetTextureStageState(g_device, GFX_TSS_COLORARG2, GFX_TA_CURRENT);
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG2, GFX_TA_CURRENT);
    }
}

void PolyDrawSpriteRot(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimSprtR*>(prim);
    auto* v = reinterpret_cast<VtxCT*>(vtx_buf);
    TexCacheBind(TagPage(prim));
    // The upright rectangle is built first and its corners are then turned in place; the texture
    // coordinates stay with their corners, so the image turns along.
    RectCT(v, p.x, p.y, p.w, p.h, RgbaToArgb(p.color), p.u, p.v, p.w, p.h);
    // Negative angles wrap like positive ones.
    const int32_t s = sin_tbl[static_cast<std::size_t>(p.angle & 4095)];
    // A full turn is 4096 steps, so the cosine is the sine a quarter turn, 1024 steps, further on.
    // An angle of -1024 becomes 3072 under the mask.
    const int32_t c = sin_tbl[static_cast<std::size_t>((p.angle + 1024) & 4095)];
    for (int i = 0; i < 4; ++i) {
        // Both offsets are taken before either coordinate is written, because the new y also needs
        // the old x. The pivot is in screen pixels, like the corners.
        const int32_t dx = static_cast<int32_t>(v[i].x) - p.px,
                      dy = static_cast<int32_t>(v[i].y) - p.py;
        // Dividing by 4096 removes the scale of the table values and drops the fraction, so
        // corners land on whole pixels. With s = 4096 and c = 0, a corner 10 right of the pivot
        // moves to 10 below it, which is clockwise on screen.
        v[i].x = static_cast<float>(p.px + (c * dx - s * dy) / 4096);
        v[i].y = static_cast<float>(p.py + (s * dx + c * dy) / 4096);
    }
    DrawStrip(v, kFvfVtxCT, sizeof(VtxCT));
}

void PolyDrawQuadGT(Prim* prim, uint8_t* vtx_buf) {
    const auto& p = *reinterpret_cast<PrimQuadGT*>(prim);
    auto* v = reinterpret_cast<VtxCT*>(vtx_buf);
    TexCacheBind(TagPage(prim));
    // Each corner has its own position, colour and texel, so any four-sided shape is possible, but
    // the corners must come in strip order: 1 and 2 are the ends of the shared diagonal.
    for (int i = 0; i < 4; ++i)
        v[i] = Vertex(p.xy[i][0], p.xy[i][1], RgbaToArgb(p.c[i]), p.uv[i][0], p.uv[i][1]);
    DrawStrip(v, kFvfVtxCT, sizeof(VtxCT));
}
