/*
 * Sorts primitives by depth without comparing them: the bucket heads form one linked chain, and
 * each primitive is spliced in behind the head of its bucket. A frame needs OtReset, then OtAdd,
 * then OtDraw, which walks the chain and calls the renderer of each kind. Primitives are linked
 * and not copied, so they must stay alive and unchanged until the walk is over. The renderers
 * change textures through the cache functions here, which share g_pass with the walk.
 */
#include "engine/ot.h"

#include <array>

#include "engine/graphics.h"
#include "engine/model.h"
#include "engine/poly.h"
#include "engine/prim3d.h"
#include "engine/terrain.h"
#include "engine/texture.h"

Ot g_ot;
alignas(16) uint8_t g_vtx_buf[kVtxBufSize];

namespace {

// The renderer of each kind; kinds without one (81 among them) draw nothing.
constexpr int kKindCount = PRIM_LABELS + 1;
constexpr std::array<PolyDrawFn, kKindCount> kRenderers = [] {
    std::array<PolyDrawFn, kKindCount> r{};
    r[PRIM_LINE] = PolyDrawLine;
    r[PRIM_BOX] = PolyDrawRectLine;
    r[PRIM_FRAME] = PolyDrawRectFrame;
    r[PRIM_TILE] = PolyDrawTile;
    r[PRIM_SPRT] = PolyDrawSprite;
    r[PRIM_SPRT_C] = PolyDrawSpriteColor;
    r[PRIM_SPRT_S] = PolyDrawSpriteScaled;
    r[PRIM_SPRT_B] = PolyDrawSpriteBlend;
    r[PRIM_SPRT_R] = PolyDrawSpriteRot;
    r[PRIM_TRI_G] = PolyDrawTriangleG;
    r[PRIM_QUAD_GT] = PolyDrawQuadGT;
    r[PRIM_TEXT] = PolyDrawText;
    r[PRIM_BILL_3D] = PolyDrawBillboards3D;
    r[PRIM_PT_3D] = PolyDrawPoints3D;
    r[PRIM_LN_3D] = PolyDrawLines3D;
    r[PRIM_FT4_3D] = PolyDrawQuadsT3D;
    r[PRIM_G4_3D] = PolyDrawQuadsG3D;
    r[PRIM_GT4_3D] = PolyDrawQuadsGT3D;
    r[PRIM_TERRAIN] = PolyDrawTerrain;
    r[PRIM_MODEL] = PolyDrawModel;
    r[PRIM_LABELS] = PolyDrawLabels;
    return r;
}();

// The kind is a whole byte, so values up to 255 can arrive while the table ends at 91; 81 finds an
// empty entry and 200 fails the range check, and both give null.
PolyDrawFn RendererOf(uint32_t kind) {
    return kind < kRenderers.size() ? kRenderers[kind] : nullptr;
}

// The draw pass's state.
struct DrawPass {
    // tex_page counts only while tex_bound is set; unbinding leaves the old number in it.
    bool tex_bound;
    int tex_page;
    uint32_t alpha_mode; // 0 opaque, 1 semi-transparent
    // The factors last sent to the device. They outlast opaque stretches, so returning to the same
    // blend sends nothing.
    uint32_t s_alp, d_alp;
};
DrawPass g_pass;

GfxTexture* PageTexture(int page) {
    return page >= 0 && page < kTexPageCount ? g_tex[page] : nullptr;
}

void SetOpaqueStates() {
    GfxSetRenderState(g_device, GFX_RS_ALPHABLENDENABLE, 0);
    GfxSetRenderState(g_device, GFX_RS_ZWRITEENABLE, 1);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG2, GFX_TA_CURRENT);
}

// The blend factors are read from a tag only when drawing turns
// semi-transparent, so a run of semi-transparent primitives in one bucket
// shares the factors of its first primitive.
void SwitchAlphaMode(uint32_t tag) {
    // Bucket heads have tag 0, so passing one turns drawing opaque again and a semi-transparent
    // run cannot reach into the next bucket.
    const uint32_t a = PrimAlpha(tag);
    if (a == g_pass.alpha_mode) return;
    if (a == 1) {
        GfxSetRenderState(g_device, GFX_RS_ALPHABLENDENABLE, 1);
        // Semi-transparent pixels leave the depth buffer alone, so they don't hide what is drawn
        // behind them later.
        GfxSetRenderState(g_device, GFX_RS_ZWRITEENABLE, 0);
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAOP, GFX_TOP_BLENDDIFFUSEALPHA);
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG0, GFX_TA_TEXTURE);
        GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG1, GFX_TA_CURRENT);
        if (PrimSAlp(tag) != g_pass.s_alp) {
            g_pass.s_alp = PrimSAlp(tag);
            GfxSetRenderState(g_device, GFX_RS_SRCBLEND, g_pass.s_alp);
        }
        if (PrimDAlp(tag) != g_pass.d_alp) {
            g_pass.d_alp = PrimDAlp(tag);
            GfxSetRenderState(g_device, GFX_RS_DESTBLEND, g_pass.d_alp);
        }
    } else {
        SetOpaqueStates();
    }
    g_pass.alpha_mode = a;
}

} // namespace

