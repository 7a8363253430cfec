// No audio device: sounds are checked and timed as the real mixer would
// take them, and every load, play and stop is recorded for the driver and
// the tests to read.
#include <cstddef>
#include <vector>

#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/sound_file.h"

// No samples are kept. The flag decides which play call accepts the sound, and the length is
// worked out once at load for AudioLength.
struct AudioSound {
    bool music;
    int32_t milliseconds;
};

namespace {

// Read only by AudioInit, so changing it while audio is open has no effect until the next
// AudioInit.
bool g_device = true;
bool g_open = false;
// Grows for the whole run; AudioShutdown does not empty it. Its sound pointers outlive
// AudioRelease, so use them to tell sounds apart, not to read from.
std::vector<HeadlessAudioEvent> g_calls;
const AudioSound* g_music = nullptr;

void Record(HeadlessAudioCall call, const AudioSound* sound) {
    g_calls.push_back(HeadlessAudioEvent{call, sound, HeadlessFrameNow()});
}

// The attempt is recorded even when it fails, so a refused load still counts as an event.
AudioSound* Load(HeadlessAudioCall call, bool music, bool readable, int32_t ms) {
    AudioSound* s = g_open && readable ? new AudioSound{music, ms} : nullptr;
    Record(call, s);
    return s;
}

} // namespace

void HeadlessSetAudioDevice(bool present) { g_device = present; }

int HeadlessAudioEventCount() { return static_cast<int>(g_calls.size()); }

// The index must be below HeadlessAudioEventCount. The next recorded call may move the vector, so
// don't hold the reference across audio calls.
const HeadlessAudioEvent& HeadlessAudioEventAt(int i) { return g_calls[static_cast<size_t>(i)]; }

const AudioSound* HeadlessAudioMusic() { return g_music; }

int AudioInit() {
    if (!g_device) return -1;
    g_open = true;
    return 0;
}

void AudioShutdown() {
    g_open = false;
    g_music = nullptr;
}

AudioSound* AudioLoadMusic(const void* data, uint32_t size) {
    int32_t ms = 0;
    const bool ok = SoundFileMidiLength(static_cast<const uint8_t*>(data), size, &ms);
    return Load(HEADLESS_AUDIO_LOAD_MUSIC, true, ok, ms);
}

AudioSound* AudioLoadEffect(const void* data, uint32_t size) {
    int32_t ms = 0;
    const bool ok = SoundFileWavLength(static_cast<const uint8_t*>(data), size, &ms);
    return Load(HEADLESS_AUDIO_LOAD_EFFECT, false, ok, ms);
}

int AudioLength(const AudioSound* sound, int32_t* milliseconds) {
    if (sound == nullptr) return -1;
    *milliseconds = sound->milliseconds;
    return 0;
}

void AudioPlayMusic(AudioSound* music) {
    // A refused call leaves no event: a null sound, or an effect passed as a tune.
    if (music == nullptr || !music->music) return;
    Record(HEADLESS_AUDIO_PLAY_MUSIC, music);
    g_music = music;
}

void AudioPlayEffect(AudioSound* effect) {
    if (effect == nullptr || effect->music) return;
    Record(HEADLESS_AUDIO_PLAY_EFFECT, effect);
}

// Recorded whatever is passed, but only the looping tune is stopped: with A looping, stopping B
// adds an event and A stays.
void AudioStopMusic(const AudioSound* music) {
    Record(HEADLESS_AUDIO_STOP_MUSIC, music);
    if (music != nullptr && music == g_music) g_music = nullptr;
}

void AudioStopAll() {
    Record(HEADLESS_AUDIO_STOP_ALL, nullptr);
    g_music = nullptr;
}

void AudioRelease(AudioSound* sound) {
    if (sound == nullptr) return;
    Record(HEADLESS_AUDIO_RELEASE, sound);
    // Cleared before the delete so that HeadlessAudioMusic cannot return a freed sound.
    if (sound == g_music) g_music = nullptr;
    delete sound;
}
