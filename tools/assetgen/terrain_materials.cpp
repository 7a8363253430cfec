/*
 * Builds each ground texture in two layers: a base colour whose brightness follows periodic noise,
 * then pebbles or grass blades composited on top. Both layers must repeat every kTileInner texels.
 * The noise does so by wrapping its lattice, the drawn details by being repeated across the edges
 * with DrawWrapped. Composite also serves pictures painted elsewhere and leaves every pixel it
 * touches opaque.
 */
#include "tools/assetgen/terrain_materials.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/palette.h"
#include "tools/assetgen/rng.h"

// cells must lie in 1..30, because values_ is 30 x 30 and At divides by cells_ for its remainders.
// Only the first cells x cells entries are used.
TileNoise::TileNoise(uint64_t seed, int cells) : cells_(cells), values_{} {
    Rng rng(seed);
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) values_[y][x] = rng.Unit();
    }
}

// Blends the four lattice values around the point, first along x, then along y. With 3 cells, x =
// 25 gives gx = 2.5, halfway between column 2 and column 0, and that step back to the first column
// makes the noise repeat.
double TileNoise::At(double x, double y) const {
    const double gx = x / kTileInner * cells_, gy = y / kTileInner * cells_;
    const double fx = std::floor(gx), fy = std::floor(gy);
    // The remainder of a negative number is negative in C++, so cells_ is added and the remainder
    // taken again: with 3 cells, -1 becomes 2.
    auto wrap = [this](double v) { return ((static_cast<int>(v) % cells_) + cells_) % cells_; };
    const int x0 = wrap(fx), y0 = wrap(fy), x1 = (x0 + 1) % cells_, y1 = (y0 + 1) % cells_;
    // The curve is flat at 0 and 1, so no crease shows along the lattice lines.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(gx - fx), ty = smooth(gy - fy);
    const double top = values_[y0][x0] + (values_[y0][x1] - values_[y0][x0]) * tx;
    const double bottom = values_[y1][x0] + (values_[y1][x1] - values_[y1][x0]) * tx;
    return top + (bottom - top) * ty;
}

namespace {

// A noise sum of the given octaves, each half as strong as the one before.
double FractalNoise(const TileNoise* octaves, int count, double x, double y) {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < count; ++i) {
        sum += octaves[i].At(x, y) * weight;
        total += weight;
        weight *= 0.5;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result in 0..1. count must
    // be at least 1.
    return sum / total;
}

} // namespace

void Composite(Image& under, const Image& over) {
    for (int y = 0; y < under.Height(); ++y) {
        for (int x = 0; x < under.Width(); ++x) {
            const Rgba& o = over.At(x, y);
            // Skipped pixels keep their own alpha, so an under picture with transparent parts
            // stays transparent there.
            if (o.a == 0) continue;
            Rgba& u = under.At(x, y);
            // Stretches alpha from 0..255 to a weight of 0..256, so full alpha gives exactly 256.
            u = Mix(u, {o.r, o.g, o.b, 255}, o.a * 256 / 255);
            u.a = 255;
        }
    }
}

namespace {

Rgba Tint(Rgba c, double amount) {
    // Clamping comes before the narrowing to a byte: 232 scaled by 1.18 gives 274, which would
    // otherwise wrap round to 18.
    auto ch = [amount](int v) {
        return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v * amount)), 0, 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// Short strokes of grass, light and dark, scattered so that they wrap at the edges.
void GrassBlades(Image& img, uint64_t seed, Rgba dark, Rgba light, int count) {
    Canvas c(kTileInner, kTileInner, 4);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Unit() * kTileInner, y = rng.Unit() * kTileInner;
        const double lean = rng.Signed() * 1.2, len = 1.8 + rng.Unit() * 1.8;
        const bool lit = rng.Below(3) == 0;
        // The random values are drawn before this call. Drawing them inside it would give each of
        // the nine copies a different blade, and the edges would no longer match.
        DrawWrapped(c, [&] { c.Line({x, y}, {x + lean, y - len}, 0.7, lit ? light : dark); });
    }
    Composite(img, c.ToImage());
}

// Pebbles half sunk into the ground, lit from the top left.
void Pebbles(Image& img, uint64_t seed, int count, Rgba stone, double size) {
    Canvas c(kTileInner, kTileInner, 4);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Unit() * kTileInner, y = rng.Unit() * kTileInner;
        const double rx = size * (0.6 + rng.Unit() * 0.8), ry = rx * (0.6 + rng.Unit() * 0.3);
        const Rgba tone = Tint(stone, 0.85 + rng.Unit() * 0.3);
        DrawWrapped(c, [&] {
            c.FillEllipse(x + 0.5, y + 0.6, rx, ry, Opaque(60, 48, 36));
            c.FillEllipse(x, y, rx, ry, tone);
            c.FillEllipse(x - rx * 0.3, y - ry * 0.35, rx * 0.45, ry * 0.4, Tint(tone, 1.18));
        });
    }
    Composite(img, c.ToImage());
}

Rgba GroundBase(Ground g) {
    switch (g) {
    case Ground::Sand: return Opaque(232, 210, 158);
    case Ground::Lush: return Opaque(62, 132, 54);
    case Ground::Grass: return Opaque(120, 172, 72);
    case Ground::Dirt: return Opaque(146, 120, 90);
    }
    return kClear;
}

} // namespace

Image GroundTexture(Ground g) {
    // Grounds are 977 apart and each uses only seed to seed + 4, so no two share a random
    // sequence.
    const uint64_t seed = 0x7e11a000 + static_cast<uint64_t>(g) * 977;
    // Lattices of 3, 6 and 15 cells give patches of 10, 5 and 2 texels.
    const TileNoise octaves[3] = {TileNoise(seed, 3), TileNoise(seed + 1, 6),
                                  TileNoise(seed + 2, 15)};
    Rng grain(seed + 3);
    Image img(kTileInner, kTileInner);
    const Rgba base = GroundBase(g);
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x) {
            // Sampled at texel centres and shifted to -0.5..0.5, so the noise lightens as much as
            // it darkens, by at most 11 percent.
            const double n = FractalNoise(octaves, 3, x + 0.5, y + 0.5) - 0.5;
            double amount = 1.0 + n * 0.22 + grain.Signed() * 0.035;
            // The wave count is whole in both directions, 3 across and 1 down, and n repeats too,
            // so the ripples join at the tile's edges.
            if (g == Ground::Sand) {
                // faint wind ripples, three to a tile
                amount +=
                    0.025 *
                    std::sin(2 * M_PI * (3.0 * (x + 0.5) + 1.0 * (y + 0.5)) / kTileInner + n * 4);
            }
            img.At(x, y) = Tint(base, amount);
        }
    }
    switch (g) {
    case Ground::Sand: Pebbles(img, seed + 4, 3, Opaque(196, 170, 128), 0.6); break;
    case Ground::Lush:
        GrassBlades(img, seed + 4, Opaque(34, 90, 38), Opaque(96, 168, 74), 70);
        break;
    case Ground::Grass:
        GrassBlades(img, seed + 4, Opaque(84, 138, 52), Opaque(160, 204, 102), 60);
        break;
    case Ground::Dirt: Pebbles(img, seed + 4, 7, Opaque(150, 146, 138), 1.3); break;
    }
    return img;
}
