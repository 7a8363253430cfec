// The program's single random sequence: every draw, from field generation to
// loot, comes from it, so the same seed and inputs repeat a run exactly.
#pragma once
#include <cstdint>

// 1 at load; always below 2^28.
extern uint32_t g_rand_seed;

// 0..n-1. Rand(0) still makes its step and gives 0.
uint32_t Rand(uint32_t n);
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
