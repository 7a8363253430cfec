// The ground materials as 30 x 30 textures that repeat seamlessly: the game
// samples each 32 x 32 tile over its inner 30 x 30 texels with linear filtering,
// so the inner squares of neighbouring tiles must continue one another.
#pragma once
#include <cstdint>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/image.h"

constexpr int kTileInner = 30;

// Smooth noise 0..1 that repeats every 30 texels in both directions.
class TileNoise {
  public:
    // cells: lattice points per 30 texels (a divisor of 30 keeps features whole).
    TileNoise(uint64_t seed, int cells);
    double At(double x, double y) const;

  private:
    int cells_;
    double values_[30][30];
};

enum class Ground : uint8_t { Sand, Lush, Grass, Dirt };

Image GroundTexture(Ground g);

// Draws a shape on a 30 x 30 canvas nine times, shifted by whole tiles, so that what
// crosses an edge comes back in on the other side.
template <typename DrawFn> void DrawWrapped(Canvas& c, DrawFn draw) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            cairo_save(c.Cr());
            cairo_translate(c.Cr(), dx * kTileInner, dy * kTileInner);
            draw();
            cairo_restore(c.Cr());
        }
    }
}

// Composites a canvas drawing over a picture of the same size.
void Composite(Image& under, const Image& over);
