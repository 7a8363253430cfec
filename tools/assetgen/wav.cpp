/*
 * Builds a complete WAV file in memory: a 44-byte header, then the samples as 16-bit little-endian
 * values.
 */
#include "tools/assetgen/wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

} // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples) {
    constexpr int kChannels = 1, kBits = 16;
    const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put(out, 36 + data_bytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, kChannels, 2);
    Put(out, kSampleRate, 4);
    Put(out, kSampleRate * kChannels * kBits / 8, 4);
    Put(out, kChannels * kBits / 8, 2);
    Put(out, kBits, 2);
    PutTag(out, "data");
    Put(out, data_bytes, 4);
    for (float s : samples) {
        // Clamping before scaling keeps the result within -32767..32767, so the narrowing cast
        // cannot overflow.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<uint16_t>(v), 2);
    }
    return out;
}
