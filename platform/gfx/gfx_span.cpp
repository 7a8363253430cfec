// Span functions specialised per state combination: each primitive is given
// the one whose texture, shading, stage, alpha test, depth and blend steps
// fit it, with nothing decided per pixel. Every combination that the draw
// pass and its renderers can produce has one; the texture tester's other
// stage operations and the rarer blend factors go to the general span, which
// gives the same bytes.
#include <array>
#include <utility>

#include <emmintrin.h>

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

// Four pixels at a time in SSE2, 8-bit channels widened to 16-bit lanes, with
// the rounding of gfx_pixel.h, so that four-pixel and one-pixel steps agree.
[[gnu::always_inline]] inline __m128i Mul8x8(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Channel-wise Mul8 of four pixels by four pixels.
[[gnu::always_inline]] inline __m128i Mul8x16(__m128i a, __m128i b) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Mul8x8(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
    const __m128i hi = Mul8x8(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
    return _mm_packus_epi16(lo, hi);
}

// Every channel of each pixel set to that pixel's value in `a32` (0..255 per 32-bit lane).
[[gnu::always_inline]] inline __m128i Spread(__m128i a32) {
    const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 8));
    return _mm_or_si128(a16, _mm_slli_epi32(a16, 16));
}

template <Key K> struct Pixels {
    // One pixel: the reference the four-pixel steps follow.
    [[gnu::always_inline]] static void One(const SpanCtx& ctx, uint32_t t, uint32_t d, int32_t z,
                                           uint32_t* color, uint16_t* depth) {
        uint32_t rgb;
        if constexpr (K.color == Color::Texture) rgb = t & 0x00ffffffu;
        if constexpr (K.color == Color::Diffuse) rgb = d & 0x00ffffffu;
        if constexpr (K.color == Color::Modulate) rgb = ModulateRgb(t, d);
        uint32_t a = 255;
        if constexpr (K.alpha == Alpha::Texture) a = ChA(t);
        if constexpr (K.alpha == Alpha::Diffuse) a = ChA(d);
        const uint16_t z16 = static_cast<uint16_t>(z >> 15);
        bool ok = true;
        if constexpr (K.alpha_test) ok = a != 0;
        if constexpr (K.depth == Depth::Test || K.depth == Depth::TestWrite)
            ok = ok && z16 <= *depth;
        (void)ctx;
        if (!ok) return;
        if constexpr (K.blend == Blend::AlphaInv)
            rgb = AddRgbSat(MulRgb(rgb, a), MulRgb(*color, 255 - a));
        if constexpr (K.blend == Blend::AlphaOne) rgb = AddRgbSat(MulRgb(rgb, a), *color);
        if constexpr (K.blend == Blend::ColorOne) rgb = AddRgbSat(ModulateRgb(rgb, rgb), *color);
        *color = rgb | 0xff000000u;
        if constexpr (K.depth == Depth::Write || K.depth == Depth::TestWrite) *depth = z16;
    }

    // Four pixels: t, d their texels and diffuse colours, z32 their depths in
    // 16-bit units.
    [[gnu::always_inline]] static void Four(__m128i t, __m128i d, __m128i z32, uint32_t* color,
                                            uint16_t* depth) {
        const __m128i rgb_mask = _mm_set1_epi32(0x00ffffff);
        __m128i rgb;
        if constexpr (K.color == Color::Texture) rgb = t;
        if constexpr (K.color == Color::Diffuse) rgb = d;
        if constexpr (K.color == Color::Modulate) rgb = Mul8x16(t, d);
        __m128i a = _mm_set1_epi32(255);
        if constexpr (K.alpha == Alpha::Texture) a = _mm_srli_epi32(t, 24);
        if constexpr (K.alpha == Alpha::Diffuse) a = _mm_srli_epi32(d, 24);
        __m128i ok = _mm_set1_epi32(-1);
        if constexpr (K.alpha_test) ok = _mm_xor_si128(_mm_cmpeq_epi32(a, _mm_setzero_si128()), ok);
        __m128i old_z = _mm_setzero_si128();
        if constexpr (K.depth != Depth::None) {
            old_z = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(depth)),
                                       _mm_setzero_si128());
        }
        if constexpr (K.depth == Depth::Test || K.depth == Depth::TestWrite)
            ok = _mm_andnot_si128(_mm_cmpgt_epi32(z32, old_z), ok);
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(color));
        if constexpr (K.blend == Blend::AlphaInv) {
            const __m128i sa = Spread(a), inv = Spread(_mm_sub_epi32(_mm_set1_epi32(255), a));
            rgb = _mm_adds_epu8(Mul8x16(rgb, sa), Mul8x16(old, inv));
        }
        if constexpr (K.blend == Blend::AlphaOne) rgb = _mm_adds_epu8(Mul8x16(rgb, Spread(a)), old);
        if constexpr (K.blend == Blend::ColorOne) rgb = _mm_adds_epu8(Mul8x16(rgb, rgb), old);
        const __m128i out = _mm_or_si128(_mm_and_si128(rgb, rgb_mask),
                                         _mm_set1_epi32(static_cast<int>(0xff000000u)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(color),
                         _mm_or_si128(_mm_and_si128(ok, out), _mm_andnot_si128(ok, old)));
        if constexpr (K.depth == Depth::Write || K.depth == Depth::TestWrite) {
            const __m128i z = _mm_or_si128(_mm_and_si128(ok, z32), _mm_andnot_si128(ok, old_z));
            // Packed to 16 bits through the signed range.
            const __m128i bias = _mm_set1_epi32(32768);
            const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(z, bias), _mm_setzero_si128());
            _mm_storel_epi64(reinterpret_cast<__m128i*>(depth),
                             _mm_xor_si128(packed, _mm_set1_epi16(-32768)));
        }
    }
};

