// The four tunes of the "sound" folder: the title, the town and two battle tunes,
// each a General MIDI song of more than a minute that loops at its last bar.
#pragma once
#include <vector>

#include "tools/assetgen/midi.h"

struct Tune {
    const char* file; // the name in the sound folder
    MidiSong song;
};

std::vector<Tune> MakeTunes();
