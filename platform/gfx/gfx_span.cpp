// Span functions specialised per state combination: each primitive is given
// the one whose texture, shading, stage, alpha test, depth and blend steps
// fit it, with nothing decided per pixel. Every combination that the draw
// pass and its renderers can produce has one; the texture tester's other
// stage operations and the rarer blend factors go to the general span, which
// gives the same bytes.
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_span_key.h"

namespace gfx {
namespace {

// Draws nothing: the primitive's constant alpha fails the alpha test.
void SpanNothing(const SpanCtx&, const SpanIn&, uint32_t*, uint16_t*) {}

bool IsTexture(uint32_t arg) { return arg == GFX_TA_TEXTURE; }
bool IsDiffuse(uint32_t arg) { return arg == GFX_TA_DIFFUSE || arg == GFX_TA_CURRENT; }

// What the stage's colour is, when it is one of the simple forms.
bool ColorForm(const Pipeline& p, Color* out) {
    const uint32_t a1 = p.color_arg1, a2 = p.color_arg2;
    switch (p.color_op) {
    case GFX_TOP_MODULATE:
        if ((IsTexture(a1) && IsDiffuse(a2)) || (IsDiffuse(a1) && IsTexture(a2))) {
            *out = Color::Modulate;
            return true;
        }
        return false;
    case GFX_TOP_SELECTARG1:
    case GFX_TOP_SELECTARG2: {
        const uint32_t a = p.color_op == GFX_TOP_SELECTARG1 ? a1 : a2;
        if (IsTexture(a)) *out = Color::Texture;
        if (IsDiffuse(a)) *out = Color::Diffuse;
        return IsTexture(a) || IsDiffuse(a);
    }
    case GFX_TOP_DISABLE: *out = Color::Diffuse; return true;
    }
    return false;
}

bool AlphaForm(const Pipeline& p, Alpha* out) {
    const uint32_t a1 = p.alpha_arg1, a2 = p.alpha_arg2;
    switch (p.alpha_op) {
    case GFX_TOP_SELECTARG1:
    case GFX_TOP_SELECTARG2: {
        const uint32_t a = p.alpha_op == GFX_TOP_SELECTARG1 ? a1 : a2;
        if (IsTexture(a)) *out = Alpha::Texture;
        if (IsDiffuse(a)) *out = Alpha::Diffuse;
        return IsTexture(a) || IsDiffuse(a);
    }
    // The diffuse alpha lerped with itself is itself.
    case GFX_TOP_BLENDDIFFUSEALPHA:
    case GFX_TOP_BLENDCURRENTALPHA: *out = Alpha::Diffuse; return IsDiffuse(a1) && IsDiffuse(a2);
    case GFX_TOP_DISABLE: *out = Alpha::Diffuse; return true;
    }
    return false;
}

bool BlendForm(const Pipeline& p, Blend* out) {
    const uint32_t s = p.src_blend, d = p.dst_blend;
    if (p.blend == 0 || (s == GFX_BLEND_ONE && d == GFX_BLEND_ZERO))
        *out = Blend::Off;
    else if (s == GFX_BLEND_SRCALPHA && d == GFX_BLEND_INVSRCALPHA)
        *out = Blend::AlphaInv;
    else if (s == GFX_BLEND_SRCALPHA && d == GFX_BLEND_ONE)
        *out = Blend::AlphaOne;
    else if (s == GFX_BLEND_SRCCOLOR && d == GFX_BLEND_ONE)
        *out = Blend::ColorOne;
    else
        return false;
    return true;
}

bool g_general_only = false;
bool g_sse2_only = false;

// The widest spans the processor runs; without x86 spans, the general one for every key.
const SpanTable& Table() {
#if VELDRUNE_GFX_X86
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && !g_sse2_only ? SpanTableAvx2() : SpanTableSse2();
#else
    static constexpr SpanTable kGeneralOnly = [] {
        SpanTable table{};
        for (SpanFns& f : table) f = SpanFns{SpanGeneral, nullptr};
        return table;
    }();
    return kGeneralOnly;
#endif
}

} // namespace

void UseGeneralSpansOnly(bool on) { g_general_only = on; }
void UseSse2SpansOnly(bool on) { g_sse2_only = on; }

SpanFns ChooseSpan(const Pipeline& p, const PrimHead& h, bool z_is_zero) {
    constexpr SpanFns kGeneral{SpanGeneral, nullptr};
    if (g_general_only) return kGeneral;
    Key k{};
    k.tex = p.texels == nullptr ? Tex::None : (h.linear ? Tex::Linear : Tex::Point);
    if (!ColorForm(p, &k.color) || !AlphaForm(p, &k.alpha) || !BlendForm(p, &k.blend))
        return kGeneral;
    // An unbound stage reads opaque white.
    if (k.tex == Tex::None) {
        if (k.color == Color::Texture) return kGeneral;
        k.color = Color::Diffuse;
        if (k.alpha == Alpha::Texture) k.alpha = Alpha::One;
    }
    // Opaque white vertices leave the texture as it is.
    if (!h.gouraud && k.color == Color::Modulate && (h.flat_diffuse & 0x00ffffffu) == 0x00ffffffu)
        k.color = Color::Texture;
    k.gouraud = h.gouraud && (k.color != Color::Texture || k.alpha == Alpha::Diffuse);
    const bool constant_alpha = k.alpha == Alpha::One || (k.alpha == Alpha::Diffuse && !h.gouraud);
    if (constant_alpha) {
        const uint32_t a = k.alpha == Alpha::One ? 255 : h.flat_diffuse >> 24;
        if (!AlphaPasses(p, a)) return SpanFns{SpanNothing, nullptr};
    } else {
        // Specialised alpha tests are the draw pass's "not 0".
        k.alpha_test = p.alpha_test != 0 && p.alpha_func != GFX_CMP_ALWAYS;
        if (k.alpha_test && (p.alpha_func != GFX_CMP_NOTEQUAL || p.alpha_ref != 0)) return kGeneral;
    }
    if (p.z_enable == 0) {
        k.depth = Depth::None;
    } else if (z_is_zero) {
        // Depth 0 passes "less or equal" everywhere.
        k.depth = p.z_write != 0 ? Depth::Write : Depth::None;
    } else {
        k.depth = p.z_write != 0 ? Depth::TestWrite : Depth::Test;
    }
    return Specialised(k) ? Table()[static_cast<size_t>(IndexOf(k))] : kGeneral;
}

} // namespace gfx
