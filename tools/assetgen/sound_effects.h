// The ten sound effects of the "sound" folder, synthesised: pointer clicks, the
// coin, item pick-ups, enemy deaths, banner fanfares, a metallic hit, the loot
// drop and a shot.
#pragma once
#include <vector>

struct SoundEffect {
    const char* file; // the name in the sound folder
    std::vector<float> samples;
};

std::vector<SoundEffect> MakeSoundEffects();
