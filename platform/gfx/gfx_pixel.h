// The arithmetic of one pixel, shared by the specialised and the general span
// functions so that both give the same bytes: 8-bit channels, products and
// blends rounded to nearest, sums saturated at 255. Everything here is always
// inlined: the AVX2 spans include it, and an out-of-line copy built for AVX2
// must never be the one the other files call.
#pragma once
#include <cstdint>

namespace gfx {

// round(x / 255) for 0 <= x <= 65535.
[[gnu::always_inline]] constexpr uint32_t Div255(uint32_t x) {
    const uint32_t t = x + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr bool Div255IsExact() {
    for (uint32_t x = 0; x <= 65535; ++x) {
        const uint32_t q = x / 255, r = x % 255;
        if (Div255(x) != (r >= 128 ? q + 1 : q)) return false;
    }
    return true;
}
static_assert(Div255IsExact());

// a * b / 255, rounded.
[[gnu::always_inline]] constexpr uint32_t Mul8(uint32_t a, uint32_t b) { return Div255(a * b); }
// a weighted by t plus b weighted by 255 - t, rounded once, so lerping a
// value with itself gives it back exactly.
[[gnu::always_inline]] constexpr uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t t) {
    return Div255(a * t + b * (255 - t));
}
[[gnu::always_inline]] constexpr uint32_t Sat8(uint32_t x) { return x > 255 ? 255 : x; }

[[gnu::always_inline]] constexpr uint32_t ChA(uint32_t c) { return c >> 24; }
[[gnu::always_inline]] constexpr uint32_t ChR(uint32_t c) { return (c >> 16) & 0xff; }
[[gnu::always_inline]] constexpr uint32_t ChG(uint32_t c) { return (c >> 8) & 0xff; }
[[gnu::always_inline]] constexpr uint32_t ChB(uint32_t c) { return c & 0xff; }
[[gnu::always_inline]] constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Mul8 of the two 8-bit lanes 0x00XX00YY of `lanes` by one factor 0..255.
[[gnu::always_inline]] constexpr uint32_t MulLanes(uint32_t lanes, uint32_t f) {
    const uint32_t t = lanes * f + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}
// Lane-wise sum of two 0x00XX00YY values, each lane saturated at 255.
[[gnu::always_inline]] constexpr uint32_t AddLanesSat(uint32_t a, uint32_t b) {
    const uint32_t s = a + b;
    const uint32_t carry = s & 0x01000100u;
    return (s | (carry - (carry >> 8))) & 0x00ff00ffu;
}
// Mul8 of the red, green and blue of c by f; alpha of the result is 0.
[[gnu::always_inline]] constexpr uint32_t MulRgb(uint32_t c, uint32_t f) {
    return MulLanes(c & 0x00ff00ffu, f) | (MulLanes((c >> 8) & 0x000000ffu, f) << 8);
}
// Channel-wise saturated sum of red, green and blue; alpha of the result is 0.
[[gnu::always_inline]] constexpr uint32_t AddRgbSat(uint32_t a, uint32_t b) {
    return AddLanesSat(a & 0x00ff00ffu, b & 0x00ff00ffu) |
           (AddLanesSat((a >> 8) & 0xffu, (b >> 8) & 0xffu) << 8);
}
// Channel-wise Mul8 of two colours' red, green and blue; alpha 0.
[[gnu::always_inline]] constexpr uint32_t ModulateRgb(uint32_t a, uint32_t b) {
    return Argb(0, Mul8(ChR(a), ChR(b)), Mul8(ChG(a), ChG(b)), Mul8(ChB(a), ChB(b)));
}

// Bilinear filter of four texels with 8-bit weights fu, fv (weight of the
// second texel of each pair).
[[gnu::always_inline]] constexpr uint32_t LerpTexel(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t rb =
        (((a & 0x00ff00ffu) * (256 - f) + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const uint32_t ag =
        (((a >> 8) & 0x00ff00ffu) * (256 - f) + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

inline constexpr int kTexShift = 8; // 256 texels a side
inline constexpr uint32_t kTexMask = 255;

// Texture coordinates are 16.16 fixed point in texels; addressing wraps.
[[gnu::always_inline]] inline uint32_t SamplePoint(const uint32_t* texels, int32_t u, int32_t v) {
    const uint32_t x = static_cast<uint32_t>(u >> 16) & kTexMask;
    const uint32_t y = static_cast<uint32_t>(v >> 16) & kTexMask;
    return texels[y << kTexShift | x];
}

// Texel centres lie at half-texel positions.
[[gnu::always_inline]] inline uint32_t SampleLinear(const uint32_t* texels, int32_t u, int32_t v) {
    const int32_t us = u - 0x8000, vs = v - 0x8000;
    const uint32_t x0 = static_cast<uint32_t>(us >> 16) & kTexMask, x1 = (x0 + 1) & kTexMask;
    const uint32_t y0 = static_cast<uint32_t>(vs >> 16) & kTexMask, y1 = (y0 + 1) & kTexMask;
    const uint32_t fu = (static_cast<uint32_t>(us) >> 8) & 0xff,
                   fv = (static_cast<uint32_t>(vs) >> 8) & 0xff;
    const uint32_t top = LerpTexel(texels[y0 << kTexShift | x0], texels[y0 << kTexShift | x1], fu);
    const uint32_t bottom =
        LerpTexel(texels[y1 << kTexShift | x0], texels[y1 << kTexShift | x1], fu);
    return LerpTexel(top, bottom, fv);
}

} // namespace gfx
