/*
 * Turns a song into the bytes of a MIDI file. Note gathers notes in absolute ticks, EncodeMidi
 * turns them and the instrument settings into events, and TrackChunk sorts these and writes them
 * with the time since the previous event. All tracks close at the same tick, so they have equal
 * length even where an instrument falls silent early.
 */
#include "tools/assetgen/midi.h"

#include <algorithm>
#include <cmath>

namespace {

struct Event {
    int tick;
    // Settings use 0 to 4, so on tick 0 they precede the notes; 5 is note-off and 6 note-on.
    int order; // note-offs before note-ons at the same tick
    std::vector<uint8_t> bytes;
};

// Seven bits per byte, highest group first, with the top bit set on all but the last byte. 480 is
// 3 * 128 + 96, so it becomes 0x83 0x60; the groups are found lowest first and therefore written
// out backwards. Five bytes hold any 32-bit value.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7f;
    while ((v >>= 7) != 0) buf[n++] = static_cast<uint8_t>((v & 0x7f) | 0x80);
    while (n > 0) out.push_back(buf[--n]);
}

// High byte first, as MIDI files require.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

std::vector<uint8_t> MetaText(int type, const std::string& text) {
    std::vector<uint8_t> b{0xff, static_cast<uint8_t>(type)};
    PutVarLen(b, static_cast<uint32_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

// Events may come in any order, but none may lie after end_tick: the closing time step would be
// negative and wrap to a huge value.
std::vector<uint8_t> TrackChunk(std::vector<Event> events, int end_tick) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> data;
    int now = 0;
    for (const Event& e : events) {
        PutVarLen(data, static_cast<uint32_t>(e.tick - now));
        data.insert(data.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    // The end marker waits until end_tick, which keeps the silence after the last note as part of
    // the track.
    PutVarLen(data, static_cast<uint32_t>(end_tick - now));
    data.insert(data.end(), {0xff, 0x2f, 0x00});
    std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
    // The length covers only what follows the 8-byte chunk header, so the data is built first.
    PutU32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), data.begin(), data.end());
    return chunk;
}

// Every channel plays at this share of its track's volume (controller 7),
// so that the loudest chord of every tune stays below full scale through the
// mixer at its full volume and a General MIDI sound font.
constexpr int kVolumePercent = 70;

} // namespace

// Beat 1.5 starts at tick 720, and a length of 0.5 becomes 240 - 12 = 228 ticks. Velocity is kept
// at 1 or more because a note-on with velocity 0 means note-off. The track must already exist.
void MidiSong::Note(size_t track, double beat, double length, int pitch, int velocity) {
    const int start = static_cast<int>(std::lround(beat * kTicksPerBeat));
    // a hair short of the full value, so repeated notes are heard as separate strokes
    const int len = std::max(1, static_cast<int>(std::lround(length * kTicksPerBeat)) - 12);
    tracks[track].notes.push_back(
        {start, len, std::clamp(pitch, 0, 127), std::clamp(velocity, 1, 127)});
}

std::vector<uint8_t> EncodeMidi(const MidiSong& song) {
    const int end_tick = song.bars * song.beats_per_bar * kTicksPerBeat;
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    PutU32(out, 6);
    PutU16(out, 1);
    // One more than the instruments, for the conductor track.
    PutU16(out, static_cast<int>(song.tracks.size()) + 1);
    PutU16(out, kTicksPerBeat);

    std::vector<Event> conductor;
    conductor.push_back({0, 0, MetaText(0x03, song.title)});
    // Microseconds per quarter note, stored in three bytes: 120 beats per minute give 500000, or
    // 07 A1 20.
    const auto tempo = static_cast<uint32_t>(60000000 / song.beats_per_minute);
    conductor.push_back({0,
                         1,
                         {0xff, 0x51, 0x03, static_cast<uint8_t>(tempo >> 16),
                          static_cast<uint8_t>(tempo >> 8), static_cast<uint8_t>(tempo)}});
    // The 2 is a power of two, so the beat is a quarter note; then come 24 clocks per metronome
    // click and 8 thirty-seconds per quarter.
    conductor.push_back(
        {0, 2, {0xff, 0x58, 0x04, static_cast<uint8_t>(song.beats_per_bar), 2, 24, 8}});
    const std::vector<uint8_t> head = TrackChunk(conductor, end_tick);
    out.insert(out.end(), head.begin(), head.end());

    for (const MidiTrack& t : song.tracks) {
        // The channel is merged into the low four bits of each status byte, so it must be 0..15.
        const auto ch = static_cast<uint8_t>(t.channel);
        std::vector<Event> events;
        events.push_back({0, 0, MetaText(0x03, t.name)});
        if (t.channel != kDrumChannel)
            events.push_back(
                {0, 1, {static_cast<uint8_t>(0xc0 | ch), static_cast<uint8_t>(t.program)}});
        events.push_back({0,
                          2,
                          {static_cast<uint8_t>(0xb0 | ch), 7,
                           static_cast<uint8_t>(t.volume * kVolumePercent / 100)}});
        events.push_back(
            {0, 3, {static_cast<uint8_t>(0xb0 | ch), 10, static_cast<uint8_t>(t.pan)}});
        events.push_back(
            {0, 4, {static_cast<uint8_t>(0xb0 | ch), 91, static_cast<uint8_t>(t.reverb)}});
        for (const MidiNote& n : t.notes) {
            // Cut at the end of the song, so that no note rings on past the loop point.
            const int off = std::min(n.tick + n.length, end_tick);
            events.push_back({n.tick,
                              6,
                              {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(n.pitch),
                               static_cast<uint8_t>(n.velocity)}});
            events.push_back(
                {off, 5, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(n.pitch), 0}});
        }
        const std::vector<uint8_t> chunk = TrackChunk(std::move(events), end_tick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}
