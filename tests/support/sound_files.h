// Tiny standard MIDI and WAV files, built in the test, and a game folder's
// "sound" folder made of them.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace sound_files {

inline std::string Be(uint32_t v, int bytes) {
    std::string s;
    for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

inline std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

inline std::string Vlq(uint32_t v) {
    std::string s(1, static_cast<char>(v & 0x7f));
    while ((v >>= 7) != 0) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7f)));
    return s;
}

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// Track events, each after `delta` ticks.
inline std::string Tempo(uint32_t delta, uint32_t usec_per_quarter) {
    return Vlq(delta) + Bytes({0xff, 0x51, 3}) + Be(usec_per_quarter, 3);
}
inline std::string Program(uint32_t delta, int program) {
    return Vlq(delta) + Bytes({0xc0, program});
}
inline std::string NoteOn(uint32_t delta, int key) { return Vlq(delta) + Bytes({0x90, key, 100}); }
inline std::string NoteOff(uint32_t delta, int key) { return Vlq(delta) + Bytes({0x80, key, 0}); }
inline std::string EndOfTrack(uint32_t delta = 0) { return Vlq(delta) + Bytes({0xff, 0x2f, 0}); }

inline std::string MidiChunk(const char* id, const std::string& body) {
    return std::string(id, 4) + Be(static_cast<uint32_t>(body.size()), 4) + body;
}

inline std::string Midi(const std::vector<std::string>& tracks, uint32_t division = 480,
                        uint32_t format = 1) {
    std::string s = MidiChunk("MThd", Be(format, 2) + Be(static_cast<uint32_t>(tracks.size()), 2) +
                                          Be(division, 2));
    for (const std::string& t : tracks) s += MidiChunk("MTrk", t);
    return s;
}

// A piano chord held for `quarters` beats at 120 beats a minute.
inline std::string Chord(int quarters) {
    const uint32_t held = 480 * static_cast<uint32_t>(quarters);
    return Midi({Tempo(0, 500000) + Program(0, 0) + NoteOn(0, 60) + NoteOn(0, 64) + NoteOn(0, 67) +
                 NoteOff(held, 60) + NoteOff(0, 64) + NoteOff(0, 67) + EndOfTrack()});
}

inline std::string WavChunk(const char* id, const std::string& body) {
    std::string s = std::string(id, 4) + Le(static_cast<uint32_t>(body.size()), 4) + body;
    if (body.size() % 2 != 0) s += '\0';
    return s;
}

inline std::string WavFormat(uint32_t rate, uint32_t channels) {
    return WavChunk("fmt ", Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * channels * 2, 4) +
                                Le(channels * 2, 2) + Le(16, 2));
}

inline std::string Riff(const std::string& chunks) {
    return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// 16-bit samples of a sine tone at a quarter of full scale.
inline std::string Tone(uint32_t frames, uint32_t channels) {
    std::string pcm;
    for (uint32_t i = 0; i < frames; ++i) {
        const int v = static_cast<int>(8000 * std::sin(0.2 * i));
        for (uint32_t c = 0; c < channels; ++c) pcm += Le(static_cast<uint32_t>(v) & 0xffff, 2);
    }
    return pcm;
}

inline std::string Wav(uint32_t rate, uint32_t channels, uint32_t frames) {
    return Riff(WavFormat(rate, channels) + WavChunk("data", Tone(frames, channels)));
}

// The sixteen sounds' files, several spelt in another case than the game
// names them: names are matched without regard to case.
inline const std::vector<std::string> kMusicFiles = {"sound/QOR_MU_08.MID", "sound/qor_gm_13.mid",
                                                     "sound/QOR_GM_11.MID", "sound/QOR_MU_15.MID"};
inline const std::vector<std::string> kEffectFiles = {
    "sound/ON03.WAV",   "sound/on04.wav",   "sound/pi07.wav",  "sound/push21.wav",
    "sound/push22.wav", "sound/Push23.wav", "sound/puu13.wav", "sound/metal36_a.wav",
    "sound/coin07.wav", "sound/shoot10.wav"};

// Tunes of one second, effects of a quarter second.
inline void WriteSoundFolder(const TempDir& dir) {
    for (const std::string& f : kMusicFiles) dir.Write(f, Chord(2));
    for (const std::string& f : kEffectFiles) dir.Write(f, Wav(22050, 1, 5512));
}

} // namespace sound_files
