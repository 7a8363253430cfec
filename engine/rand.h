// The program's single random sequence: every draw, from field generation to
// loot, comes from it, so the same seed and inputs repeat a run exactly.
#pragma once
#include <cstdint>

// 1 at load; always below 2^28.
extern uint32_t g_rand_seed;

// 0..n-1. Rand(0) still makes its step and gives 0. Inline, so that a
// constant n turns both divisions into multiplications (the generator's
// scatter loops draw it hundreds of thousands of times per field).
inline uint32_t Rand(uint32_t n) {
    // One step of the 28-bit linear congruential generator; unsigned, so the
    // product wraps modulo 2^32 as intended.
    g_rand_seed = (g_rand_seed * 29773421u + 12345u) & 0x0fffffffu;
    const uint32_t s = g_rand_seed;
    if (n == 0) return 0;
    // From 2^28 on the quotient 0x0fffffff / n is 0; dividing by 1 instead
    // gives the seed itself, which is already below n.
    uint32_t divisor = 0x0fffffffu / n;
    if (divisor == 0) divisor = 1;
    const uint32_t r = s / divisor;
    return r >= n ? n - 1 : r;
}
// (Rand(n) + Rand(n)) >> 1: peaks in the middle of 0..n-1.
uint32_t RandAvg2(uint32_t n);
// -n..n-1.
int32_t RandSigned(int32_t n);
// Peaks at 0 over -n..n-1.
int32_t RandSignedAvg2(int32_t n);
// 0 up to f.
float RandF(float f);
// -f up to f.
float RandFSigned(float f);
// Peaks at 0 over -f up to f.
float RandFSignedAvg2(float f);
