#include "engine/rand.h"

uint32_t g_rand_seed = 1;

namespace {

// One step of the 28-bit linear congruential generator; unsigned, so the
// product wraps modulo 2^32 as intended.
uint32_t RandStep() {
    g_rand_seed = (g_rand_seed * 29773421u + 12345u) & 0x0fffffffu;
    return g_rand_seed;
}

// The seed enters the float division whole (it has up to 28 significant bits,
// more than a float holds), and only the quotient is rounded to single
// precision. The double quotient rounds to that same float: no quotient of a
// 28-bit integer by a float lies close enough to the midpoint of two floats
// for the double's own rounding to move it across.
float SeedOver(uint32_t seed, float q) {
    return static_cast<float>(static_cast<double>(seed) / static_cast<double>(q));
}

constexpr float kSeedRange = 268435456.0f; // 2^28

} // namespace

uint32_t RandAvg2(uint32_t n) {
    const uint32_t a = Rand(n);
    const uint32_t b = Rand(n);
    return (a + b) >> 1;
}

int32_t RandSigned(int32_t n) {
    const uint32_t un = static_cast<uint32_t>(n);
    return static_cast<int32_t>(Rand(2u * un) - un);
}

int32_t RandSignedAvg2(int32_t n) {
    const uint32_t un = static_cast<uint32_t>(n);
    const uint32_t a = Rand(2u * un);
    const uint32_t b = Rand(2u * un);
    return static_cast<int32_t>(((a + b) >> 1) - un);
}

float RandF(float f) {
    const uint32_t s = RandStep();
    return SeedOver(s, kSeedRange / f);
}

float RandFSigned(float f) {
    const uint32_t s = RandStep();
    return SeedOver(s, kSeedRange / (2.0f * f)) - f;
}

float RandFSignedAvg2(float f) {
    const uint32_t s1 = RandStep();
    const uint32_t s2 = RandStep();
    const float q = kSeedRange / (2.0f * f);
    const float a = SeedOver(s1, q) - f;
    const float b = SeedOver(s2, q) - f;
    return (a + b) * 0.5f;
}
