// The specialised span functions, compiled once per instruction set: each
// file that includes this gets its own copies (the anonymous namespace), built
// with that file's target options; with AVX2 they take eight pixels a step.
#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <immintrin.h>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_pixel.h"
#include "platform/gfx/gfx_span_key.h"

namespace gfx {
namespace {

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

#ifdef __AVX2__
// The same eight pixels at a time in AVX2; its byte and word steps work within
// each 128-bit half, so every half goes exactly as four pixels in SSE2 do.
[[gnu::always_inline]] inline __m256i Mul8x8(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

[[gnu::always_inline]] inline __m256i Mul8x16(__m256i a, __m256i b) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = Mul8x8(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero));
    const __m256i hi = Mul8x8(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero));
    return _mm256_packus_epi16(lo, hi);
}

[[gnu::always_inline]] inline __m256i Spread(__m256i a32) {
    const __m256i a16 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 8));
    return _mm256_or_si256(a16, _mm256_slli_epi32(a16, 16));
}
#endif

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

#ifdef __AVX2__
    // Eight pixels, as Four, on the target's colours and depths (16-bit units
    // in 32-bit lanes) held in `color` and `z`.
    [[gnu::always_inline]] static void Eight(__m256i t, __m256i d, __m256i z32, __m256i& color,
                                             __m256i& z) {
        __m256i rgb;
        if constexpr (K.color == Color::Texture) rgb = t;
        if constexpr (K.color == Color::Diffuse) rgb = d;
        if constexpr (K.color == Color::Modulate) rgb = Mul8x16(t, d);
        __m256i a = _mm256_set1_epi32(255);
        if constexpr (K.alpha == Alpha::Texture) a = _mm256_srli_epi32(t, 24);
        if constexpr (K.alpha == Alpha::Diffuse) a = _mm256_srli_epi32(d, 24);
        __m256i ok = _mm256_set1_epi32(-1);
        if constexpr (K.alpha_test)
            ok = _mm256_xor_si256(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()), ok);
        if constexpr (K.depth == Depth::Test || K.depth == Depth::TestWrite)
            ok = _mm256_andnot_si256(_mm256_cmpgt_epi32(z32, z), ok);
        const __m256i old = color;
        if constexpr (K.blend == Blend::AlphaInv) {
            const __m256i sa = Spread(a), inv = Spread(_mm256_sub_epi32(_mm256_set1_epi32(255), a));
            rgb = _mm256_adds_epu8(Mul8x16(rgb, sa), Mul8x16(old, inv));
        }
        if constexpr (K.blend == Blend::AlphaOne)
            rgb = _mm256_adds_epu8(Mul8x16(rgb, Spread(a)), old);
        if constexpr (K.blend == Blend::ColorOne) rgb = _mm256_adds_epu8(Mul8x16(rgb, rgb), old);
        const __m256i out = _mm256_or_si256(rgb, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
        color = _mm256_blendv_epi8(old, out, ok);
        if constexpr (K.depth == Depth::Write || K.depth == Depth::TestWrite)
            z = _mm256_blendv_epi8(z, z32, ok);
    }

    static constexpr bool kReadsDepth = K.depth != Depth::None;
    static constexpr bool kWritesDepth = K.depth == Depth::Write || K.depth == Depth::TestWrite;

    // Eight pixels of the target through f(colours, depths).
    template <typename F>
    [[gnu::always_inline]] static void Whole(uint32_t* color, uint16_t* depth, F f) {
        __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(color));
        __m256i z = _mm256_setzero_si256();
        if constexpr (kReadsDepth)
            z = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(depth)));
        f(c, z);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(color), c);
        if constexpr (kWritesDepth)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(depth),
                _mm_packus_epi32(_mm256_castsi256_si128(z), _mm256_extracti128_si256(z, 1)));
    }

    // The last n < 8 pixels of a span, touching nothing past its end (the
    // next pixels may be another thread's).
    template <typename F>
    [[gnu::always_inline]] static void Partial(int n, int room, uint32_t* color, uint16_t* depth,
                                               F f) {
        const __m256i mask =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        if (room >= 8) {
            // The pixels after the span on its row are this thread's.
            Whole(color, depth, [&](__m256i& c, __m256i& z) {
                const __m256i c0 = c, z0 = z;
                f(c, z);
                c = _mm256_blendv_epi8(c0, c, mask);
                z = _mm256_blendv_epi8(z0, z, mask);
            });
            return;
        }
        __m256i c = _mm256_maskload_epi32(reinterpret_cast<const int*>(color), mask);
        alignas(16) uint16_t zs[8] = {};
        if constexpr (kReadsDepth) CopyDepths(n, depth, zs);
        __m256i z = _mm256_cvtepu16_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(zs)));
        f(c, z);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(color), mask, c);
        if constexpr (kWritesDepth) {
            _mm_store_si128(
                reinterpret_cast<__m128i*>(zs),
                _mm_packus_epi32(_mm256_castsi256_si128(z), _mm256_extracti128_si256(z, 1)));
            CopyDepths(n, zs, depth);
        }
    }

    // n < 8 depths in pieces of four, two and one.
    [[gnu::always_inline]] static void CopyDepths(int n, const uint16_t* from, uint16_t* to) {
        int k = 0;
        if ((n & 4) != 0) {
            std::memcpy(to, from, 8);
            k = 4;
        }
        if ((n & 2) != 0) {
            std::memcpy(to + k, from + k, 4);
            k += 2;
        }
        if ((n & 1) != 0) to[k] = from[k];
    }
