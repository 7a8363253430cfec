/*
 * Turns numbers into fixed-width text and copies, measures and compares zero-terminated strings.
 * The hex and decimal writers cut a value down to what their width can show and share two digit
 * loops; the signed ones put a sign in front and reuse the unsigned ones. Nothing here checks the
 * room in dst: the caller supplies it, terminator included.
 */
#include "engine/str.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void Hex(char* dst, uint32_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        dst[i] = kHexDigits[v & 0xf];
        v >>= 4;
    }
    dst[digits] = '\0';
}

// Digits are written from the right, units first, and then leading zeros are blanked. The second
// loop stops short of the last place, so 7 in 3 digits goes from "007" to two blanks and "7", and
// 0 keeps one "0".
void Dec(char* dst, uint32_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        dst[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    for (int i = 0; i < digits - 1 && dst[i] == '0'; ++i) dst[i] = ' ';
    dst[digits] = '\0';
}

int32_t Signed16(int32_t v) { return static_cast<int16_t>(v); }

} // namespace

void StrHex1(char* dst, int32_t v) { Hex(dst, static_cast<uint32_t>(v) & 0xf, 1); }
void StrHex2(char* dst, int32_t v) { Hex(dst, static_cast<uint32_t>(v) & 0xff, 2); }
void StrHex4(char* dst, int32_t v) { Hex(dst, static_cast<uint32_t>(v) & 0xffff, 4); }
void StrHex8(char* dst, int32_t v) { Hex(dst, static_cast<uint32_t>(v), 8); }

void StrDec3(char* dst, int32_t v) { Dec(dst, static_cast<uint32_t>(v) & 0xff, 3); }
void StrDec5(char* dst, int32_t v) { Dec(dst, static_cast<uint32_t>(v) & 0xffff, 5); }

void StrDec3Abs(char* dst, int32_t v) {
    Dec(dst, static_cast<uint32_t>(std::abs(Signed16(v)) % 1000), 3);
}

void StrSHex4(char* dst, int32_t v) {
    // Negating in 32 bits keeps the lowest value right: -32768 becomes 32768 and prints as
    // "-8000".
    const int32_t s = Signed16(v);
    dst[0] = s < 0 ? '-' : '+';
    StrHex4(dst + 1, s < 0 ? -s : s);
}

void StrSDec5(char* dst, int32_t v) {
    const int32_t s = Signed16(v);
    dst[0] = s < 0 ? '-' : '+';
    StrDec5(dst + 1, s < 0 ? -s : s);
}

void StrCopy(char* dst, const char* src) {
    while ((*dst++ = *src++) != '\0') {}
}

void StrCat(char* dst, const char* src) { StrCopy(dst + StrLen(dst), src); }

int32_t StrLen(const char* s) {
    int32_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

void WStrCopy(uint16_t* dst, const uint16_t* src) {
    while ((*dst++ = *src++) != 0) {}
}

void WStrCopyNoTerm(uint16_t* dst, const uint16_t* src) {
    for (; *src != 0; ++src) *dst++ = *src;
}

int32_t WStrLen(const uint16_t* s) {
    int32_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}

int32_t StrEqual(const char* a, const char* b) { return StrEqualN(a, b, 256); }

int32_t StrEqualN(const char* a, const char* b, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return 0;
        if (a[i] == '\0') return 1;
    }
    // No terminator turned up in the first n characters, so index n can still be read in both
    // strings. A negative n counts as 0.
    const int32_t last = n > 0 ? n : 0;
    return a[last] == b[last] ? 1 : 0;
}

float StrFromFloat(char* dst, float x) {
    constexpr int kPlaces = kStrFloatBytes - 1;
    constexpr int kDigits = 24;   // 7 of the integer part, 17 of the fraction
    constexpr int kIntDigits = 7; // millions down to units
    constexpr int kTextMax = 16;
    const bool negative = x < 0.0f;
    float a = std::fabs(x);
    char text[kTextMax];
    int n = 0;
    // The negated test also catches NaN, which fails every comparison.
    if (!(a < 10000000.0f)) {
        for (; n < kTextMax; ++n) text[n] = '*';
    } else {
        float b = 1000000.0f;
        for (int i = 0; i < kDigits && n < kTextMax; ++i) {
            // Rounding can take a digit out of 0..9 only well past the eighth
            // place, which is never shown.
            const int d = static_cast<int>(a / b);
            a = a - static_cast<float>(d) * b;
            b = b * 0.1f;
            // 0.5 has skipped seven zeros by now, so "0" goes in before the point.
            if (i == kIntDigits) {
                if (n == 0) text[n++] = '0';
                text[n++] = '.';
            }
            if (n == 0 && i < kIntDigits && d == 0) continue;
            if (n < kTextMax) text[n++] = static_cast<char>('0' + d);
        }
    }
    int out = 0;
    if (negative) dst[out++] = '-';
    // Places past the eighth are cut off, not rounded. A minus sign can even push out the point:
    // -1234567.0 gives "-1234567".
    for (int i = 0; out < kPlaces && i < n; ++i) dst[out++] = text[i];
    dst[out] = '\0';
    return x;
}
