// Proximity queries over the field characters: the hit test of the melee and
// missile tasks and the searches for a unit near a point. Distances are in
// the ground plane (x, z); a unit exactly at the point never counts.
#pragma once
#include <cstdint>

struct Chr;

// Reach of ChrFindPlayerClose (the pick-up of dropped items) and ChrFindFoeClose.
inline constexpr int32_t kChrPlayerCloseRange = 85;
inline constexpr int32_t kChrFoeCloseRange = 256;

// Whether unit c lies at a distance of 1..range from (x, z); a unit 16384 or
// more off along either axis never does. The area blasts count their units
// by this rule.
bool ChrInReach(const Chr& c, int32_t x, int32_t z, int32_t range);
// 1 when unit target is in use, on another team than unit self, has hp not 0
// and lies within the square |target x - x| < half, |target z - z| < half;
// else 0 (also for an id outside the field's records).
int ChrHitTest(int32_t self, int32_t target, int32_t x, int32_t z, int32_t half);
// The lowest unit id in use on team 0 at distance 1..85 from (x, z), or
// kChrNone; its hit points are not tested, and y is not used.
int32_t ChrFindPlayerClose(int32_t x, int32_t y, int32_t z);
// The lowest unit id other than self, in use, on another team than self, with
// hp not 0, at distance 1..256 from (x, z), or kChrNone; y is not used.
int32_t ChrFindFoeClose(int32_t self, int32_t x, int32_t y, int32_t z);
