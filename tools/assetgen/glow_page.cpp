#include <cmath>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/rng.h"

void ClearBlack(Image& img) {
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            Rgba& p = img.At(x, y);
            p = (p.r | p.g | p.b) < 3 ? kClear : Rgba{p.r, p.g, p.b, 255};
        }
    }
}

namespace {

constexpr Rgba kWhiteGlow = Opaque(255, 255, 255);

// A glow drawn into its own black cell, so no light spills into a neighbouring region.
template <typename DrawFn> void GlowCell(Image& page, int u, int v, int w, int h, DrawFn draw) {
    Canvas c(w, h, 4);
    c.FillRect(0, 0, w, h, Opaque(0, 0, 0));
    draw(c);
    Image cell = c.ToImage();
    ClearBlack(cell);
    page.Blit(cell, u, v);
}

// A four-pointed star: two thin diamonds of light crossed over a glow.
void Sparkle(Canvas& c, double cx, double cy, double r, Rgba color) {
    c.Glow(cx, cy, r * 0.55, color, 1.2);
    cairo_t* cr = c.Cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 2; ++i) {
        const double a = i * M_PI / 2;
        const double ca = std::cos(a), sa = std::sin(a);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(p, 0, color.r / 255.0, color.g / 255.0, color.b / 255.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_move_to(cr, cx + ca * r, cy + sa * r);
        cairo_line_to(cr, cx - sa * r * 0.12, cy + ca * r * 0.12);
        cairo_line_to(cr, cx - ca * r, cy - sa * r);
        cairo_line_to(cr, cx + sa * r * 0.12, cy - ca * r * 0.12);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// One lightning bolt running along u, jagged, with a bright core and a soft halo.
void Bolt(Canvas& c, uint64_t seed) {
    Rng rng(seed);
    Point pts[9];
    for (int i = 0; i < 9; ++i) pts[i] = {i * 4.0, 8 + (i == 0 || i == 8 ? 0 : rng.Signed() * 5.0)};
    cairo_t* cr = c.Cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double widths[3] = {5.0, 2.4, 0.9};
    const double levels[3] = {0.25, 0.55, 1.0};
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (int i = 1; i < 9; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_set_source_rgb(cr, levels[k], levels[k], levels[k]);
        cairo_set_line_width(cr, widths[k]);
        cairo_stroke(cr);
    }
    // a forked twig
    const int from = 2 + rng.Below(4);
    cairo_move_to(cr, pts[from].x, pts[from].y);
    cairo_line_to(cr, pts[from].x + 5, pts[from].y + (pts[from].y < 8 ? -5.0 : 5.0));
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The barrier's band: a honeycomb of light that repeats every 32 rows, so the scrolling
// window of 16 rows always finds the same pattern.
void BarrierBand(Image& page) {
    constexpr int kTop = 144, kPeriod = 32, kRows = 48;
    Image band(32, kPeriod);
    for (int y = 0; y < kPeriod; ++y) {
        for (int x = 0; x < 32; ++x) {
            // distance to the nearest hexagon edge on a lattice of 16 x 16 that tiles 32 x 32
            double best = 1e9;
            for (int j = -1; j <= 2; ++j) {
                for (int i = -1; i <= 2; ++i) {
                    const double hx = i * 16 + (j % 2 != 0 ? 8 : 0), hy = j * 16;
                    const double dx = std::fabs(x + 0.5 - hx), dy = std::fabs(y + 0.5 - hy);
                    const double hex = std::max(dx * 0.866 + dy * 0.5, dy);
                    best = std::min(best, hex);
                }
            }
            const double edge = std::fabs(best - 7.0);
            const double v = 90 + 165 * std::exp(-edge * edge / 1.6);
            const auto g = static_cast<uint8_t>(std::lround(std::fmin(255, v)));
            band.At(x, y) = {g, g, g, 255};
        }
    }
    for (int y = 0; y < kRows; ++y) page.Blit(band, 0, y % kPeriod, 32, 1, 0, kTop + y);
}

} // namespace

Image MakeGlowPage() {
    Image page(256, 256);
    // spark of the bursts and rising columns
    GlowCell(page, 112, 0, 16, 16, [](Canvas& c) { Sparkle(c, 8, 8, 7.5, kWhiteGlow); });
    // round flash on the ground
    GlowCell(page, 0, 64, 32, 32, [](Canvas& c) { c.Glow(16, 16, 16, kWhiteGlow, 0.8); });
    // the resurrection's star sparkle
    GlowCell(page, 32, 64, 31, 31, [](Canvas& c) { Sparkle(c, 15.5, 15.5, 15.0, kWhiteGlow); });
    // the fountain's thin splash ring
    GlowCell(page, 64, 64, 32, 32, [](Canvas& c) {
        for (int i = 0; i < 3; ++i) {
            c.Ellipse(16, 16, 14.2 - i * 0.6, 14.2 - i * 0.6);
            const double level = i == 1 ? 1.0 : 0.45;
            cairo_set_source_rgb(c.Cr(), level, level, level);
            c.Stroke(0.8);
        }
    });
    // small soft dot
    GlowCell(page, 0, 96, 16, 16, [](Canvas& c) { c.Glow(8, 8, 8, kWhiteGlow, 0.9); });
    // four lightning bolts, 32 along u by 16 across
    for (int k = 0; k < 4; ++k)
        GlowCell(page, 32 * k, 128, 32, 16,
                 [k](Canvas& c) { Bolt(c, 0xb017 + static_cast<uint64_t>(k)); });
    BarrierBand(page);
    return page;
}
