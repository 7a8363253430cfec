/*
 * Turns the text notation into timed notes in the MidiSong that the arranger refers to. Melodies
 * and progressions are parsed with beats counted from zero, and the public methods then add the
 * beat of their starting bar. Pad, Arpeggio and Bass all go through EachChord and take their
 * pitches from ChordTone, while Rhythm reads its pattern directly. Track comes first, since the
 * index it returns is what the other methods pass on with each note.
 */
#include "tools/assetgen/arranger.h"

#include <cstdlib>

namespace {

// The letter must be a capital A to G, as it indexes the table directly.
int PitchClass(char letter) {
    constexpr int kClasses[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    return kClasses[letter - 'A'];
}

// Runs of separators give no empty pieces. The pieces are views into s, so its text must outlive
// them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == sep) ++i;
        const size_t j = s.find(sep, i);
        const size_t end = j == std::string_view::npos ? s.size() : j;
        if (end > i) out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

// Takes digits and a point, no sign: "1.25" gives whole 1 and frac 2 * 0.1 + 5 * 0.01.
double ParseLength(std::string_view s) {
    double whole = 0, frac = 0, scale = 0.1;
    bool point = false;
    for (char ch : s) {
        if (ch == '.')
            point = true;
        else if (point)
            frac += (ch - '0') * scale, scale /= 10;
        else
            whole = whole * 10 + (ch - '0');
    }
    return whole + frac;
}

struct MelodyNote {
    double beat, length;
    int pitch; // -1 for a rest
};

std::vector<MelodyNote> ParseMelody(std::string_view text) {
    std::vector<MelodyNote> notes;
    double beat = 0;
    for (std::string_view tok : Split(text, ' ')) {
        if (tok == "|") continue;
        const size_t colon = tok.find(':');
        const std::string_view name = tok.substr(0, colon);
        const double length = ParseLength(tok.substr(colon + 1));
        int pitch = -1;
        if (name != "r") {
            size_t k = 1;
            int pc = PitchClass(name[0]);
            if (name[k] == '#')
                ++pc, ++k;
            else if (name[k] == 'b')
                --pc, ++k;
            // The octave is a single digit and C4 is 60, so F#5 is 12 * (5 + 1) + 6 = 78. A flat
            // may take pc below 0: Cb4 is 59, the B under it.
            pitch = 12 * (name[k] - '0' + 1) + pc;
        }
        notes.push_back({beat, length, pitch});
        beat += length;
    }
    return notes;
}

Chord ParseChord(std::string_view s) {
    // Starts as a major triad, which a quality not matched below also keeps; the fourth tone
    // counts only once count is 4.
    Chord c{PitchClass(s[0]), {0, 4, 7, 0}, 3};
    size_t k = 1;
    if (k < s.size() && s[k] == '#')
        c.root = (c.root + 1) % 12, ++k;
    else if (k < s.size() && s[k] == 'b')
        c.root = (c.root + 11) % 12, ++k;
    const std::string_view q = s.substr(k);
    if (q == "m")
        c.tones[1] = 3;
    else if (q == "7")
        c.tones[3] = 10, c.count = 4;
    else if (q == "dim")
        c.tones[1] = 3, c.tones[2] = 6;
    return c;
}

// The chords of a progression with the beat each starts on and its length.
struct ChordSpan {
    double beat, length;
    Chord chord;
};

std::vector<ChordSpan> ParseProgression(std::string_view text, int beats_per_bar) {
    std::vector<ChordSpan> out;
    double bar = 0;
    for (std::string_view tok : Split(text, ' ')) {
        if (tok == "|") continue;
        const std::vector<std::string_view> parts = Split(tok, ',');
        // Chords sharing a bar divide it evenly: "G,A" in a bar of 4 beats gives 2 beats each, at
        // 0 and 2.
        const double each = static_cast<double>(beats_per_bar) / static_cast<double>(parts.size());
        for (size_t i = 0; i < parts.size(); ++i)
            out.push_back({bar + static_cast<double>(i) * each, each, ParseChord(parts[i])});
        bar += beats_per_bar;
    }
    return out;
}

// The chord tone n steps up from the root, starting near the given pitch (n may exceed the
// chord's size: it continues an octave up).
int ChordTone(const Chord& c, int base, int n) {
    // The nearest root at or below base: for G (7) and base 60 the remainder is 5, so 55, and step
    // 3 of a triad is then 67. Adding 12 before the second % keeps the remainder from going
    // negative when base is less than the root.
    int root = base - ((base - c.root) % 12 + 12) % 12;
    return root + c.tones[n % c.count] + 12 * (n / c.count);
}

} // namespace

size_t Arranger::Track(const char* name, int channel, int program, int volume, int pan,
                       int reverb) {
    song_.tracks.push_back({name, channel, program, volume, pan, reverb, {}});
    return song_.tracks.size() - 1;
}

void Arranger::Melody(size_t track, int bar, std::string_view text, int transpose, int velocity) {
    for (const MelodyNote& n : ParseMelody(text)) {
        if (n.pitch < 0) continue;
        // n.beat counts from the start of a bar, so with 4 beats to the bar the notes at 0, 4 and
        // 8 are louder, and one at 4.5 is not.
        const bool downbeat =
            std::abs(n.beat - static_cast<double>(static_cast<int>(n.beat))) < 1e-9 &&
            static_cast<int>(n.beat) % song_.beats_per_bar == 0;
        song_.Note(track, Beat(bar) + n.beat, n.length, n.pitch + transpose,
                   velocity + (downbeat ? 8 : 0));
    }
}

void Arranger::EachChord(int bar, std::string_view progression,
                         const std::function<void(double, double, const Chord&)>& fn) {
    for (const ChordSpan& s : ParseProgression(progression, song_.beats_per_bar))
        fn(Beat(bar) + s.beat, s.length, s.chord);
}

void Arranger::Pad(size_t track, int bar, std::string_view progression, int near, int velocity) {
    EachChord(bar, progression, [&](double beat, double length, const Chord& c) {
        for (int n = 0; n < c.count; ++n)
            song_.Note(track, beat, length, ChordTone(c, near, n), velocity);
    });
}

void Arranger::Arpeggio(size_t track, int bar, std::string_view progression, int near, double step,
                        const std::vector<int>& order, int velocity) {
    EachChord(bar, progression, [&](double beat, double length, const Chord& c) {
        int i = 0;
        // The small margin stops rounding in t from adding a step at the chord's end. The count i
        // restarts with each chord, so order, which must not be empty, begins afresh there.
        for (double t = 0; t < length - 1e-9; t += step, ++i) {
            const int n = order[static_cast<size_t>(i) % order.size()];
            // Each note lasts past the start of the next, and every second one is softer by 8.
            song_.Note(track, beat + t, step * 1.6, ChordTone(c, near, n), velocity - (i % 2) * 8);
        }
    });
}

void Arranger::Bass(size_t track, int bar, std::string_view progression, int near, double step,
                    const std::vector<int>& pattern, int velocity) {
    EachChord(bar, progression, [&](double beat, double length, const Chord& c) {
        int i = 0;
        for (double t = 0; t < length - 1e-9; t += step, ++i) {
            const int p = pattern[static_cast<size_t>(i) % pattern.size()];
            // A silent entry still uses up its step.
            if (p < 0) continue;
            // The octave is handled apart because ChordTone would take 7 as a chord step, two
            // octaves and a third up on a triad.
            const int pitch = p == 7 ? ChordTone(c, near, 0) + 12 : ChordTone(c, near, p);
            song_.Note(track, beat + t, step, pitch, velocity + (i == 0 ? 10 : 0));
        }
    });
}

void Arranger::Rhythm(size_t track, int bar, int bars, std::string_view pattern, int pitch,
                      int velocity) {
    for (int b = 0; b < bars; ++b) {
        // The pattern starts again at each bar: 16 characters fill a bar of 4 beats, and a longer
        // pattern would overlap the next.
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char ch = pattern[i];
            const int v = ch == 'X'   ? velocity + 20
                          : ch == 'x' ? velocity
                          : ch == 'o' ? velocity - 30
                                      : 0;
            // This also drops soft hits when velocity is 30 or less.
            if (v > 0)
                song_.Note(track, Beat(bar + b) + static_cast<double>(i) * 0.25, 0.25, pitch, v);
        }
    }
}
