// How a fighting character carries out the order in its record: the walk
// toward the order's goal and the skill use once in reach. Shared by the
// player's units and the enemies.
#pragma once
#include <cstdint>

struct Chr;

// How near a walk order's point counts as arrived.
inline constexpr int32_t kChrArriveReach = 64;

// One frame of the order of unit id, whose record is c: it turns toward the
// goal (the walk's point within kChrArriveReach, the target unit or the
// point within the current skill's range) and steps while it is farther; in
// reach a walk ends (tmode becomes idle), and with no cool-down left the
// skill is used on the target unit, and on a point only when it is a summon
// or a dash. An idle character does nothing. An act order on a unit must name
// a field record.
void ChrFollowOrder(Chr& c, int32_t id);
