#include "engine/rand.h"

uint32_t g_rand_seed = 1;

namespace {
// One step of the 28-bit linear congruential generator; unsigned, so the
// product wraps modulo 2^32 as intended.
uint32_t RandStep() {
    g_rand_seed = (g_rand_seed * 29773421u + 12345u) & 0x0fffffffu;
    return g_rand_seed;
}
} // namespace

uint32_t Rand(uint32_t n) {
    const uint32_t s = RandStep();
    if (n == 0) return 0;
    uint32_t divisor = 0x0fffffffu / n;
    if (divisor == 0) divisor = 1;
    const uint32_t r = s / divisor;
    return r >= n ? n - 1 : r;
}
