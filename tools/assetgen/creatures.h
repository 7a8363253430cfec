// Characters that are not of human shape: the golem and the four elementals,
// scorpions, the ghost, the basilisk, slimes, myconids, bats, wisps, the four
// plants and the two dragons.
#pragma once
#include "tools/assetgen/image.h"

// One 24 x 32 cell of class row cls: frame 0..2, facing the viewer or away.
Image DrawCreature(int cls, int frame, bool back);
// One 48 x 48 cell of a dragon (rows 102 and 103).
Image DrawDragon(int cls, int frame, bool back);
