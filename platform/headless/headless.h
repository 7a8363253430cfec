// Controls of the headless back end, for the driver, tests and benchmarks.
// The game itself never includes this header.
#pragma once
#include <cstdint>

#include "platform/clock.h"
#include "platform/video.h"

struct AudioSound;

struct HeadlessHooks {
    // Before frame `frame` (counted from 1) runs: the place to feed its input.
    void (*before_frame)(int frame, void* ctx) = nullptr;
    // After frame `frame` has run; return 0 to close the window and end the run.
    int (*after_frame)(int frame, void* ctx) = nullptr;
    void* ctx = nullptr;
};

void HeadlessSetHooks(const HeadlessHooks& hooks);
// The display the device is made on: its modes and the desktop's. Until set,
// a plausible one that offers 640x480 at 60 Hz in the desktop's format.
void HeadlessSetDisplay(const VideoMode* modes, int count, const VideoMode& desktop);
void HeadlessSetLocalTime(const ClockTime& t);
// Queues a key message as the window would receive it (Esc and F12 close the game).
void HeadlessPostKeyDown(int virtual_key);
// The picture on the screen now: what the last present showed, alpha 255.
const uint32_t* HeadlessScreen();
// Frames run so far (one present per frame).
int HeadlessFramesRun();
// The frame being run now, counted from 1; 0 during start-up.
int HeadlessFrameNow();

// The input devices as the driver's script sets them; the next read sees
// them. A press and release before the same read read as a press. Movement
// piled up between reads stops at the ends of the int32 range, as
// HeadlessSaturate holds a value.
void HeadlessKey(int key_code, bool down);
void HeadlessMouseMove(int dx, int dy);
int32_t HeadlessSaturate(int64_t v);
void HeadlessMouseButton(int button, bool down); // 0 left, 1 right
// Whether the window has the focus: without it every input read fails.
void HeadlessFocus(bool focused);

// What the audio layer was asked to do, in order, with the frame of each call
// (HeadlessFrameNow). A load that failed records no sound.
enum HeadlessAudioCall : int {
    HEADLESS_AUDIO_LOAD_MUSIC,
    HEADLESS_AUDIO_LOAD_EFFECT,
    HEADLESS_AUDIO_PLAY_MUSIC,
    HEADLESS_AUDIO_PLAY_EFFECT,
    HEADLESS_AUDIO_STOP_MUSIC,
    HEADLESS_AUDIO_STOP_ALL,
    HEADLESS_AUDIO_RELEASE,
};

struct HeadlessAudioEvent {
    HeadlessAudioCall call;
    const AudioSound* sound;
    int frame;
};

int HeadlessAudioEventCount();
const HeadlessAudioEvent& HeadlessAudioEventAt(int i);
// The tune looping now, or none.
const AudioSound* HeadlessAudioMusic();
// Without a device (as on a machine with no sound card) AudioInit fails.
void HeadlessSetAudioDevice(bool present);
