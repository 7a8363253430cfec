// The sound file readers: whatever a MIDI or WAV file holds, reading its
// playing time neither crashes nor reads past its end, and a length it gives
// is not negative.
#include <cstddef>
#include <cstdint>

#include "platform/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto n = static_cast<uint32_t>(size);
    int32_t ms = 0;
    if (SoundFileMidiLength(data, n, &ms) && ms < 0) __builtin_trap();
    if (SoundFileWavLength(data, n, &ms) && ms < 0) __builtin_trap();
    return 0;
}
