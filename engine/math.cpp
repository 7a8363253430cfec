#include "engine/math.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The root of the whole integer rounded once to single precision: an integer
// above 2^24 is not rounded to a float before its root is taken. Rounding the
// double root to float gives that same value: no root of an integer below 2^31
// lies close enough to the midpoint of two floats for the double's own
// rounding to move it across.
float RootToFloat(double v) { return static_cast<float>(std::sqrt(v)); }

constexpr float kInvTwoPi = 0.15915494f;
static_assert(std::bit_cast<uint32_t>(kInvTwoPi) == 0x3e22f983u);

uint32_t Square32(int32_t a, int32_t b) {
    const uint32_t d = static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
    return d * d;
}

} // namespace

int32_t MathISqrt(int32_t v) {
    if (v < 0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(RootToFloat(static_cast<double>(v)));
}

float MathSqrtF(float f) { return std::sqrt(f); }

int32_t MathAtan2(int32_t y, int32_t x) {
    const float a = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    // Two products, each rounded to single precision, in this order: with that
    // rounding an exact quarter turn comes out as exactly 1024.
    const float turns = (a * 4096.0f) * kInvTwoPi;
    return (static_cast<int32_t>(turns) - 2048) & 0xfff;
}

int32_t VecDistance(const Vec3& a, const Vec3& b) {
    const uint32_t sum = Square32(a.x, b.x) + Square32(a.y, b.y) + Square32(a.z, b.z);
    return MathISqrt(static_cast<int32_t>(sum));
}

int32_t VecDistance64(const Vec3& a, const Vec3& b) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const int64_t d[3] = {int64_t{a.x} - b.x, int64_t{a.y} - b.y, int64_t{a.z} - b.z};
    uint64_t sum = 0;
    for (const int64_t c : d) {
        // The distance is at least each difference, so a difference past the
        // cap settles it; below it the three squares fit 64 bits together.
        if (std::llabs(c) > kMax) return kMax;
        sum += static_cast<uint64_t>(c * c);
    }
    const float root = RootToFloat(static_cast<double>(sum));
    if (root >= 2147483648.0f) return kMax;
    return static_cast<int32_t>(root);
}