#endif
};

template <Tex T>
[[gnu::always_inline]] inline uint32_t Sample(const uint32_t* texels, int32_t u, int32_t v) {
    if constexpr (T == Tex::Point) return SamplePoint(texels, u, v);
    if constexpr (T == Tex::Linear) return SampleLinear(texels, u, v);
    return 0xffffffffu;
}

[[gnu::always_inline]] inline __m128i Ramp(int32_t start, int32_t step) {
    return _mm_add_epi32(_mm_set1_epi32(start),
                         _mm_setr_epi32(0, step, SpanAdvance(0, step, 2), SpanAdvance(0, step, 3)));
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

#ifdef __AVX2__
[[gnu::always_inline]] inline __m256i Ramp8(int32_t start, int32_t step) {
    return _mm256_add_epi32(
        _mm256_set1_epi32(start),
        _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(step)));
}

[[gnu::always_inline]] inline __m256i Lerp16(__m256i a, __m256i b, __m256i w) {
    const __m256i iw = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, iw), _mm256_mullo_epi16(b, w)),
                             8);
}

[[gnu::always_inline]] inline __m256i PairWeights(__m256i w32, bool last_two) {
    const __m256i w = _mm256_or_si256(w32, _mm256_slli_epi32(w32, 16));
    return last_two ? _mm256_unpackhi_epi32(w, w) : _mm256_unpacklo_epi32(w, w);
}

[[gnu::always_inline]] inline __m256i Gather(const uint32_t* texels, __m256i index) {
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), index, 4);
}

// The texels at `index` (left) and those right of them, none in a row's last
// column, in eight 64-bit loads: fewer steps than two gathers.
[[gnu::always_inline]] inline void Pairs(const uint32_t* texels, __m256i index, __m256i& left,
                                         __m256i& right) {
    alignas(32) uint32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    auto pair = [&](int k) {
        long long p;
        std::memcpy(&p, texels + at[k], sizeof p);
        return p;
    };
    // Pixels 0, 1, 4, 5 and 2, 3, 6, 7, so that the shuffles put them in order.
    const __m256 q0 = _mm256_castsi256_ps(_mm256_set_epi64x(pair(5), pair(4), pair(1), pair(0)));
    const __m256 q1 = _mm256_castsi256_ps(_mm256_set_epi64x(pair(7), pair(6), pair(3), pair(2)));
    left = _mm256_castps_si256(_mm256_shuffle_ps(q0, q1, _MM_SHUFFLE(2, 0, 2, 0)));
    right = _mm256_castps_si256(_mm256_shuffle_ps(q0, q1, _MM_SHUFFLE(3, 1, 3, 1)));
}

// SamplePoint of eight pixels at u, v.
[[gnu::always_inline]] inline __m256i SamplePoint8(const uint32_t* texels, __m256i u, __m256i v) {
    const __m256i mask = _mm256_set1_epi32(255);
    const __m256i x = _mm256_and_si256(_mm256_srai_epi32(u, 16), mask);
    const __m256i y = _mm256_slli_epi32(_mm256_and_si256(_mm256_srai_epi32(v, 16), mask), 8);
    return Gather(texels, _mm256_or_si256(y, x));
}

