// Writing music into a MidiSong from a compact notation. A melody is a string of
// notes "F#5:1.5" (name, sharp or flat, octave, length in beats) and rests "r:2";
// bar lines "|" are only for the reader. A progression is one token per bar, "Bm"
// or "G,A" for two chords sharing a bar; qualities: "" major, "m" minor, "7"
// dominant seventh, "dim" diminished.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "tools/assetgen/midi.h"

struct Chord {
    int root;     // pitch class
    int tones[4]; // semitones above the root
    int count;
};

class Arranger {
  public:
    explicit Arranger(MidiSong& song) : song_(song) {}

    size_t Track(const char* name, int channel, int program, int volume, int pan, int reverb);
    double Beat(int bar) const { return static_cast<double>(bar * song_.beats_per_bar); }

    // A melody from the given bar, transposed by semitones, downbeats a little louder.
    void Melody(size_t track, int bar, std::string_view text, int transpose, int velocity);
    // Calls fn (start beat, length, chord) for every chord of a progression placed from the given
    // bar.
    void EachChord(int bar, std::string_view progression,
                   const std::function<void(double, double, const Chord&)>& fn);
    // Sustained chords near a pitch.
    void Pad(size_t track, int bar, std::string_view progression, int near, int velocity);
    // Broken chords: one chord tone per step beats, by the order of chord steps, from near.
    void Arpeggio(size_t track, int bar, std::string_view progression, int near, double step,
                  const std::vector<int>& order, int velocity);
    // A bass line: one pattern entry per step: 0 the root, 2 the fifth (as a chord step),
    // 7 the octave, -1 silence.
    void Bass(size_t track, int bar, std::string_view progression, int near, double step,
              const std::vector<int>& pattern, int velocity);
    // A rhythm on one pitch (a drum, or a bell) over a number of bars: one character per
    // sixteenth, 'X' accented, 'x' normal, 'o' soft, anything else silent.
    void Rhythm(size_t track, int bar, int bars, std::string_view pattern, int pitch, int velocity);

  private:
    MidiSong& song_;
};