template <Tex T>
[[gnu::always_inline]] inline uint32_t Sample(const uint32_t* texels, int32_t u, int32_t v) {
    if constexpr (T == Tex::Point) return SamplePoint(texels, u, v);
    if constexpr (T == Tex::Linear) return SampleLinear(texels, u, v);
    return 0xffffffffu;
}

[[gnu::always_inline]] inline __m128i Ramp(int32_t start, int32_t step) {
    return _mm_setr_epi32(start, start + step, start + 2 * step, start + 3 * step);
}

// (a (256 - w) + b w) / 256 in 16-bit lanes, as LerpTexel does per channel.
[[gnu::always_inline]] inline __m128i Lerp16(__m128i a, __m128i b, __m128i w) {
    const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w)), 8);
}

// The weights of four pixels (32-bit lanes) spread over the 16-bit lanes of
// the first two pixels, or of the last two.
[[gnu::always_inline]] inline __m128i PairWeights(__m128i w32, bool last_two) {
    const __m128i w = _mm_or_si128(w32, _mm_slli_epi32(w32, 16));
    return last_two ? _mm_unpackhi_epi32(w, w) : _mm_unpacklo_epi32(w, w);
}

// SampleLinear of the four pixels at u + k du, v + k dv.
[[gnu::always_inline]] inline __m128i SampleLinear4(const uint32_t* texels, int32_t u, int32_t v,
                                                    int32_t du, int32_t dv) {
    const __m128i half = _mm_set1_epi32(0x8000), mask = _mm_set1_epi32(255);
    const __m128i one = _mm_set1_epi32(1);
    const __m128i us = _mm_sub_epi32(Ramp(u, du), half), vs = _mm_sub_epi32(Ramp(v, dv), half);
    const __m128i fu = _mm_and_si128(_mm_srli_epi32(us, 8), mask);
    const __m128i fv = _mm_and_si128(_mm_srli_epi32(vs, 8), mask);
    const __m128i x0 = _mm_and_si128(_mm_srai_epi32(us, 16), mask);
    const __m128i x1 = _mm_and_si128(_mm_add_epi32(x0, one), mask);
    const __m128i ty = _mm_srai_epi32(vs, 16);
    const __m128i y0 = _mm_slli_epi32(_mm_and_si128(ty, mask), 8);
    const __m128i y1 = _mm_slli_epi32(_mm_and_si128(_mm_add_epi32(ty, one), mask), 8);
    alignas(16) uint32_t i00[4], i10[4], i01[4], i11[4], t00[4], t10[4], t01[4], t11[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(i00), _mm_or_si128(y0, x0));
    _mm_store_si128(reinterpret_cast<__m128i*>(i10), _mm_or_si128(y0, x1));
    _mm_store_si128(reinterpret_cast<__m128i*>(i01), _mm_or_si128(y1, x0));
    _mm_store_si128(reinterpret_cast<__m128i*>(i11), _mm_or_si128(y1, x1));
    for (int k = 0; k < 4; ++k) {
        t00[k] = texels[i00[k]];
        t10[k] = texels[i10[k]];
        t01[k] = texels[i01[k]];
        t11[k] = texels[i11[k]];
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(t00));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(t10));
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(t01));
    const __m128i d = _mm_load_si128(reinterpret_cast<const __m128i*>(t11));
    const __m128i wu0 = PairWeights(fu, false), wv0 = PairWeights(fv, false);
    const __m128i wu1 = PairWeights(fu, true), wv1 = PairWeights(fv, true);
    const __m128i lo =
        Lerp16(Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wu0),
               Lerp16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), wu0), wv0);
    const __m128i hi =
        Lerp16(Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wu1),
               Lerp16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), wu1), wv1);
    return _mm_packus_epi16(lo, hi);
}

