/*
 * Checks the play length in milliseconds that SoundFileMidiLength and SoundFileWavLength work out
 * from the bytes of a sound file, and that damaged or foreign data is refused. The files are built
 * in memory with the sound_files helpers, and each table row pairs one with its expected result.
 * One parameterized test for each format passes a row's bytes and size, then compares the length
 * only where success is expected.
 */
#include "platform/sound_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/sound_files.h"

namespace {

using namespace sound_files;

struct LengthCase {
    const char* name;
    std::string data;
    bool ok;
    // Not compared when ok is false; those rows just hold 0.
    int32_t milliseconds;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

std::string NameOf(const testing::TestParamInfo<LengthCase>& info) { return info.param.name; }

// drop must not exceed the size: the unsigned subtraction would wrap and substr would return the
// whole text.
std::string Cut(std::string s, size_t drop) { return s.substr(0, s.size() - drop); }

class MidiLength : public testing::TestWithParam<LengthCase> {};

TEST_P(MidiLength, FollowsTicksTempoAndDivision) {
    const LengthCase& c = GetParam();
    // No row expects -7, so a call that reports success without setting the length fails the test.
    int32_t ms = -7;
    const auto* p = reinterpret_cast<const uint8_t*>(c.data.data());
    EXPECT_EQ(SoundFileMidiLength(p, static_cast<uint32_t>(c.data.size()), &ms), c.ok);
    if (c.ok) { EXPECT_EQ(ms, c.milliseconds); }
}

// At 480 ticks a quarter note and MIDI's default of 500 ms a quarter, these 960 ticks last 960 /
// 480 * 500 = 1000 ms.
const std::string kNotes = NoteOn(0, 60) + NoteOff(960, 60) + EndOfTrack();

// A tempo counts from its own tick on: 480 ticks at 500 ms a quarter and 480 at 250 ms give 750
// ms. Tracks play together, so the first track's 1000 ms a quarter applies to the longest track's
// 1440 ticks, giving 3000 ms. Division 0xe728 is SMPTE time: 0xe7 is -25, for 25 frames a second,
// and 0x28 is 40 ticks a frame, so one tick is 1 ms. Among the refusals, the text event claims
// 0x20 bytes where two follow, and the delta runs to a fifth byte where MIDI allows four.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiLength,
    testing::Values(
        LengthCase{"DefaultTempo", Midi({kNotes}), true, 1000},
        LengthCase{"TempoChangeHalfway",
                   Midi({NoteOn(0, 60) + Tempo(480, 250000) + NoteOff(480, 60) + EndOfTrack()}),
                   true, 750},
        LengthCase{"TempoOfTheFirstTrackTimesTheLongest",
                   Midi({Tempo(0, 1000000) + EndOfTrack(),
                         NoteOn(0, 60) + NoteOff(960, 60) + EndOfTrack(480)}),
                   true, 3000},
        LengthCase{"RunningStatus",
                   Midi({NoteOn(0, 60) + Vlq(240) + Bytes({64, 100}) + Vlq(240) + Bytes({60, 0}) +
                         EndOfTrack()}),
                   true, 500},
        LengthCase{"SmpteTime", Midi({NoteOn(0, 60) + NoteOff(2500, 60) + EndOfTrack()}, 0xe728),
                   true, 2500},
        LengthCase{"OtherChunksSkipped",
                   MidiChunk("MThd", Bytes({0, 0, 0, 1, 1, 0xe0})) + MidiChunk("XFIH", "abc") +
                       MidiChunk("MTrk", kNotes),
                   true, 1000},
        LengthCase{"SysexAndTextPassed",
                   Midi({Vlq(0) + Bytes({0xf0, 2, 0x7e, 0xf7}) + Vlq(0) + Bytes({0xff, 1, 2}) +
                         "hi" + kNotes}),
                   true, 1000},
        LengthCase{"TrackWithoutItsEndMarker", Midi({NoteOn(0, 60) + NoteOff(480, 60)}), true, 500},
        LengthCase{"NotMidi", Wav(22050, 1, 100), false, 0},
        LengthCase{"TrackCutShort", Cut(Midi({kNotes}), 2), false, 0},
        LengthCase{"FewerTracksThanCounted",
                   MidiChunk("MThd", Bytes({0, 1, 0, 2, 1, 0xe0})) + MidiChunk("MTrk", kNotes),
                   false, 0},
        LengthCase{"DivisionZero", Midi({kNotes}, 0), false, 0},
        LengthCase{"DataWithoutStatus", Midi({Vlq(0) + Bytes({60, 100}) + EndOfTrack()}), false, 0},
        LengthCase{"MetaPastTheTrack", Midi({Vlq(0) + Bytes({0xff, 1, 0x20}) + "ab"}), false, 0},
        LengthCase{"DeltaOfFiveBytes",
                   Midi({Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100}) + EndOfTrack()}),
                   false, 0}),
    NameOf);

class WavLength : public testing::TestWithParam<LengthCase> {};

TEST_P(WavLength, FollowsDataSizeAndByteRate) {
    const LengthCase& c = GetParam();
    int32_t ms = -7;
    const auto* p = reinterpret_cast<const uint8_t*>(c.data.data());
    EXPECT_EQ(SoundFileWavLength(p, static_cast<uint32_t>(c.data.size()), &ms), c.ok);
    if (c.ok) { EXPECT_EQ(ms, c.milliseconds); }
}

// Mono at 22050 Hz takes 44100 bytes a second. With 22050 bytes cut off, the length follows the
// bytes still present, 500 ms, and not the size the chunk claims. The three-byte LIST chunk is
// followed by a pad byte, which has to be skipped to find the data. A byte rate of zero is refused
// because the length is a division by it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavLength,
    testing::Values(LengthCase{"Mono", Wav(22050, 1, 22050), true, 1000},
                    LengthCase{"Stereo", Wav(44100, 2, 22050), true, 500},
                    LengthCase{"OddChunkPaddedBeforeTheData",
                               Riff(WavFormat(22050, 1) + WavChunk("LIST", "abc") +
                                    WavChunk("data", Tone(11025, 1))),
                               true, 500},
                    LengthCase{"DataCutShort", Cut(Wav(22050, 1, 22050), 22050), true, 500},
                    LengthCase{"NotRiff", Chord(1), false, 0},
                    LengthCase{"NoFormat", Riff(WavChunk("data", Tone(100, 1))), false, 0},
                    LengthCase{"NoData", Riff(WavFormat(22050, 1)), false, 0},
                    LengthCase{"FormatTooShort",
                               Riff(WavChunk("fmt ", std::string(8, '\1')) +
                                    WavChunk("data", Tone(10, 1))),
                               false, 0},
                    LengthCase{"ZeroByteRate",
                               Riff(WavFormat(0, 1) + WavChunk("data", Tone(10, 1))), false, 0}),
    NameOf);

} // namespace
