#include <algorithm>
#include <cmath>

#include "tools/assetgen/effects.h"

namespace {

constexpr int kPictures = 32;

// Hash-based smooth noise on the plane; the pictures need no wrapping.
double Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffffff) / static_cast<double>(0xffffff);
}

double Noise(double x, double y, int seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = s(x - xi), ty = s(y - yi);
    const double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed),
                 d = Hash(xi + 1, yi + 1, seed);
    return a + (b - a) * tx + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fbm(double x, double y, int seed) {
    return (Noise(x, y, seed) * 4 + Noise(x * 2, y * 2, seed + 1) * 2 +
            Noise(x * 4, y * 4, seed + 2)) /
           7.0;
}

// Picture q of one flame puff's life, in grey: a small bright ball is born, leaps up into a
// tongue of flame, then rises and spreads as a fading wisp. Its colour comes from the tint.
double FlameIntensity(int q, double x, double y) {
    const double life = q / static_cast<double>(kPictures - 1);
    const double grow = std::min(1.0, life / 0.3);
    const double size = 5.0 + 8.0 * std::sqrt(grow) + 2.0 * std::max(0.0, life - 0.3);
    const double cx = 15.5, cy = 20.0 - 8.0 * life;
    const double dx = (x - cx) / size, dy = (y - cy) / size;
    // above its centre the flame narrows and breaks into flickering tongues
    const double up = std::max(0.0, -dy);
    const double ny = dy < 0 ? dy * (0.55 + 0.2 * life) : dy * 1.3;
    const double turbulence =
        (Fbm(x * 0.3, y * 0.15 + life * 8.0, 7) - 0.5) * (0.5 + up * 1.2 + life * 0.6);
    const double d = std::sqrt(dx * dx * (1 + up * 1.5) + ny * ny) + turbulence;
    const double body = std::clamp(1.0 - d, 0.0, 1.0);
    const double fade = life < 0.15 ? 1.0 : 1.0 - 0.9 * std::pow((life - 0.15) / 0.85, 0.9);
    const double core =
        std::exp(-(dx * dx + (dy - 0.1) * (dy - 0.1)) * 8.0) * std::pow(1.0 - life, 1.5);
    return std::clamp(std::pow(body, 0.7) * fade + core * 0.6, 0.0, 1.0);
}

// Picture q of the explosion: a white flash, a fireball that swells and cools through
// yellow and orange to red, and a last dim cloud of smoke.
Rgba ExplosionTexel(int q, double x, double y) {
    const double life = q / static_cast<double>(kPictures - 1);
    const double radius = 4.0 + 11.0 * (1.0 - std::pow(1.0 - life, 2.4));
    const double dx = x - 15.5, dy = y - 15.5;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double billow = Fbm(x * 0.2 + life * 2.0, y * 0.2 - life * 3.0, 31);
    const double density =
        std::clamp((radius - r) / (radius * 0.7) + (billow - 0.5) * 1.2, 0.0, 1.0);
    const double heat = std::clamp(1.15 - life * 1.25, 0.0, 1.0) * density;
    const double smoke = density * std::clamp(1.0 - life, 0.0, 1.0) * 0.35;
    // a temperature ramp: dark red, orange, yellow, white
    const double red = std::clamp(heat * 2.2, 0.0, 1.0);
    const double green = std::clamp(heat * 2.0 - 0.55, 0.0, 1.0);
    const double blue = std::clamp(heat * 2.5 - 1.6, 0.0, 1.0);
    // the rim fades into the black, so the blast has no hard edge
    const double rim = density * density * (3 - 2 * density);
    auto ch = [&](double v, double s) {
        return static_cast<uint8_t>(std::lround(std::clamp((v * 255 + s * 160) * rim, 0.0, 255.0)));
    };
    return {ch(red, smoke * 0.9), ch(green, smoke * 0.75), ch(blue, smoke * 0.6), 255};
}

} // namespace

Image MakeFlamePage() {
    Image page(256, 256);
    for (int q = 0; q < kPictures; ++q) {
        for (int y = 0; y < 31; ++y) {
            for (int x = 0; x < 31; ++x) {
                const auto g = static_cast<uint8_t>(
                    std::lround(255 * std::clamp(FlameIntensity(q, x + 0.5, y + 0.5), 0.0, 1.0)));
                page.At((q % 8) * 32 + x, (q / 8) * 32 + y) = {g, g, g, 255};
            }
        }
    }
    ClearBlack(page);
    return page;
}

Image MakeExplosionPage() {
    Image page(256, 256);
    for (int q = 0; q < kPictures; ++q) {
        for (int y = 0; y < 31; ++y) {
            for (int x = 0; x < 31; ++x)
                page.At((q % 8) * 32 + x, (q / 8) * 32 + y) = ExplosionTexel(q, x + 0.5, y + 0.5);
        }
    }
    ClearBlack(page);
    return page;
}
