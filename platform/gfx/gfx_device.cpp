#include "platform/gfx.h"

#include <algorithm>
#include <cstdint>

#include "platform/video.h"

namespace {

constexpr int kPixels = kVideoWidth * kVideoHeight;

// Zero at load, so the first present shows a target nothing has drawn yet.
uint32_t g_color[kPixels];
uint16_t g_depth[kPixels];

} // namespace

void GfxClear(uint32_t argb, float depth) {
    std::fill_n(g_color, kPixels, argb);
    const float d = std::clamp(depth, 0.0f, 1.0f);
    std::fill_n(g_depth, kPixels, static_cast<uint16_t>(d * 65535.0f));
}

void GfxBeginScene() {}

void GfxEndScene() {}

void GfxPresent() { VideoPresent(g_color); }