template <Key K>
void SpanFused(const SpanCtx& ctx, const SpanIn& in, uint32_t* color, uint16_t* depth) {
    const uint32_t* texels = ctx.texels;
    int32_t u = in.u, v = in.v, z = in.z;
    int32_t c[4] = {in.c[0], in.c[1], in.c[2], in.c[3]};
    const int32_t du = in.du, dv = in.dv, dz = in.dz;
    // Copying texels gains nothing from four-pixel steps; arithmetic does.
    constexpr bool kWide = K.blend != Blend::Off || K.color == Color::Modulate;
    int i = 0;
    if constexpr (kWide) {
        __m128i cv[4], dcv[4];
        for (int k = 0; k < 4; ++k) {
            cv[k] = Ramp(c[k], in.dc[k]);
            dcv[k] = _mm_set1_epi32(4 * in.dc[k]);
        }
        __m128i zv = Ramp(z, dz);
        const __m128i dzv = _mm_set1_epi32(4 * dz);
        for (; i + 4 <= in.n; i += 4) {
            __m128i t = _mm_set1_epi32(-1);
            if constexpr (K.tex == Tex::Point)
                t = _mm_setr_epi32(static_cast<int>(SamplePoint(texels, u, v)),
                                   static_cast<int>(SamplePoint(texels, u + du, v + dv)),
                                   static_cast<int>(SamplePoint(texels, u + 2 * du, v + 2 * dv)),
                                   static_cast<int>(SamplePoint(texels, u + 3 * du, v + 3 * dv)));
            if constexpr (K.tex == Tex::Linear) t = SampleLinear4(texels, u, v, du, dv);
            __m128i d = _mm_set1_epi32(static_cast<int>(ctx.flat_diffuse));
            if constexpr (K.gouraud) {
                const __m128i ar = _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(cv[3], 16), 24),
                                                _mm_slli_epi32(_mm_srli_epi32(cv[0], 16), 16));
                const __m128i gb = _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(cv[1], 16), 8),
                                                _mm_srli_epi32(cv[2], 16));
                d = _mm_or_si128(ar, gb);
                for (int k = 0; k < 4; ++k) cv[k] = _mm_add_epi32(cv[k], dcv[k]);
            }
            Pixels<K>::Four(t, d, _mm_srli_epi32(zv, 15), color + i, depth + i);
            zv = _mm_add_epi32(zv, dzv);
            u += 4 * du;
            v += 4 * dv;
        }
        z += i * dz;
        for (int k = 0; k < 4; ++k) c[k] += i * in.dc[k];
    }
    // Screen sprites and glyphs: one texel row and one depth along the span.
    if constexpr (!kWide && K.tex == Tex::Point && !K.gouraud) {
        if (dv == 0 && dz == 0) {
            const uint32_t* row =
                texels + ((static_cast<uint32_t>(v >> 16) & kTexMask) << kTexShift);
            for (; i < in.n; ++i, u += du)
                Pixels<K>::One(ctx, row[static_cast<uint32_t>(u >> 16) & kTexMask],
                               ctx.flat_diffuse, z, color + i, depth + i);
            return;
        }
    }
    for (; i < in.n; ++i) {
        const uint32_t t = Sample<K.tex>(texels, u, v);
        uint32_t d = ctx.flat_diffuse;
        if constexpr (K.gouraud)
            d = Argb(static_cast<uint32_t>(c[3] >> 16), static_cast<uint32_t>(c[0] >> 16),
                     static_cast<uint32_t>(c[1] >> 16), static_cast<uint32_t>(c[2] >> 16));
        Pixels<K>::One(ctx, t, d, z, color + i, depth + i);
        u += du;
        v += dv;
        z += dz;
        for (int k = 0; k < 4; ++k) c[k] += in.dc[k];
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
        if (!AlphaPasses(p, a)) return SpanNothing;
    } else {
        // Specialised alpha tests are the draw pass's "not 0".
        k.alpha_test = p.alpha_test != 0 && p.alpha_func != GFX_CMP_ALWAYS;
        if (k.alpha_test && (p.alpha_func != GFX_CMP_NOTEQUAL || p.alpha_ref != 0))
            return SpanGeneral;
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
