// The display adapter as the device sees it, and the making of the device.
#include <algorithm>
#include <thread>

#include "platform/gfx.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/video.h"

// The adapter keeps no state of its own: the video layer answers for it.
struct GfxDriver {};

namespace {

// Formats without a counterpart become UNKNOWN, which CheckParams never accepts for a back buffer,
// so such modes cannot match a full-screen request.
GfxFormat FormatOf(VideoPixelFormat f) {
    switch (f) {
    case VIDEO_FORMAT_XRGB8888: return GFX_FMT_X8R8G8B8;
    case VIDEO_FORMAT_ARGB8888: return GFX_FMT_A8R8G8B8;
    case VIDEO_FORMAT_RGB888: return GFX_FMT_R8G8B8;
    case VIDEO_FORMAT_RGB565: return GFX_FMT_R5G6B5;
    case VIDEO_FORMAT_XRGB1555: return GFX_FMT_X1R5G5B5;
    case VIDEO_FORMAT_ARGB1555: return GFX_FMT_A1R5G5B5;
    case VIDEO_FORMAT_ARGB4444: return GFX_FMT_A4R4G4B4;
    case VIDEO_FORMAT_XRGB4444: return GFX_FMT_X4R4G4B4;
    case VIDEO_FORMAT_RGB332: return GFX_FMT_R3G3B2;
    case VIDEO_FORMAT_OTHER: break;
    }
    return GFX_FMT_UNKNOWN;
}

GfxDisplayMode ModeOf(const VideoMode& m) {
    return GfxDisplayMode{m.width, m.height, m.refresh_rate, FormatOf(m.format)};
}

// A full-screen device needs a display mode of its size, format and rate.
bool ModeExists(GfxDriver* driver, const GfxPresentParams& p) {
    for (int i = 0, n = GfxAdapterModeCount(driver); i < n; ++i) {
        GfxDisplayMode m{};
        // A mode that cannot be read is skipped and the search goes on with the rest.
        if (GfxEnumAdapterModes(driver, i, &m) != GFX_OK) continue;
        // A requested rate of 0 matches any rate; a request for 60 needs a mode of the same size
        // and format listed at exactly 60.
        if (m.width == p.back_buffer_width && m.height == p.back_buffer_height &&
            m.format == p.back_buffer_format &&
            (p.refresh_rate == GFX_PRESENT_RATE_DEFAULT || m.refresh_rate == p.refresh_rate))
            return true;
    }
    return false;
}

int32_t CheckParams(GfxDriver* driver, const GfxPresentParams& p) {
    if (p.back_buffer_width != gfx::kWidth || p.back_buffer_height != gfx::kHeight ||
        p.back_buffer_count > 1 || p.multisample != 0 || p.swap_effect != GFX_SWAP_DISCARD ||
        p.auto_depth_stencil == 0)
        return GFX_ERR_INVALIDCALL;
    // The device draws X8R8G8B8 into a D16 depth buffer and nothing else.
    if (p.back_buffer_format != GFX_FMT_X8R8G8B8 || p.auto_depth_stencil_format != GFX_FMT_D16)
        return GFX_ERR_NOTAVAILABLE;
    // Searched last, when size and format are already known to be the supported ones. A windowed
    // device needs no matching mode.
    if (p.windowed == 0 && !ModeExists(driver, p)) return GFX_ERR_INVALIDCALL;
    return GFX_OK;
}

} // namespace

GfxDriver* GfxCreateDriver() {
    if (VideoDisplayCount() < 1) return nullptr;
    return new GfxDriver{};
}

// The device keeps no pointer to the driver, so it can outlive it.
void GfxReleaseDriver(GfxDriver* driver) { delete driver; }

int GfxAdapterCount(GfxDriver*) { return VideoDisplayCount(); }

int GfxAdapterModeCount(GfxDriver*) { return VideoModeCount(); }

int32_t GfxEnumAdapterModes(GfxDriver*, int index, GfxDisplayMode* mode) {
    VideoMode m{};
    // On failure the caller's mode is left untouched.
    if (VideoModeAt(index, &m) == 0) return GFX_ERR_INVALIDCALL;
    *mode = ModeOf(m);
    return GFX_OK;
}

int32_t GfxGetAdapterDisplayMode(GfxDriver*, GfxDisplayMode* mode) {
    VideoMode m{};
    if (VideoDesktopMode(&m) == 0) return GFX_ERR_INVALIDCALL;
    *mode = ModeOf(m);
    return GFX_OK;
}

int32_t GfxCreateDevice(GfxDriver* driver, GfxVertexProcessing, const GfxPresentParams* params,
                        GfxDevice** device) {
    *device = nullptr;
    // The output was set to null first, so a refused request leaves no stale pointer with the
    // caller.
    const int32_t r = CheckParams(driver, *params);
    if (r != GFX_OK) return r;
    auto* dev = new GfxDevice;
    // Both buffers start zeroed. A depth of 0 is the nearest value, so with the depth test on,
    // hardly anything shows until the first GfxClear.
    dev->color = std::make_unique<uint32_t[]>(gfx::kPixels);
    dev->depth = std::make_unique<uint16_t[]>(gfx::kPixels);
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 16 cores
    // become 8.
    GfxSetThreadCount(dev, static_cast<int>(std::clamp(cores, 1u, 8u)));
    *device = dev;
    return GFX_OK;
}

void GfxReleaseDevice(GfxDevice* device) {
    if (device == nullptr) return;
    // The threads draw into the device's buffers, so pending work is completed and the threads
    // stopped before the memory goes.
    gfx::Finish(device);
    gfx::WorkersStop(device);
    delete device;
}

void GfxSetThreadCount(GfxDevice* device, int count) {
    // No batch may be in flight while the threads are replaced. On a new device this does nothing,
    // as the recording is empty and there are no workers.
    gfx::Finish(device);
    gfx::WorkersStop(device);
    // A count of 0 becomes 1 and 100 becomes 64. With 1 no workers are started, and the calling
    // thread draws alone.
    device->thread_count = std::clamp(count, 1, 64);
    if (device->thread_count > 1) gfx::WorkersStart(device, device->thread_count);
    // Flush goes by workers_drawing, which was decided for the previous set of threads, so the
    // choice is made again.
    gfx::WorkersPlan(device);
}
