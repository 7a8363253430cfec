// The one sine table: 4096 steps to a turn, scaled by 4096. The sine of angle
// a is sin_tbl[a & 0xfff] and its cosine sin_tbl[(a + 1024) & 0xfff].
#pragma once
#include <array>
#include <cstdint>

inline constexpr int kSinTblSize = 4096;

// Entry i is the sine of i/4096 of a turn times 4096, truncated toward zero,
// except for 19 entries that sit one unit off it; among them the peaks, which
// are 4095 and -4095, never 4096. The game's look and balance rest on these
// exact values.
extern const std::array<int32_t, kSinTblSize> sin_tbl;

// The sine of any angle, turns beyond the first included: sin_tbl[a & 0xfff].
inline int32_t SinAt(int32_t a) { return sin_tbl[static_cast<uint32_t>(a) & 0xfff]; }
