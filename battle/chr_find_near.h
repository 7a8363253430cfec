// The searches of the characters that choose their own targets: the short
// range ones of the summoned creatures (the lowest unit id of a side standing
// in a square around a point) and the enemies' search for the nearest unit.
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

// ChrFindNearest's filter: the side searched.
enum ChrFindSide : int32_t {
    CHR_FIND_PLAYER_SIDE = 0, // team 0
    CHR_FIND_ENEMY_SIDE = 1,  // team 2
    CHR_FIND_ANY_SIDE = 2,    // any other filter finds nobody
};

// The nearest unit other than self in use with hp not 0 on the filter's side
// at a distance of 1..radius from (x, z), ties to the lower id, or kChrNone.
// Units 16384 or more off along either axis are never found.
int32_t ChrFindNearest(int32_t filter, int32_t radius, int32_t self, int32_t x, int32_t z);
