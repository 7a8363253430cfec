// How a summoned creature picks its own targets, every 64 frames while it is
// active: by its class the nearest item, an enemy or an ally near it, and
// when it finds none a walk back to its master once it has strayed 1536 away.
#pragma once
#include <cstdint>

struct Chr;

// How often a summoned creature looks around, in frames.
inline constexpr int32_t kUnitSummonThinkFrames = 64;
// A creature this far from its master or farther walks back to it.
inline constexpr int32_t kUnitSummonStray = 1536;
// ... to a point this near its master, spread by RandAvg2 on each axis.
inline constexpr uint32_t kUnitSummonSpread = 512;

// One frame of the behaviour of unit id, whose record is c; call it while the
// unit is active and holds a summoned lifetime.
void UnitSummonThink(Chr& c, int32_t id);
