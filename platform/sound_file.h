// Reads the playing time of standard MIDI and WAV files from their own data,
// for both audio back ends. Not part of the game's contract.
#pragma once
#include <cstdint>

// False when the data is not a well-formed file of that kind.
bool SoundFileMidiLength(const uint8_t* data, uint32_t size, int32_t* milliseconds);
bool SoundFileWavLength(const uint8_t* data, uint32_t size, int32_t* milliseconds);
