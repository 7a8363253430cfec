/*
 * Fills and copies that walk upward from the lowest address, one element per step.
 */
#include "engine/mem_fill.h"

#include <cstring>

namespace {

// dst may be any object, so each word is stored through memcpy.
template <typename Word> void Fill(void* dst, Word w, int32_t count) {
    auto* p = static_cast<unsigned char*>(dst);
    for (int32_t i = 0; i < count; ++i) std::memcpy(p + i * sizeof(Word), &w, sizeof(Word));
}

} // namespace

void MemFill(void* dst, int32_t value, int32_t count) {
    // The cast selects Word and with it the step size: value 0x1234 with count 3 stores 0x34 three
    // times.
    Fill(dst, static_cast<uint8_t>(value), count);
}

void MemFill16(void* dst, int32_t value, int32_t count) {
    Fill(dst, static_cast<uint16_t>(value), count);
}

void MemFill32(void* dst, int32_t value, int32_t count) {
    Fill(dst, static_cast<uint32_t>(value), count);
}

void MemCopy(void* dst, const void* src, int32_t n) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    // Overlap works when dst lies below src; with dst = src + 1 the first byte spreads over the
    // whole range.
    for (int32_t i = 0; i < n; ++i) d[i] = s[i];
}
