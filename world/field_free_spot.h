// The spawn-point search: a free cell near a point, for new characters and enemies.
#pragma once
#include "engine/vec.h"

// Bit value of the flags: keep out of the square around the battle's start point.
inline constexpr int kFreeSpotAvoidStart = 1;

// out = a free point near `in` (y 0). 0 when `in` itself is free, else 1,
// also when every candidate is taken and `in` is kept.
int FieldFindFreeSpot(int flags, Vec3* out, const Vec3* in);
