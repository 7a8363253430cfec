/*
 * Reads the generated sound folder byte by byte and checks that the tunes and effects are well
 * formed and audible. ReadMidi walks a whole MIDI file and returns a MidiSummary, which the Tune
 * cases hold against limits on length, instruments and notes. The Effect cases read the WAVE
 * header at fixed offsets and then scan the samples. Both rest on the two byte-order readers,
 * which do no bounds checks, so callers compare sizes first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "tests/tools/generated_data.h"

namespace {

// Shifts what it has up by eight bits for each new byte: 07 A1 20 gives 0x07A120, which is 500000.
// The result holds at most four bytes.
uint32_t BigEndian(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}

// Walks from the last byte to the first, so the byte at the highest offset ends up on top: 10 27
// gives 0x2710, which is 10000.
uint32_t LittleEndian(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}

// What one pass over a standard MIDI file found.
struct MidiSummary {
    // Stays false on every early return, when the other fields hold only what was read up to that
    // point.
    bool ok = false;
    double seconds = 0;
    std::set<int> programs;
    // unmatched counts both releases of a key that is not sounding and notes still sounding when
    // their track ends.
    int notes = 0, unmatched = 0;
};

// Goes through the tracks in file order, adding up delta times and pairing note-ons with
// note-offs. Every event must carry its own status byte: a data byte in that place, as running
// status would leave, falls through to the last branch and ends the read with ok false.
MidiSummary ReadMidi(const std::string& f) {
    MidiSummary m;
    if (f.size() < 14 || f.compare(0, 4, "MThd") != 0 || BigEndian(f, 4, 4) != 6) return m;
    const uint32_t tracks = BigEndian(f, 10, 2), division = BigEndian(f, 12, 2);
    // Accepts format 1 only. A set top bit in the division would mean SMPTE time instead of ticks
    // per quarter note, and zero would divide by zero in the length below.
    if (BigEndian(f, 8, 2) != 1 || division == 0 || (division & 0x8000) != 0) return m;
    size_t at = 14;
    // 500000 microseconds per quarter note is MIDI's default, used when no tempo event comes.
    uint32_t tempo = 500000, longest = 0;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > f.size() || f.compare(at, 4, "MTrk") != 0) return m;
        const size_t end = at + 8 + BigEndian(f, at + 4, 4);
        if (end > f.size()) return m;
        at += 8;
        uint32_t tick = 0;
        // Notes sounding per channel and key, started afresh for each track, so a note must be
        // released in the track that began it.
        int open[16][128] = {};
        bool ended = false;
        while (at < end && !ended) {
            uint32_t delta = 0;
            uint8_t b;
            // A delta time has seven bits to a byte, with the top bit set on all but the last: 81
            // 48 gives 1 * 128 + 72 = 200 ticks.
            do {
                b = static_cast<uint8_t>(f[at++]);
                delta = delta << 7 | (b & 0x7f);
            } while ((b & 0x80) != 0 && at < end);
            tick += delta;
            const uint8_t status = static_cast<uint8_t>(f[at++]);
            if (status == 0xff) {
                const uint8_t type = static_cast<uint8_t>(f[at++]);
                const uint8_t len = static_cast<uint8_t>(f[at++]);
                if (type == 0x51 && len == 3) tempo = BigEndian(f, at, 3);
                ended = type == 0x2f;
                at += len;
            } else if ((status & 0xf0) == 0x90 || (status & 0xf0) == 0x80) {
                const int ch = status & 0x0f, key = f[at] & 0x7f, velocity = f[at + 1] & 0x7f;
                at += 2;
                // A note-on with velocity 0 counts as a release, as MIDI defines it.
                if ((status & 0xf0) == 0x90 && velocity > 0)
                    ++open[ch][key], ++m.notes;
                else if (open[ch][key] > 0)
                    --open[ch][key];
                else
                    ++m.unmatched;
            } else if ((status & 0xf0) == 0xb0) {
                at += 2;
            } else if ((status & 0xf0) == 0xc0) {
                m.programs.insert(f[at++] & 0x7f);
            } else {
                return m; // nothing else belongs in these files
            }
        }
        for (const auto& ch : open) {
            for (int n : ch) m.unmatched += n;
        }
        // The end-of-track event must fall exactly where the track's stated length ends.
        if (!ended || at != end) return m;
        longest = std::max(longest, tick);
    }
    // Ticks over ticks per quarter give quarters, times microseconds per quarter. With 480 to the
    // quarter, 57600 ticks are 120 quarters, or 60 seconds at 500000. The last tempo read is
    // applied to the whole length.
    m.seconds = longest / static_cast<double>(division) * tempo / 1e6;
    // Bytes left after the last track make the file fail.
    m.ok = at == f.size();
    return m;
}

class Tune : public testing::TestWithParam<const char*> {};

TEST_P(Tune, IsAStandardMidiFileOfAMinuteOrMoreForSeveralInstruments) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    const MidiSummary m = ReadMidi(data.Dir().Read(std::string("sound/") + GetParam()));
    ASSERT_TRUE(m.ok);
    EXPECT_GE(m.seconds, 60.0);
    EXPECT_GE(m.programs.size(), 3u);
    EXPECT_GT(m.notes, 200);
    EXPECT_EQ(m.unmatched, 0);
}

INSTANTIATE_TEST_SUITE_P(SoundFolder, Tune,
                         testing::Values("QOR_MU_08.MID", "QOR_GM_13.MID", "QOR_GM_11.MID",
                                         "QOR_MU_15.MID"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // Test names may not contain a dot, so the extension is cut off:
                             // QOR_MU_08.MID becomes QOR_MU_08.
                             std::string name = i.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(Tunes, EachHasItsOwnTempo) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    std::set<uint32_t> tempos;
    for (const char* f : {"QOR_MU_08.MID", "QOR_GM_13.MID", "QOR_GM_11.MID", "QOR_MU_15.MID"}) {
        const std::string bytes = data.Dir().Read(std::string("sound/") + f);
        // FF 51 03 is the head of a tempo event with its length of three bytes; the tempo itself
        // follows. A set keeps equal values once, so four entries mean four different tempos.
        const size_t at = bytes.find("\xff\x51\x03");
        ASSERT_NE(at, std::string::npos) << f;
        tempos.insert(BigEndian(bytes, at + 3, 3));
    }
    EXPECT_EQ(tempos.size(), 4u);
}

class Effect : public testing::TestWithParam<const char*> {};

TEST_P(Effect, IsA16BitPcmWaveThatIsHeardAndEndsQuietly) {
    GeneratedData data;
    ASSERT_EQ(data.ExitCode(), 0);
    const std::string w = data.Dir().Read(std::string("sound/") + GetParam());
    ASSERT_GE(w.size(), 44u);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, eight bytes in all.
    EXPECT_EQ(LittleEndian(w, 4, 4), w.size() - 8);
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(w, 20, 2), 1u); // PCM
    const uint32_t channels = LittleEndian(w, 22, 2), rate = LittleEndian(w, 24, 4),
                   bits = LittleEndian(w, 34, 2);
    EXPECT_EQ(bits, 16u);
    EXPECT_EQ(LittleEndian(w, 28, 4), rate * channels * 2);
    EXPECT_EQ(w.substr(36, 4), "data");
    const uint32_t bytes = LittleEndian(w, 40, 4);
    ASSERT_EQ(bytes, w.size() - 44);
    // Counts the samples of all channels together, hence the division by channels for the seconds.
    const size_t samples = bytes / 2;
    const double seconds = static_cast<double>(samples) / channels / rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 3.0);
    int peak = 0;
    // The cast to int16_t brings the sign back: FF38 reads as 65336 and becomes -200, so its
    // loudness is 200.
    for (size_t i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(static_cast<int16_t>(LittleEndian(w, 44 + 2 * i, 2))));
    EXPECT_GT(peak, 32767 / 4); // loud enough to hear
    EXPECT_LT(peak, 32767);     // and not clipped
    EXPECT_LT(std::abs(static_cast<int16_t>(LittleEndian(w, w.size() - 2, 2))),
              400); // no click at the end
}

INSTANTIATE_TEST_SUITE_P(SoundFolder, Effect,
                         testing::Values("on03.wav", "on04.wav", "pi07.wav", "push21.wav",
                                         "push22.wav", "push23.wav", "puu13.wav", "metal36_a.wav",
                                         "coin07.wav", "shoot10.wav"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             std::string name = i.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
