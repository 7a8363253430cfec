// Standard MIDI files (format 1): a conductor track with the tempo and metre, then
// one track per instrument, each on its own channel with its General MIDI program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kTicksPerBeat = 480;
constexpr int kDrumChannel = 9;

struct MidiNote {
    int tick, length, pitch, velocity;
};

struct MidiTrack {
    std::string name;
    int channel;
    int program; // General MIDI 0..127; ignored on the drum channel
    int volume;  // controller 7
    int pan;     // controller 10, 64 = centre
    int reverb;  // controller 91
    std::vector<MidiNote> notes;
};

struct MidiSong {
    std::string title;
    int beats_per_minute;
    int beats_per_bar;
    int bars; // the song ends, and loops, exactly at the end of its last bar
    std::vector<MidiTrack> tracks;

    // Adds a note; beats are quarter notes from the start.
    void Note(size_t track, double beat, double length, int pitch, int velocity);
};

std::vector<uint8_t> EncodeMidi(const MidiSong& song);