// SampleLinear of eight pixels at u, v.
[[gnu::always_inline]] inline __m256i SampleLinear8(const uint32_t* texels, __m256i u, __m256i v) {
    const __m256i half = _mm256_set1_epi32(0x8000), mask = _mm256_set1_epi32(255);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i us = _mm256_sub_epi32(u, half), vs = _mm256_sub_epi32(v, half);
    const __m256i fu = _mm256_and_si256(_mm256_srli_epi32(us, 8), mask);
    const __m256i fv = _mm256_and_si256(_mm256_srli_epi32(vs, 8), mask);
    const __m256i x0 = _mm256_and_si256(_mm256_srai_epi32(us, 16), mask);
    const __m256i x1 = _mm256_and_si256(_mm256_add_epi32(x0, one), mask);
    const __m256i ty = _mm256_srai_epi32(vs, 16);
    const __m256i y0 = _mm256_slli_epi32(_mm256_and_si256(ty, mask), 8);
    const __m256i y1 = _mm256_slli_epi32(_mm256_and_si256(_mm256_add_epi32(ty, one), mask), 8);
    __m256i a, b, c, d;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(x0, mask)) == 0) {
        // No pixel reads the last column, whose right neighbour wraps to its
        // row's start: each texel comes in one load with the one right of it.
        Pairs(texels, _mm256_or_si256(y0, x0), a, b);
        Pairs(texels, _mm256_or_si256(y1, x0), c, d);
    } else {
        a = Gather(texels, _mm256_or_si256(y0, x0));
        b = Gather(texels, _mm256_or_si256(y0, x1));
        c = Gather(texels, _mm256_or_si256(y1, x0));
        d = Gather(texels, _mm256_or_si256(y1, x1));
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wu0 = PairWeights(fu, false), wv0 = PairWeights(fv, false);
    const __m256i wu1 = PairWeights(fu, true), wv1 = PairWeights(fv, true);
    const __m256i lo =
        Lerp16(Lerp16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wu0),
               Lerp16(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(d, zero), wu0), wv0);
    const __m256i hi =
        Lerp16(Lerp16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wu1),
               Lerp16(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(d, zero), wu1), wv1);
    return _mm256_packus_epi16(lo, hi);
}

// A whole span eight pixels at a time.
template <Key K>
void SpanEights(const SpanCtx& ctx, const SpanIn& in, uint32_t* color, uint16_t* depth) {
    __m256i cv[4], dcv[4];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        cv[k] = Ramp8(in.c[k], in.dc[k]);
        dcv[k] = _mm256_set1_epi32(SpanAdvance(0, in.dc[k], 8));
    }
    __m256i uv = Ramp8(in.u, in.du), vv = Ramp8(in.v, in.dv), zv = Ramp8(in.z, in.dz);
    const __m256i duv = _mm256_set1_epi32(SpanAdvance(0, in.du, 8)),
                  dvv = _mm256_set1_epi32(SpanAdvance(0, in.dv, 8)),
                  dzv = _mm256_set1_epi32(SpanAdvance(0, in.dz, 8));
    auto eight = [&](__m256i & c, __m256i & z) __attribute__((always_inline)) {
        __m256i t = _mm256_set1_epi32(-1);
        if constexpr (K.tex == Tex::Point) t = SamplePoint8(ctx.texels, uv, vv);
        if constexpr (K.tex == Tex::Linear) t = SampleLinear8(ctx.texels, uv, vv);
        __m256i d = _mm256_set1_epi32(static_cast<int>(ctx.flat_diffuse));
        if constexpr (K.gouraud) {
            const __m256i ar = _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(cv[3], 16), 24),
                                               _mm256_slli_epi32(_mm256_srli_epi32(cv[0], 16), 16));
            const __m256i gb = _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(cv[1], 16), 8),
                                               _mm256_srli_epi32(cv[2], 16));
            d = _mm256_or_si256(ar, gb);
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k) cv[k] = _mm256_add_epi32(cv[k], dcv[k]);
        }
        Pixels<K>::Eight(t, d, _mm256_srli_epi32(zv, 15), c, z);
        zv = _mm256_add_epi32(zv, dzv);
        uv = _mm256_add_epi32(uv, duv);
        vv = _mm256_add_epi32(vv, dvv);
    };
    int i = 0;
    for (; i + 8 <= in.n; i += 8) Pixels<K>::Whole(color + i, depth + i, eight);
    if (i < in.n) Pixels<K>::Partial(in.n - i, in.room - i, color + i, depth + i, eight);
}
#endif

