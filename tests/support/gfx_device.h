// The real device for pixel tests, and small synthetic texture pages.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/image.h"

// Gives pixel tests a device with fixed 640 by 480 settings, and textures whose texels come from a
// callback. The callback's colours go to a temporary PNG, are read back as bytes and reach the
// device through its in-memory file loader. A device must therefore exist before a texture is
// made.
inline GfxPresentParams TestPresentParams() {
    GfxPresentParams p{};
    p.back_buffer_width = 640;
    p.back_buffer_height = 480;
    p.back_buffer_format = GFX_FMT_X8R8G8B8;
    p.back_buffer_count = 1;
    p.swap_effect = GFX_SWAP_DISCARD;
    p.auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GFX_FMT_D16;
    p.refresh_rate = 60;
    p.presentation_interval = GFX_PRESENT_INTERVAL_ONE;
    return p;
}

inline GfxDevice* MakeTestDevice() {
    GfxDriver* driver = GfxCreateDriver();
    GfxDevice* dev = nullptr;
    const GfxPresentParams p = TestPresentParams();
    GfxCreateDevice(driver, GFX_CREATE_HARDWARE_VERTEXPROCESSING, &p, &dev);
    // The driver is released as soon as the create call returns, so callers receive only the
    // device.
    GfxReleaseDriver(driver);
    return dev;
}

// The bytes of a PNG file of w x h pixels.
inline std::string PngBytes(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                pixel(x, y);
    // The process id keeps test processes running side by side apart; within one process the name
    // is reused, so calls must not overlap.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("veldrune-png-" + std::to_string(getpid()) + ".png"))
                                 .string();
    ImageWritePng(path.c_str(), px.data(), w, h);
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::filesystem::remove(path);
    return s.str();
}

inline GfxTexture* MakeTexture(GfxDevice* dev, const std::function<uint32_t(int, int)>& pixel,
                               int w = 256, int h = 256) {
    const std::string png = PngBytes(w, h, pixel);
    GfxTexture* t = nullptr;
    GfxCreateTextureFromFileInMemory(dev, png.data(), static_cast<uint32_t>(png.size()), &t);
    return t;
}

// Every texel tells where it is: red = x, green = y, alpha opaque.
inline uint32_t WhereTexel(int x, int y) {
    // Both coordinates must stay within 0 to 255, which a 256 by 256 texture just fits: (3, 5)
    // gives 0xff030500, while y = 256 would spill into red.
    return 0xff000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8;
}
