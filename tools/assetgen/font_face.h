// Glyphs of the DejaVu fonts through FreeType, as coverage maps that the
// pages then ink in their own colours.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/assetgen/image.h"

// Grey coverage 0..255 per pixel.
struct Coverage {
    Coverage(int width, int height) : w(width), h(height), v(static_cast<size_t>(width * height)) {}
    int w, h;
    std::vector<uint8_t> v;
    uint8_t At(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h ? v[static_cast<size_t>(y * w + x)] : 0;
    }
    void Add(int x, int y, int c);
    // The columns that hold ink, or (w, -1) when there is none.
    int FirstColumn() const;
    int LastColumn() const;
};

class FontFace {
  public:
    // A file of the DejaVu folder, such as "DejaVuSans-Bold.ttf".
    explicit FontFace(const char* file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Draws text with its baseline at (x, baseline) of out, pixel height size, squeezed
    // horizontally by x_scale and with extra letter spacing; returns the pen's end.
    double Draw(Coverage& out, std::u32string_view text, double x, int baseline, double size,
                double x_scale = 1.0, double spacing = 0.0);
    // Width in pixels that Draw would advance.
    double Measure(std::u32string_view text, double size, double x_scale = 1.0,
                   double spacing = 0.0);

  private:
    void Prepare(double size, double x_scale, double pen_fraction);
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

// Inks a coverage map into img at (x, y): full coverage is ink, partial coverage is mixed
// toward edge, and with outline every empty pixel beside ink takes edge too. Every inked
// pixel is opaque, so the glyphs keep hard edges for the alpha test.
void InkCoverage(Image& img, const Coverage& cov, int x, int y, Rgba ink, Rgba edge, bool outline);
