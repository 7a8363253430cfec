// The window: full screen, or a window that can be resized when
// VELDRUNE_WINDOW is set; the 640x480 picture fitted to it (sdl_present.cpp).
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_input_events.h"
#include "platform/sdl/sdl_present.h"
#include "platform/video.h"

namespace {

constexpr Uint64 kFrameRate = 60;

SDL_Window* g_window = nullptr;
bool g_vsync_paces = false; // presents wait for a display that refreshes at 60 Hz
Uint64 g_next_frame = 0;

VideoPixelFormat FormatOf(Uint32 sdl_format) {
    switch (sdl_format) {
    case SDL_PIXELFORMAT_RGB888: return VIDEO_FORMAT_XRGB8888;
    case SDL_PIXELFORMAT_ARGB8888: return VIDEO_FORMAT_ARGB8888;
    case SDL_PIXELFORMAT_RGB24: return VIDEO_FORMAT_RGB888;
    case SDL_PIXELFORMAT_RGB565: return VIDEO_FORMAT_RGB565;
    case SDL_PIXELFORMAT_RGB555: return VIDEO_FORMAT_XRGB1555;
    case SDL_PIXELFORMAT_ARGB1555: return VIDEO_FORMAT_ARGB1555;
    case SDL_PIXELFORMAT_ARGB4444: return VIDEO_FORMAT_ARGB4444;
    case SDL_PIXELFORMAT_RGB444: return VIDEO_FORMAT_XRGB4444;
    case SDL_PIXELFORMAT_RGB332: return VIDEO_FORMAT_RGB332;
    default: return VIDEO_FORMAT_OTHER;
    }
}

VideoMode ModeOf(const SDL_DisplayMode& m) {
    return VideoMode{m.w, m.h, m.refresh_rate, FormatOf(m.format)};
}

int VirtualKey(SDL_Keycode sym) {
    if (sym == SDLK_ESCAPE) return VIDEO_VK_ESCAPE;
    if (sym == SDLK_F12) return VIDEO_VK_F12;
    return 0;
}

// Every frame counts game time, so the game must run at 60 frames a second
// whatever the display's refresh rate: sleep when vsync does not do it. The
// sleep is to the microsecond, never a wait on the clock, which would keep a
// core busy for the last millisecond of every frame.
void HoldFrameRate() {
    if (g_vsync_paces) return;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / kFrameRate;
    Uint64 now = SDL_GetPerformanceCounter();
    if (g_next_frame == 0 || now > g_next_frame + 4 * period) g_next_frame = now;
    g_next_frame += period;
    while (now < g_next_frame) {
        const auto left_us = static_cast<int64_t>((g_next_frame - now) * 1000000 / freq);
        std::this_thread::sleep_for(std::chrono::microseconds(left_us));
        now = SDL_GetPerformanceCounter();
    }
}

} // namespace

int VideoOpen(const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    const bool windowed = std::getenv("VELDRUNE_WINDOW") != nullptr;
    SDL_DisplayMode mode{};
    const bool have_mode = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    int w = kVideoWidth, h = kVideoHeight;
    if (windowed) {
        flags |= SDL_WINDOW_RESIZABLE;
    } else {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made as large as the screen: without a window manager to make it
        // full screen, the window keeps the size it is made with.
        if (have_mode) {
            w = mode.w;
            h = mode.h;
        }
    }
    g_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (g_window == nullptr) return 0;
    const bool display_60hz = have_mode && mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    if (!SdlPresentOpen(g_window, display_60hz)) return 0;
    g_vsync_paces = display_60hz && SdlPresentWaitsForDisplay();
    SDL_ShowCursor(SDL_DISABLE);
    return 1;
}

void VideoShow() { SDL_ShowWindow(g_window); }

int VideoPollEvent(VideoEvent* ev) {
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return 0;
    SdlInputEvent(e);
    ev->key = 0;
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        ev->kind = VIDEO_EVENT_CLOSE;
    } else if (e.type == SDL_KEYDOWN) {
        ev->kind = VIDEO_EVENT_KEY_DOWN;
        ev->key = VirtualKey(e.key.keysym.sym);
    } else {
        ev->kind = VIDEO_EVENT_OTHER;
    }
    return 1;
}

void VideoPresent(const uint32_t* pixels) {
    SdlPresentFrame(pixels);
    HoldFrameRate();
}

void VideoClose() {
    SdlPresentClose();
    if (g_window != nullptr) SDL_DestroyWindow(g_window);
    g_window = nullptr;
    g_vsync_paces = false;
    g_next_frame = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int VideoDisplayCount() {
    const int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 0;
}

namespace {

// The window shows a 640x480 picture at 60 Hz full screen on any display, by
// scaling and pacing: that mode is offered too when the display lacks it.
bool DisplayHas640x480At60(const VideoMode& desktop) {
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        const VideoMode v = ModeOf(m);
        if (v.width == kVideoWidth && v.height == kVideoHeight &&
            v.refresh_rate == static_cast<int>(kFrameRate) && v.format == desktop.format)
            return true;
    }
    return false;
}

int RealModeCount() {
    const int n = SDL_GetNumDisplayModes(0);
    return n > 0 ? n : 0;
}

bool OffersScaledMode() {
    VideoMode desktop{};
    return VideoDesktopMode(&desktop) != 0 && !DisplayHas640x480At60(desktop);
}

} // namespace

int VideoModeCount() { return RealModeCount() + (OffersScaledMode() ? 1 : 0); }

int VideoModeAt(int index, VideoMode* mode) {
    const int real = RealModeCount();
    if (index == real && OffersScaledMode()) {
        VideoMode desktop{};
        VideoDesktopMode(&desktop);
        *mode = VideoMode{kVideoWidth, kVideoHeight, static_cast<int>(kFrameRate), desktop.format};
        return 1;
    }
    SDL_DisplayMode m{};
    if (index < 0 || index >= real || SDL_GetDisplayMode(0, index, &m) != 0) return 0;
    *mode = ModeOf(m);
    return 1;
}

int VideoDesktopMode(VideoMode* mode) {
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return 0;
    *mode = ModeOf(m);
    return 1;
}
