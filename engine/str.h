// Fixed-width number texts for the windows, and zero-terminated strings of
// bytes and of 16-bit units. Every number text ends with a terminating zero.
#pragma once
#include <cstdint>

// Upper-case hexadecimal digits of the low 4, 8, 16 and all 32 bits of v.
void StrHex1(char* dst, int32_t v);
void StrHex2(char* dst, int32_t v);
void StrHex4(char* dst, int32_t v);
void StrHex8(char* dst, int32_t v);
// Decimal, right-aligned: leading zeros become blanks and the last digit is
// always shown, so 0 prints as two blanks and "0".
// The low byte of v in 3 characters.
void StrDec3(char* dst, int32_t v);
// The low 16 bits of v, unsigned, in 5 characters.
void StrDec5(char* dst, int32_t v);
// The magnitude of v read as a signed 16-bit value, mod 1000, in 3 characters.
void StrDec3Abs(char* dst, int32_t v);
// v read as a signed 16-bit value: "-" or "+", then its magnitude in 4 hex
// digits (5 characters) or in 5 decimal characters (6 characters).
void StrSHex4(char* dst, int32_t v);
void StrSDec5(char* dst, int32_t v);

// The decimal text of x, at most 8 characters and a terminating zero, in
// single-precision steps: digits from the millions down, leading zeros of the
// integer part left out, a "0" before the point when there is no integer
// digit, a "-" in front taking one of the 8 places (1.0 gives "1.000000",
// -2.5 "-2.50000", 1234567.0 "1234567."). Magnitudes of 10,000,000 and above,
// whose first digit would not fit one character, and values that are no
// number fill the places with "*". Returns x.
inline constexpr int kStrFloatBytes = 9;
float StrFromFloat(char* dst, float x);

// With its terminator and no length limit.
void StrCopy(char* dst, const char* src);
void StrCat(char* dst, const char* src);
int32_t StrLen(const char* s);
void WStrCopy(uint16_t* dst, const uint16_t* src);
// The same without the terminator.
void WStrCopyNoTerm(uint16_t* dst, const uint16_t* src);
int32_t WStrLen(const uint16_t* s);
// 1 when the strings are equal, else 0. Only the first 256 characters are
// compared, and then whether the 257th characters are equal.
int32_t StrEqual(const char* a, const char* b);
// Compares the first n characters (none for n <= 0) and then the characters
// at index n too, so strings that agree in n characters but not at index n
// are unequal.
int32_t StrEqualN(const char* a, const char* b, int32_t n);
