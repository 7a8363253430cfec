// Straight (not premultiplied) RGBA pictures, the form every asset file takes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba kClear{0, 0, 0, 0};

constexpr Rgba Opaque(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}

constexpr Rgba Translucent(int r, int g, int b, int a) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
            static_cast<uint8_t>(a)};
}

class Image {
  public:
    Image(int width, int height) : width_(width), height_(height), px_(Index(width, height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgba& At(int x, int y) { return px_[Index(x, y)]; }
    const Rgba& At(int x, int y) const { return px_[Index(x, y)]; }
    const std::vector<Rgba>& Pixels() const { return px_; }

    // Copies a w x h block from src (sx, sy) to (dx, dy); parts outside either picture are skipped.
    void Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
    void Blit(const Image& src, int dx, int dy) {
        Blit(src, 0, 0, src.width_, src.height_, dx, dy);
    }
    // Copies src over this picture where src is not fully transparent.
    void Overlay(const Image& src, int dx, int dy);
    void Fill(int x, int y, int w, int h, Rgba c);

  private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    int width_;
    int height_;
    std::vector<Rgba> px_;
};

// Every texel whose alpha is at least threshold becomes fully opaque, every other one
// (0, 0, 0, 0): the game's alpha test draws any alpha but 0 at full strength, so a soft
// edge would show its fringe colour at full weight.
void HardenAlpha(Image& img, int threshold = 128);

// Adds a one-pixel outline in colour c around the opaque shape (4-neighbourhood).
void AddOutline(Image& img, Rgba c);

// Each pixel repeated factor times in both directions.
Image ScaleNearest(const Image& src, int factor);

Rgba Mix(Rgba a, Rgba b, int t256);
Rgba Shade(Rgba c, int percent);
