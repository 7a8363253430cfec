// Span functions specialised per state combination: each primitive is given
// the one whose texture, shading, stage, alpha test, depth and blend steps
// fit it, with nothing decided per pixel. Every combination that the draw
// pass and its renderers can produce has one; the texture tester's other
// stage operations and the rarer blend factors go to the general span, which
// gives the same bytes.
#include <array>
#include <utility>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_pixel.h"

namespace gfx {
namespace {

enum class Tex : uint8_t { None, Point, Linear };
enum class Color : uint8_t { Texture, Diffuse, Modulate };
enum class Alpha : uint8_t { Texture, Diffuse, One };
enum class Depth : uint8_t { None, Test, Write, TestWrite };
enum class Blend : uint8_t { Off, AlphaInv, AlphaOne, ColorOne };

struct Key {
    Tex tex;
    bool gouraud;
    Color color;
    Alpha alpha;
    bool alpha_test;
    Depth depth;
    Blend blend;
};

constexpr int kKeySpace = 3 * 2 * 3 * 3 * 2 * 4 * 4;

constexpr int IndexOf(const Key& k) {
    int i = static_cast<int>(k.tex);
    i = i * 2 + (k.gouraud ? 1 : 0);
    i = i * 3 + static_cast<int>(k.color);
    i = i * 3 + static_cast<int>(k.alpha);
    i = i * 2 + (k.alpha_test ? 1 : 0);
    i = i * 4 + static_cast<int>(k.depth);
    return i * 4 + static_cast<int>(k.blend);
}

// A key is specialised when a primitive can arrive with it: untextured
// drawing modulates the diffuse colour; shading only counts when the colour or
// alpha comes from the vertices; a constant alpha has its test settled before
// drawing; blended drawing writes no depth.
constexpr bool Specialised(const Key& k) {
    if (k.tex == Tex::None) {
        if (k.color != Color::Diffuse || k.alpha == Alpha::Texture) return false;
    } else if (k.color == Color::Diffuse || k.alpha == Alpha::One) {
        return false;
    }
    const bool uses_vertex = k.color != Color::Texture || k.alpha == Alpha::Diffuse;
    if (k.gouraud && !uses_vertex) return false;
    const bool constant_alpha = k.alpha == Alpha::One || (k.alpha == Alpha::Diffuse && !k.gouraud);
    if (constant_alpha && k.alpha_test) return false;
    if (k.blend != Blend::Off && (k.depth == Depth::Write || k.depth == Depth::TestWrite))
        return false;
    return true;
}

constexpr Key KeyAt(int index) {
    Key k{};
    k.blend = static_cast<Blend>(index % 4);
    index /= 4;
    k.depth = static_cast<Depth>(index % 4);
    index /= 4;
    k.alpha_test = index % 2 != 0;
    index /= 2;
    k.alpha = static_cast<Alpha>(index % 3);
    index /= 3;
    k.color = static_cast<Color>(index % 3);
    index /= 3;
    k.gouraud = index % 2 != 0;
    index /= 2;
    k.tex = static_cast<Tex>(index);
    return k;
}

constexpr int CountSpecialised() {
    int n = 0;
    for (int i = 0; i < kKeySpace; ++i) n += Specialised(KeyAt(i)) ? 1 : 0;
    return n;
}
constexpr int kSpecialisedCount = CountSpecialised();

constexpr auto kKeys = [] {
    std::array<Key, kSpecialisedCount> keys{};
    int n = 0;
    for (int i = 0; i < kKeySpace; ++i)
        if (Specialised(KeyAt(i))) keys[static_cast<size_t>(n++)] = KeyAt(i);
    return keys;
}();

template <Key K>
void SpanFused(const SpanCtx& ctx, const SpanIn& in, uint32_t* color, uint16_t* depth) {
    const uint32_t* texels = ctx.texels;
    const bool* pass = ctx.pipe->alpha_pass;
    const uint32_t flat = ctx.flat_diffuse;
    int32_t u = in.u, v = in.v, z = in.z;
    int32_t cr = in.c[0], cg = in.c[1], cb = in.c[2], ca = in.c[3];
    const int32_t du = in.du, dv = in.dv, dz = in.dz;
    const int32_t dr = in.dc[0], dg = in.dc[1], db = in.dc[2], da = in.dc[3];
    for (int i = 0; i < in.n; ++i) {
        uint32_t t = 0xffffffffu;
        if constexpr (K.tex == Tex::Point) t = SamplePoint(texels, u, v);
        if constexpr (K.tex == Tex::Linear) t = SampleLinear(texels, u, v);
        uint32_t d = flat;
        if constexpr (K.gouraud)
            d = Argb(static_cast<uint32_t>(ca >> 16), static_cast<uint32_t>(cr >> 16),
                     static_cast<uint32_t>(cg >> 16), static_cast<uint32_t>(cb >> 16));
        uint32_t rgb;
        if constexpr (K.color == Color::Texture) rgb = t & 0x00ffffffu;
        if constexpr (K.color == Color::Diffuse) rgb = d & 0x00ffffffu;
        if constexpr (K.color == Color::Modulate) rgb = ModulateRgb(t, d);
        uint32_t a = 255;
        if constexpr (K.alpha == Alpha::Texture) a = ChA(t);
        if constexpr (K.alpha == Alpha::Diffuse) a = ChA(d);
        const uint16_t z16 = static_cast<uint16_t>(z >> 15);
        bool ok = true;
        if constexpr (K.alpha_test) ok = pass[a];
        if constexpr (K.depth == Depth::Test || K.depth == Depth::TestWrite)
            ok = ok && z16 <= depth[i];
        if (ok) {
            if constexpr (K.blend == Blend::AlphaInv)
                rgb = AddRgbSat(MulRgb(rgb, a), MulRgb(color[i], 255 - a));
            if constexpr (K.blend == Blend::AlphaOne) rgb = AddRgbSat(MulRgb(rgb, a), color[i]);
            if constexpr (K.blend == Blend::ColorOne)
                rgb = AddRgbSat(ModulateRgb(rgb, rgb), color[i]);
            color[i] = rgb | 0xff000000u;
            if constexpr (K.depth == Depth::Write || K.depth == Depth::TestWrite) depth[i] = z16;
        }
        if constexpr (K.tex != Tex::None) {
            u += du;
            v += dv;
        }
        if constexpr (K.depth != Depth::None) z += dz;
        if constexpr (K.gouraud) {
            cr += dr;
            cg += dg;
            cb += db;
            ca += da;
        }
    }
}

// Draws nothing: the primitive's constant alpha fails the alpha test.
void SpanNothing(const SpanCtx&, const SpanIn&, uint32_t*, uint16_t*) {}

template <size_t... I> constexpr auto MakeTable(std::index_sequence<I...>) {
    std::array<SpanFn, kKeySpace> table{};
    ((table[static_cast<size_t>(IndexOf(kKeys[I]))] = &SpanFused<kKeys[I]>), ...);
    return table;
}
constexpr auto kTable = MakeTable(std::make_index_sequence<kSpecialisedCount>());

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

} // namespace

void UseGeneralSpansOnly(bool on) { g_general_only = on; }

SpanFn ChooseSpan(const Pipeline& p, const PrimHead& h, bool z_is_zero) {
    if (g_general_only) return SpanGeneral;
    Key k{};
    k.tex = p.texels == nullptr ? Tex::None : (h.linear ? Tex::Linear : Tex::Point);
    if (!ColorForm(p, &k.color) || !AlphaForm(p, &k.alpha) || !BlendForm(p, &k.blend))
        return SpanGeneral;
    // An unbound stage reads opaque white.
    if (k.tex == Tex::None) {
        if (k.color == Color::Texture) return SpanGeneral;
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
        if (!p.alpha_pass[a]) return SpanNothing;
    } else {
        k.alpha_test = p.alpha_test != 0;
    }
    if (p.z_enable == 0) {
        k.depth = Depth::None;
    } else if (z_is_zero) {
        // Depth 0 passes "less or equal" everywhere.
        k.depth = p.z_write != 0 ? Depth::Write : Depth::None;
    } else {
        k.depth = p.z_write != 0 ? Depth::TestWrite : Depth::Test;
    }
    const SpanFn fn = Specialised(k) ? kTable[static_cast<size_t>(IndexOf(k))] : nullptr;
    return fn != nullptr ? fn : SpanGeneral;
}

} // namespace gfx