// A span of one depth and flat colours reading texels one after another from
// `row` (none: untextured), as screen sprites, glyphs, effects and window
// fills do: groups of pixels take their texels in one load.
template <Key K>
[[gnu::always_inline]] inline void SpanRow(const SpanCtx& ctx, const uint32_t* row, int32_t z,
                                           int n, [[maybe_unused]] int room, uint32_t* color,
                                           uint16_t* depth) {
    const uint32_t d = ctx.flat_diffuse;
    int i = 0;
#ifdef __AVX2__
    const __m256i d8 = _mm256_set1_epi32(static_cast<int>(d)), z8 = _mm256_set1_epi32(z >> 15);
    // The groups of eight and the rest as values of n alone, which rows of one
    // rectangle share.
    const int whole = n & ~7;
    for (; i < whole; i += 8) {
        __m256i t = _mm256_set1_epi32(-1);
        if constexpr (K.tex != Tex::None)
            t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        Pixels<K>::Whole(color + i, depth + i,
                         [&](__m256i& c, __m256i& zs) { Pixels<K>::Eight(t, d8, z8, c, zs); });
    }
    if (whole < n) {
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - whole),
                                                _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        __m256i t = _mm256_set1_epi32(-1);
        if constexpr (K.tex != Tex::None)
            t = _mm256_maskload_epi32(reinterpret_cast<const int*>(row + whole), mask);
        Pixels<K>::Partial(n - whole, room - whole, color + whole, depth + whole,
                           [&](__m256i& c, __m256i& zs) { Pixels<K>::Eight(t, d8, z8, c, zs); });
    }
#else
    const __m128i d4 = _mm_set1_epi32(static_cast<int>(d)), z4 = _mm_set1_epi32(z >> 15);
    for (; i + 4 <= n; i += 4) {
        __m128i t = _mm_set1_epi32(-1);
        if constexpr (K.tex != Tex::None)
            t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        Pixels<K>::Four(t, d4, z4, color + i, depth + i);
    }
    for (; i < n; ++i)
        Pixels<K>::One(ctx, K.tex != Tex::None ? row[i] : 0xffffffffu, d, z, color + i, depth + i);
#endif
}

template <Key K>
void SpanFused(const SpanCtx& ctx, const SpanIn& in, uint32_t* color, uint16_t* depth) {
    const uint32_t* texels = ctx.texels;
    if constexpr (K.tex != Tex::Linear && !K.gouraud) {
        if (in.dz == 0) {
            if constexpr (K.tex == Tex::None)
                return SpanRow<K>(ctx, nullptr, in.z, in.n, in.room, color, depth);
            // Point sampling one texel a pixel along a row reads texels x0, x0 + 1, ...
            const uint32_t x0 = static_cast<uint32_t>(in.u >> 16) & kTexMask;
            if (in.dv == 0 && in.du == 0x10000 &&
                x0 + static_cast<uint32_t>(in.n) <= kTexMask + 1) {
                const uint32_t y = static_cast<uint32_t>(in.v >> 16) & kTexMask;
                return SpanRow<K>(ctx, texels + (y << kTexShift | x0), in.z, in.n, in.room, color,
                                  depth);
            }
        }
    }
#ifdef __AVX2__
    // Gathering texels eight at a time beats one at a time, even for copying.
    SpanEights<K>(ctx, in, color, depth);
#else
    int32_t u = in.u, v = in.v, z = in.z;
    int32_t c[4] = {in.c[0], in.c[1], in.c[2], in.c[3]};
    const int32_t du = in.du, dv = in.dv, dz = in.dz;
    // Copying texels gains nothing from four-pixel steps; arithmetic does.
    constexpr bool kWide = K.blend != Blend::Off || K.color == Color::Modulate;
    int i = 0;
    if constexpr (kWide) {
        __m128i cv[4], dcv[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            cv[k] = Ramp(c[k], in.dc[k]);
            dcv[k] = _mm_set1_epi32(SpanAdvance(0, in.dc[k], 4));
        }
        __m128i zv = Ramp(z, dz);
        const __m128i dzv = _mm_set1_epi32(SpanAdvance(0, dz, 4));
        for (; i + 4 <= in.n; i += 4) {
            __m128i t = _mm_set1_epi32(-1);
            if constexpr (K.tex == Tex::Point)
                t = _mm_setr_epi32(
                    static_cast<int>(SamplePoint(texels, u, v)),
                    static_cast<int>(SamplePoint(texels, SpanAdvance(u, du), SpanAdvance(v, dv))),
                    static_cast<int>(
                        SamplePoint(texels, SpanAdvance(u, du, 2), SpanAdvance(v, dv, 2))),
                    static_cast<int>(
                        SamplePoint(texels, SpanAdvance(u, du, 3), SpanAdvance(v, dv, 3))));
            if constexpr (K.tex == Tex::Linear) t = SampleLinear4(texels, u, v, du, dv);
            __m128i d = _mm_set1_epi32(static_cast<int>(ctx.flat_diffuse));
            if constexpr (K.gouraud) {
                const __m128i ar = _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(cv[3], 16), 24),
                                                _mm_slli_epi32(_mm_srli_epi32(cv[0], 16), 16));
                const __m128i gb = _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(cv[1], 16), 8),
                                                _mm_srli_epi32(cv[2], 16));
                d = _mm_or_si128(ar, gb);
