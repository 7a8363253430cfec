/*
 * Converts between integers and packed decimal, one nibble to a digit, so that 1234 and 0x1234
 * correspond.
 */
#include "engine/bcd.h"

int32_t BcdToInt(uint32_t v) {
    int32_t r = 0;
    // A nibble above 9 carries into the next digit: 0x1A gives 1 * 10 + 10 = 20.
    for (int shift = 28; shift >= 0; shift -= 4)
        r = r * 10 + static_cast<int32_t>((v >> shift) & 0xf);
    return r;
}

uint32_t IntToBcd(int32_t v) {
    uint32_t r = 0;
    for (int shift = 0; shift < 32; shift += 4) {
        r |= static_cast<uint32_t>(v % 10) << shift;
        v /= 10;
    }
    return r;
}
