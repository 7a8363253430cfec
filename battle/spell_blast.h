// The explosions the spells show where they act.
#pragma once
#include <cstdint>

// One explosion just above the ground point (x, z).
void SpellBlast(int32_t x, int32_t z);
// Five: on the spot, then 32 units toward +z, -z, -x and +x of it.
void SpellBlastCross(int32_t x, int32_t z);