#pragma GCC unroll 4
                for (int k = 0; k < 4; ++k) cv[k] = _mm_add_epi32(cv[k], dcv[k]);
            }
            Pixels<K>::Four(t, d, _mm_srli_epi32(zv, 15), color + i, depth + i);
            zv = _mm_add_epi32(zv, dzv);
            u = SpanAdvance(u, du, 4);
            v = SpanAdvance(v, dv, 4);
        }
        const auto done = static_cast<uint32_t>(i);
        z = SpanAdvance(z, dz, done);
        for (int k = 0; k < 4; ++k) c[k] = SpanAdvance(c[k], in.dc[k], done);
    }
    // Screen sprites and glyphs: one texel row and one depth along the span.
    if constexpr (!kWide && K.tex == Tex::Point && !K.gouraud) {
        if (dv == 0 && dz == 0) {
            const uint32_t* row =
                texels + ((static_cast<uint32_t>(v >> 16) & kTexMask) << kTexShift);
            for (; i < in.n; ++i, u = SpanAdvance(u, du))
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
        u = SpanAdvance(u, du);
        v = SpanAdvance(v, dv);
        z = SpanAdvance(z, dz);
        for (int k = 0; k < 4; ++k) c[k] = SpanAdvance(c[k], in.dc[k]);
    }
#endif
}

// Whole rectangles of rows for the keys whose spans can take the row path.
// Texel rows lie far apart in memory: each row asks for the one kRowsAhead
// rows on, whose start it works out then.
constexpr int kRowsAhead = 4; // a power of two

template <Key K>
void RowsFused(const SpanCtx& ctx, const RowsIn& rows_in, uint32_t* color, uint16_t* depth) {
    // A copy, which the target's stores cannot touch, so that what rows share
    // is worked out once.
    const RowsIn in = rows_in;
    auto texel_row = [&](int y) {
        const uint32_t v = static_cast<uint32_t>(Fix(in.v0 + in.dv * y, 65536.0) >> 16);
        return ctx.texels + ((v & kTexMask) << kTexShift | in.x0);
    };
    // The texel rows of rows y .. y + kRowsAhead - 1, row y at y & (kRowsAhead - 1).
    const uint32_t* rows[kRowsAhead] = {};
    if constexpr (K.tex != Tex::None)
        for (int k = 0; k < kRowsAhead && in.first + k < in.last; ++k)
            rows[(in.first + k) & (kRowsAhead - 1)] = texel_row(in.first + k);
    for (int y = in.first; y < in.last; ++y) {
        const uint32_t*& slot = rows[y & (kRowsAhead - 1)];
        const uint32_t* row = slot;
        if (K.tex != Tex::None && y + kRowsAhead < in.last) {
            slot = texel_row(y + kRowsAhead);
            _mm_prefetch(reinterpret_cast<const char*>(slot), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(slot + in.n - 1), _MM_HINT_T0);
        }
        const size_t at = static_cast<size_t>(y) * kWidth + static_cast<size_t>(in.x);
        SpanRow<K>(ctx, row, in.z, in.n, kWidth - in.x, color + at, depth + at);
    }
}

template <Key K> constexpr SpanFns FnsOf() {
    if constexpr (K.tex != Tex::Linear && !K.gouraud) return {&SpanFused<K>, &RowsFused<K>};
    return {&SpanFused<K>, nullptr};
}

// The functions of every specialised key in key order, expanded into a list
// rather than folded, as compilers bound the depth of a fold.
template <size_t... I> constexpr auto MakeTable(std::index_sequence<I...>) {
    constexpr std::array<SpanFns, sizeof...(I)> fns = {FnsOf<kKeys[I]>()...};
    SpanTable table{};
    for (SpanFns& f : table) f = SpanFns{SpanGeneral, nullptr};
    for (size_t i = 0; i < fns.size(); ++i) table[static_cast<size_t>(IndexOf(kKeys[i]))] = fns[i];
    return table;
}
constexpr SpanTable kTable = MakeTable(std::make_index_sequence<kSpecialisedCount>());

} // namespace
} // namespace gfx
