// The short-range searches of the summoned creatures: the lowest unit id of
// a side standing in a square around a point.
#pragma once
#include <cstdint>

// What the searches answer when nobody stands near.
inline constexpr int32_t kChrNearNone = 0x4000;

inline constexpr int32_t kChrEnemyNearHalf = 1536;
inline constexpr int32_t kChrAllyNearHalf = 768;

// The lowest unit id in use on team 2 with hp not 0 whose position lies less
// than 1536 from (x, z) on both axes, or kChrNearNone.
int32_t ChrFindEnemyNear(int32_t x, int32_t z);
// The same on team 0 within 768; a unit standing at the point itself counts.
int32_t ChrFindAllyNear(int32_t x, int32_t z);
