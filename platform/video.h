// The window and its message source, and the screen the device presents to.
// Implemented once per back end (SDL window, or headless); chosen at link time.
#pragma once
#include <cstdint>

inline constexpr int kVideoWidth = 640;
inline constexpr int kVideoHeight = 480;

// What one pass of the message loop may hand over.
enum VideoEventKind : int {
    VIDEO_EVENT_KEY_DOWN =
        1,                 // a key message; `key` holds the virtual key (0x1B Esc, 0x7B F12, ...)
    VIDEO_EVENT_CLOSE = 2, // the system asks the window to close (close button, Alt+F4)
    VIDEO_EVENT_OTHER = 3, // any other message: handled by the default procedure
};

struct VideoEvent {
    int kind;
    int key;
};

inline constexpr int VIDEO_VK_ESCAPE = 0x1B;
inline constexpr int VIDEO_VK_F12 = 0x7B;

// Creates the window, not yet shown. 1 on success, 0 on failure.
int VideoOpen(const char* title);
void VideoShow();
// Takes at most one pending event. 1 when one was taken, 0 when none waits.
int VideoPollEvent(VideoEvent* ev);
// Shows a 640x480 image of 0xAARRGGBB pixels, then holds the frame rate at 60 Hz.
void VideoPresent(const uint32_t* pixels);
void VideoClose();

// Pixel layouts of display modes.
enum VideoPixelFormat : int {
    VIDEO_FORMAT_OTHER = 0,
    VIDEO_FORMAT_XRGB8888,
    VIDEO_FORMAT_ARGB8888,
    VIDEO_FORMAT_RGB888,
    VIDEO_FORMAT_RGB565,
    VIDEO_FORMAT_XRGB1555,
    VIDEO_FORMAT_ARGB1555,
    VIDEO_FORMAT_ARGB4444,
    VIDEO_FORMAT_XRGB4444,
    VIDEO_FORMAT_RGB332,
};

struct VideoMode {
    int width;
    int height;
    int refresh_rate; // Hz, 0 = unknown
    VideoPixelFormat format;
};

// The displays, and the modes and current mode of the first one. The mode
// queries return 1, or 0 when there is no such mode.
int VideoDisplayCount();
int VideoModeCount();
int VideoModeAt(int index, VideoMode* mode);
int VideoDesktopMode(VideoMode* mode);
