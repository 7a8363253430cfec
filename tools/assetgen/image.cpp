/*
 * Texel copies, fills, mask steps and colour arithmetic on straight RGBA. Copies and fills skip
 * whatever falls outside a picture, while the mask steps walk the whole image in place. Colours
 * are computed in integers and truncated.
 */
#include "tools/assetgen/image.h"

#include <algorithm>

void Image::Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Transparent texels are copied too and erase what was there, unlike in Overlay.
            if (src.Contains(sx + x, sy + y) && Contains(dx + x, dy + y))
                At(dx + x, dy + y) = src.At(sx + x, sy + y);
        }
    }
}

// Does not blend: a half-transparent source texel replaces the one below, alpha included.
void Image::Overlay(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height_; ++y) {
        for (int x = 0; x < src.width_; ++x) {
            if (src.At(x, y).a != 0 && Contains(dx + x, dy + y)) At(dx + x, dy + y) = src.At(x, y);
        }
    }
}

void Image::Fill(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (Contains(i, j)) At(i, j) = c;
        }
    }
}

void HardenAlpha(Image& img, int threshold) {
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            Rgba& p = img.At(x, y);
            p = p.a >= threshold ? Rgba{p.r, p.g, p.b, 255} : kClear;
        }
    }
}

void AddOutline(Image& img, Rgba c) {
    // Neighbours are read from this copy; otherwise fresh outline texels would count as shape and
    // the outline would spread along the scan.
    const Image before = img;
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            if (before.At(x, y).a != 0) continue;
            for (const auto& s : kSteps) {
                const int nx = x + s[0], ny = y + s[1];
                if (before.Contains(nx, ny) && before.At(nx, ny).a != 0) {
                    img.At(x, y) = c;
                    break;
                }
            }
        }
    }
}

Image ScaleNearest(const Image& src, int factor) {
    Image out(src.Width() * factor, src.Height() * factor);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) out.At(x, y) = src.At(x / factor, y / factor);
    }
    return out;
}

// t256 runs from 0, which gives a, to 256, which gives b; alpha is mixed as well.
Rgba Mix(Rgba a, Rgba b, int t256) {
    auto lerp = [t256](int p, int q) { return static_cast<uint8_t>(p + (q - p) * t256 / 256); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Above 100 percent it brightens, with a limit: 246 at 120 percent is 295, stored as 255.
Rgba Shade(Rgba c, int percent) {
    auto scale = [percent](int v) {
        return static_cast<uint8_t>(std::clamp(v * percent / 100, 0, 255));
    };
    return {scale(c.r), scale(c.g), scale(c.b), c.a};
}
