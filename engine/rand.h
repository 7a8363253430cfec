// The program's single random sequence.
#pragma once
#include <cstdint>

// 1 at load; always below 2^28.
extern uint32_t g_rand_seed;

// 0..n-1.
uint32_t Rand(uint32_t n);
