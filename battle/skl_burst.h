// The burst a skill task leaves where it goes off: flying debris and a flash
// of light on the ground.
#pragma once
#include <cstdint>

struct Gtsk;

// EfctDebris and EfctFlash at the ground point (x, z), right behind the task
// and owned by it, so that they live on under its owner once it has ended.
void SklBurst(Gtsk* task, int32_t x, int32_t z);
