// Music and effects through SDL2_mixer: tunes on its one music channel (MIDI
// through its own synthesizer and the system's General MIDI sound font),
// effects decoded at load and mixed on as many channels as they need.
#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "platform/audio.h"
#include "platform/sound_file.h"

struct AudioSound {
    Mix_Music* music = nullptr; // a tune
    Mix_Chunk* chunk = nullptr; // an effect
    std::vector<uint8_t> bytes; // a tune is read from its file's bytes as it plays
    int32_t milliseconds = 0;
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
// Effect voices to start with; more are added whenever every one is busy.
constexpr int kFirstVoices = 16;

bool g_subsystem = false;
bool g_open = false;
int g_voices = 0;
const AudioSound* g_music = nullptr; // the tune started last, until stopped

SDL_RWops* ReadFrom(const void* data, uint32_t size) {
    return SDL_RWFromConstMem(data, static_cast<int>(size));
}

} // namespace

int AudioInit() {
    if (!g_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return -1;
        g_subsystem = true;
    }
    if (!g_open) {
        Mix_Init(MIX_INIT_MID);
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) return -2;
        g_open = true;
        g_voices = Mix_AllocateChannels(kFirstVoices);
    }
    return 0;
}

void AudioShutdown() {
    if (g_open) {
        AudioStopAll();
        Mix_CloseAudio();
        g_open = false;
    }
    if (g_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_subsystem = false;
    }
}

AudioSound* AudioLoadMusic(const void* data, uint32_t size) {
    int32_t ms = 0;
    if (!g_open || size > INT32_MAX ||
        !SoundFileMidiLength(static_cast<const uint8_t*>(data), size, &ms))
        return nullptr;
    auto* s = new AudioSound;
    s->bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    s->milliseconds = ms;
    s->music = Mix_LoadMUS_RW(ReadFrom(s->bytes.data(), size), SDL_TRUE);
    if (s->music == nullptr) {
        delete s;
        return nullptr;
    }
    return s;
}

AudioSound* AudioLoadEffect(const void* data, uint32_t size) {
    if (!g_open || size > INT32_MAX) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(ReadFrom(data, size), SDL_TRUE);
    if (chunk == nullptr) return nullptr;
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const uint64_t bytes_per_second = uint64_t{static_cast<uint32_t>(freq)} *
                                      static_cast<uint32_t>(channels) *
                                      (SDL_AUDIO_BITSIZE(format) / 8);
    auto* s = new AudioSound;
    s->chunk = chunk;
    s->milliseconds = bytes_per_second == 0
                          ? 0
                          : static_cast<int32_t>(uint64_t{chunk->alen} * 1000 / bytes_per_second);
    return s;
}

int AudioLength(const AudioSound* sound, int32_t* milliseconds) {
    if (sound == nullptr) return -1;
    *milliseconds = sound->milliseconds;
    return 0;
}

void AudioPlayMusic(AudioSound* music) {
    if (music == nullptr || music->music == nullptr) return;
    if (Mix_PlayMusic(music->music, -1) == 0) g_music = music;
}

void AudioPlayEffect(AudioSound* effect) {
    if (effect == nullptr || effect->chunk == nullptr) return;
    if (Mix_PlayChannel(-1, effect->chunk, 0) >= 0) return;
    // Every voice is busy: add voices rather than lose the effect.
    g_voices = Mix_AllocateChannels(g_voices * 2);
    Mix_PlayChannel(-1, effect->chunk, 0);
}

void AudioStopMusic(const AudioSound* music) {
    if (music == nullptr || music != g_music) return;
    Mix_HaltMusic();
    g_music = nullptr;
}

void AudioStopAll() {
    if (!g_open) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    g_music = nullptr;
}

void AudioRelease(AudioSound* sound) {
    if (sound == nullptr) return;
    if (sound == g_music) g_music = nullptr;
    // Freeing halts the sound wherever it still plays.
    if (sound->music != nullptr) Mix_FreeMusic(sound->music);
    if (sound->chunk != nullptr) Mix_FreeChunk(sound->chunk);
    delete sound;
}
