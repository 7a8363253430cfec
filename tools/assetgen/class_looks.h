// How every class of human shape looks: the 32 player classes, the summoned
// skeleton and the enemies on two legs (or a snake's tail).
#pragma once
#include "tools/assetgen/humanoids.h"

// The look of class row cls, or nullptr when the class is drawn as a creature.
const Look* HumanoidLook(int cls);
