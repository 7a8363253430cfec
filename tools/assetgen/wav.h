// WAV files: RIFF, PCM, 16-bit, mono.
#pragma once
#include <cstdint>
#include <vector>

constexpr int kSampleRate = 22050;

// Samples in -1..1, clipped to that range.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);
