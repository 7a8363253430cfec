// No window: frames are counted by their presents, the driver's hooks run
// between frames, and the shown picture is kept in memory.
#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/video.h"

namespace {

constexpr int kPixels = kVideoWidth * kVideoHeight;

HeadlessHooks g_hooks;
uint32_t g_screen[kPixels];
int g_presented = 0; // frames that have presented
int g_reported = 0;  // frames passed to after_frame
int g_prepared = 0;  // frames passed to before_frame
bool g_stop = false;
bool g_close_sent = false;
std::deque<VideoEvent> g_events;

// A plausible display of the era: 640x480 at 60 Hz in the desktop's format is
// among the modes, so a full-screen device of that size can be made.
constexpr std::array<VideoMode, 14> kModes = {{
    {640, 480, 60, VIDEO_FORMAT_RGB565},
    {640, 480, 75, VIDEO_FORMAT_RGB565},
    {640, 480, 60, VIDEO_FORMAT_XRGB8888},
    {640, 480, 72, VIDEO_FORMAT_XRGB8888},
    {640, 480, 75, VIDEO_FORMAT_XRGB8888},
    {800, 600, 60, VIDEO_FORMAT_RGB565},
    {800, 600, 60, VIDEO_FORMAT_XRGB8888},
    {800, 600, 75, VIDEO_FORMAT_XRGB8888},
    {1024, 768, 60, VIDEO_FORMAT_RGB565},
    {1024, 768, 60, VIDEO_FORMAT_XRGB8888},
    {1024, 768, 75, VIDEO_FORMAT_XRGB8888},
    {1280, 1024, 60, VIDEO_FORMAT_XRGB8888},
    {1280, 1024, 75, VIDEO_FORMAT_XRGB8888},
    {1920, 1080, 60, VIDEO_FORMAT_XRGB8888},
}};
constexpr VideoMode kDesktop = {1920, 1080, 60, VIDEO_FORMAT_XRGB8888};

std::vector<VideoMode> g_modes(kModes.begin(), kModes.end());
VideoMode g_desktop = kDesktop;

} // namespace

void HeadlessSetHooks(const HeadlessHooks& hooks) { g_hooks = hooks; }

void HeadlessSetDisplay(const VideoMode* modes, int count, const VideoMode& desktop) {
    g_modes.assign(modes, modes + std::max(count, 0));
    g_desktop = desktop;
}

void HeadlessPostKeyDown(int virtual_key) {
    g_events.push_back(VideoEvent{VIDEO_EVENT_KEY_DOWN, virtual_key});
}

const uint32_t* HeadlessScreen() { return g_screen; }

int HeadlessFramesRun() { return g_presented; }

// A frame is prepared (its input fed) just before it runs, so the frame last
// prepared is the one running between then and its present.
int HeadlessFrameNow() { return g_prepared; }

int VideoOpen(const char*) { return 1; }

void VideoShow() {}

int VideoPollEvent(VideoEvent* ev) {
    if (g_presented > g_reported) {
        g_reported = g_presented;
        if (g_hooks.after_frame != nullptr && !g_hooks.after_frame(g_reported, g_hooks.ctx))
            g_stop = true;
    }
    if (g_stop) {
        if (g_close_sent) return 0;
        g_close_sent = true;
        *ev = VideoEvent{VIDEO_EVENT_CLOSE, 0};
        return 1;
    }
    if (g_prepared <= g_reported) {
        g_prepared = g_reported + 1;
        if (g_hooks.before_frame != nullptr) g_hooks.before_frame(g_prepared, g_hooks.ctx);
    }
    if (g_events.empty()) return 0;
    *ev = g_events.front();
    g_events.pop_front();
    return 1;
}

// The device's target is opaque everywhere: its pixels are copied as they are.
void VideoPresent(const uint32_t* pixels) {
    std::copy_n(pixels, kPixels, g_screen);
    ++g_presented;
}

void VideoClose() {}

int VideoDisplayCount() { return 1; }

int VideoModeCount() { return static_cast<int>(g_modes.size()); }

int VideoModeAt(int index, VideoMode* mode) {
    if (index < 0 || index >= VideoModeCount()) return 0;
    *mode = g_modes[static_cast<size_t>(index)];
    return 1;
}

int VideoDesktopMode(VideoMode* mode) {
    *mode = g_desktop;
    return 1;
}
