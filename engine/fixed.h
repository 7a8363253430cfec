// The fixed-point product (4096 = 1.0) that every matrix and vector operation
// is built from.
#pragma once
#include <cstdint>

// The 32-bit product, wrapping as the hardware's does, divided by 4096 with
// the quotient truncated toward zero: -1 * 2896 gives 0, where a shift would
// give -1.
constexpr int32_t FixedMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)) / 4096;
}
