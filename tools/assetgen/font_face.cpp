/*
 * Turns text into grey coverage with FreeType and then inks that coverage into an image. Measure
 * and Draw walk the text in the same way, each calling Prepare before loading glyphs, because size
 * and transform are state kept in the shared face. Draw adds the glyph bitmaps into a Coverage,
 * and InkCoverage later turns it into opaque pixels.
 */
#include "tools/assetgen/font_face.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef VELDRUNE_FONT_DIR
#define VELDRUNE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

// Pixels outside the map are dropped, so glyphs may overhang it. Sums stop at 255, so overlapping
// glyphs, say 200 + 100, do not wrap round to a faint value.
void Coverage::Add(int x, int y, int c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t& p = v[static_cast<size_t>(y * w + x)];
    p = static_cast<uint8_t>(std::min(255, p + c));
}

int Coverage::FirstColumn() const {
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (At(x, y) != 0) return x;
        }
    }
    return w;
}

int Coverage::LastColumn() const {
    for (int x = w - 1; x >= 0; --x) {
        for (int y = 0; y < h; ++y) {
            if (At(x, y) != 0) return x;
        }
    }
    return -1;
}

FontFace::FontFace(const char* file) {
    const std::string path = std::string(VELDRUNE_FONT_DIR) + "/" + file;
    // A failure ends the program, so the other methods can use face_ without checking it.
    if (FT_Init_FreeType(&lib_) != 0 || FT_New_Face(lib_, path.c_str(), 0, &face_) != 0) {
        std::fprintf(stderr, "assetgen: cannot load the font %s\n", path.c_str());
        std::exit(1);
    }
}

FontFace::~FontFace() {
    FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
}

void FontFace::Prepare(double size, double x_scale, double pen_fraction) {
    // Sizes are in 1/64 units, and at 72 dpi a point equals a pixel: size 12 becomes 768.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(x_scale * 65536)), 0, 0, 0x10000};
    FT_Vector shift{static_cast<FT_Pos>(std::lround(pen_fraction * 64)), 0};
    FT_Set_Transform(face_, &m, &shift);
}

// A glyph advance in 26.6 fixed point, in pixels; any advance a face holds is
// far below 2^53, so the conversion is exact.
static double AdvancePixels(FT_Pos advance) { return static_cast<double>(advance) / 64.0; }

double FontFace::Measure(std::u32string_view text, double size, double x_scale, double spacing) {
    double pen = 0;
    Prepare(size, x_scale, 0);
    for (char32_t ch : text) {
        if (FT_Load_Char(face_, ch, FT_LOAD_DEFAULT) != 0) continue;
        pen += AdvancePixels(face_->glyph->advance.x) + spacing;
    }
    // Takes off the spacing after the last glyph, which the pen returned by Draw still includes.
    return pen - spacing;
}

double FontFace::Draw(Coverage& out, std::u32string_view text, double x, int baseline, double size,
                      double x_scale, double spacing) {
    double pen = x;
    for (char32_t ch : text) {
        const double whole = std::floor(pen);
        // The bitmap can only be placed on whole columns, so the fraction is rendered into the
        // glyph: a pen at 10.25 gives column 10 and a shift of 16/64.
        Prepare(size, x_scale, pen - whole);
        if (FT_Load_Char(face_, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face_->glyph;
        const FT_Bitmap& bm = g->bitmap;
        const int left = static_cast<int>(whole) + g->bitmap_left;
        const int top = baseline - g->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r) {
            for (unsigned c = 0; c < bm.width; ++c) {
                out.Add(left + static_cast<int>(c), top + static_cast<int>(r),
                        bm.buffer[r * static_cast<unsigned>(bm.pitch) + c]);
            }
        }
        // The advance already carries x_scale from the transform; spacing is not squeezed.
        pen += AdvancePixels(g->advance.x) + spacing;
    }
    return pen;
}

void InkCoverage(Image& img, const Coverage& cov, int x, int y, Rgba ink, Rgba edge, bool outline) {
    for (int j = 0; j < cov.h; ++j) {
        for (int i = 0; i < cov.w; ++i) {
            if (!img.Contains(x + i, y + j)) continue;
            const int c = cov.At(i, j);
            Rgba px = kClear;
            if (c >= 24) {
                // Coverage of 200 or more gives full ink, and 100 gives weight 128 of 256, halfway
                // from edge.
                px = Mix(edge, ink, std::min(256, c * 256 / 200));
                px.a = 255;
            } else if (outline) {
                bool beside = false;
                for (int dy = -1; dy <= 1 && !beside; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Only the four direct neighbours count. The outline cannot leave the map,
                        // so ink at its border needs an empty margin to be outlined fully.
                        if ((dx == 0 || dy == 0) && cov.At(i + dx, j + dy) >= 24) beside = true;
                    }
                }
                if (beside) px = {edge.r, edge.g, edge.b, 255};
            }
            if (px.a != 0) img.At(x + i, y + j) = px;
        }
    }
}
