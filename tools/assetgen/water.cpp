#include <cmath>

#include "tools/assetgen/terrain.h"
#include "tools/assetgen/terrain_materials.h"

namespace {

constexpr int kWaterFrames = 64;

// Travelling waves with whole numbers of crests per tile and of cycles per loop, so each
// frame repeats across the tile and frame 63 leads back into frame 0.
struct Wave {
    int kx, ky, cycles;
    double phase;
};
constexpr Wave kWaves[] = {{1, 1, 1, 0.0}, {-1, 2, -2, 1.3}, {2, -1, 1, 2.1}};

Rgba WaterTexel(int x, int y, int s, const TileNoise& warp, const TileNoise& depth) {
    const double t = 2 * M_PI * s / kWaterFrames;
    const double px = x + 0.5, py = y + 0.5;
    // A fixed, seamless warp bends the straight crests into rippling lines.
    const double bend = (warp.At(px, py) - 0.5) * 5.0;
    double h = 0;
    for (const Wave& w : kWaves)
        h += std::sin(2 * M_PI * (w.kx * px + w.ky * py) / kTileInner + w.cycles * t + w.phase +
                      bend);
    h /= 3.0;
    // Light gathers where the waves cancel: a moving net of caustic lines.
    const double caustic = std::pow(std::max(0.0, 1.0 - std::fabs(h) * 2.2), 3.0);
    const double deep = depth.At(px, py) - 0.5;
    auto ch = [&](double base, double wave, double line) {
        const double v = base + wave * h + deep * 20 + line * caustic;
        return static_cast<uint8_t>(std::lround(std::fmin(255, std::fmax(0, v))));
    };
    return {ch(40, 8, 70), ch(100, 12, 80), ch(168, 14, 60), 255};
}

} // namespace

Image MakeWaterPage() {
    Image page(256, 256);
    const TileNoise warp(0x3a7e4, 5);
    const TileNoise depth(0x3a7e5, 3);
    for (int s = 0; s < kWaterFrames; ++s) {
        const int u = (s % 8) * 32, v = ((s / 8 + 1) % 8) * 32;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // the border repeats the inner texel beside it, as on every terrain tile
                const int ix = x == 0 ? 0 : x == 31 ? 29 : x - 1;
                const int iy = y == 0 ? 0 : y == 31 ? 29 : y - 1;
                page.At(u + x, v + y) = WaterTexel(ix, iy, s, warp, depth);
            }
        }
    }
    return page;
}