void TexCacheBind(int page) {
    if (page >= kTexPageCount) {
        TexCacheUnbind();
        return;
    }
    // Compares page numbers and not textures: if g_tex[page] is replaced while its page is bound,
    // only a forced bind picks up the new one.
    if (g_pass.tex_bound && g_pass.tex_page == page) return;
    TexCacheBindForced(page);
}

void TexCacheBindForced(int page) {
    if (page < 0 || page >= kTexPageCount) {
        GfxSetTexture(g_device, nullptr);
        g_pass.tex_bound = false;
        return;
    }
    GfxSetTexture(g_device, PageTexture(page));
    g_pass.tex_bound = true;
    g_pass.tex_page = page;
}

void TexCacheUnbind() {
    if (!g_pass.tex_bound) return;
    GfxSetTexture(g_device, nullptr);
    g_pass.tex_bound = false;
}

// Rewriting the links drops whatever was queued before. With n = 3 the chain is 0, 1, 2, null;
// with n of 0 or less, OtAdd and OtDraw do nothing.
void OtReset(Ot* ot, int32_t n) {
    if (n > kOtSize) n = kOtSize;
    for (int32_t i = 0; i < n; ++i) {
        ot->head[i].tag = 0;
        ot->head[i].next = i + 1 < n ? &ot->head[i + 1] : nullptr;
    }
    ot->n = n;
}

void OtAdd(Ot* ot, uint32_t kind, Prim* prim, int32_t depth) {
    // The cast turns a negative depth into a huge one, so one comparison rejects both ends. The
    // last bucket is refused because its head ends the walk: with n = 512, depths 0 to 510 are
    // accepted.
    if (ot->n < 1 || static_cast<uint32_t>(depth) >= static_cast<uint32_t>(ot->n - 1)) return;
    Prim* head = &ot->head[depth];
    prim->tag = (prim->tag & 0x00ffffffu) | kind << 24;
    // A primitive has a single link, so it may be queued only once between resets; adding it twice
    // in a row to one bucket would make it point at itself and the walk would not end.
    prim->next = head->next;
    head->next = prim;
}

void OtDraw(Ot* ot) {
    GfxSetTexture(g_device, PageTexture(0));
    // The record must match the device states set around it, since later switches are skipped when
    // the record already agrees.
    g_pass = DrawPass{true, 0, 0, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA};
    GfxSetRenderState(g_device, GFX_RS_ALPHATESTENABLE, 1);
    // Pixels whose alpha is 0 are discarded, in opaque drawing too, which gives sprites their
    // cut-out shapes.
    GfxSetRenderState(g_device, GFX_RS_ALPHAFUNC, GFX_CMP_NOTEQUAL);
    GfxSetRenderState(g_device, GFX_RS_ALPHAREF, 0);
    GfxSetRenderState(g_device, GFX_RS_ALPHABLENDENABLE, 0);
    GfxSetRenderState(g_device, GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
    GfxSetRenderState(g_device, GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
    GfxSetRenderState(g_device, GFX_RS_ZWRITEENABLE, 1);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG2, GFX_TA_CURRENT);
    if (ot->n > 0) {
        // Stops at the node without a successor, which is the last bucket's head, so nothing
        // drawable is left out. Heads have kind 0 and no renderer.
        for (Prim* node = &ot->head[0]; node->next != nullptr; node = node->next) {
            SwitchAlphaMode(node->tag);
            if (PolyDrawFn draw = RendererOf(PrimKind(node->tag))) draw(node, g_vtx_buf);
        }
    }
    // The last primitive may have been semi-transparent, so the opaque states are put back for
    // whatever draws next.
    GfxSetRenderState(g_device, GFX_RS_ZWRITEENABLE, 1);
    GfxSetRenderState(g_device, GFX_RS_ALPHABLENDENABLE, 0);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    GfxSetTextureStageState(g_device, GFX_TSS_ALPHAARG2, GFX_TA_CURRENT);
}
