// Byte, 16-bit and 32-bit fills and a forward byte copy; a count of 0 or less
// does nothing.
#pragma once
#include <cstdint>

// count bytes of the low byte of value.
void MemFill(void* dst, int32_t value, int32_t count);
// count 16-bit words of the low 16 bits of value.
void MemFill16(void* dst, int32_t value, int32_t count);
void MemFill32(void* dst, int32_t value, int32_t count);
// n bytes, one at a time from the first; no terminator is written.
void MemCopy(void* dst, const void* src, int32_t n);
