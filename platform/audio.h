// Music and sound effects. Implemented once per back end (SDL2_mixer, or
// headless with no device); chosen at link time.
//
// One tune plays at a time, looped: starting another replaces it. Effects
// play once, on top of the music and of each other: the layer mixes every
// effect it is asked to play and never drops or queues one (rationing them is
// the game's business). Results are 0 for success and negative for failure.
#pragma once
#include <cstdint>

struct AudioSound;

// Opens the audio device and its mixer.
int AudioInit();
// Closes whatever AudioInit opened, even after a failed AudioInit.
void AudioShutdown();

// Takes a whole standard MIDI file (music) or WAV file (effect) from memory;
// the bytes are not needed afterwards. None when the data cannot be played.
AudioSound* AudioLoadMusic(const void* data, uint32_t size);
AudioSound* AudioLoadEffect(const void* data, uint32_t size);
// The sound's playing time in milliseconds (one pass of a tune).
int AudioLength(const AudioSound* sound, int32_t* milliseconds);

// Starts a tune from its beginning, looped until replaced or stopped.
void AudioPlayMusic(AudioSound* music);
// Plays an effect once from its beginning.
void AudioPlayEffect(AudioSound* effect);
// Silences `music` at once when it is the tune playing; any other tune plays on.
void AudioStopMusic(const AudioSound* music);
// Silences the music and every effect at once.
void AudioStopAll();
// Stops the sound where it plays and frees it.
void AudioRelease(AudioSound* sound);
