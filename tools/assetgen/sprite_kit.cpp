/*
 * Lays a three-stop linear gradient over vector shapes so that they look lit from the top left.
 * Each shape helper first puts its path on the canvas, then fills or strokes it with a gradient
 * fitted to its own extent, so small and large shapes get the same range from light to dark.
 * FinishSprite comes last, once the whole picture is drawn.
 */
#include "tools/assetgen/sprite_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/palette.h"

namespace {

void AddStop(cairo_pattern_t* p, double at, Rgba c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

} // namespace

void FillShaded(Canvas& c, Rgba base, double x0, double y0, double x1, double y1) {
    // The function owns this pattern. cairo_set_source takes a reference of its own, so the one
    // held here is dropped after the fill.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStop(p, 0.0, Mix(Shade(base, 135), Opaque(255, 250, 235), 40));
    AddStop(p, 0.4, base);
    AddStop(p, 1.0, Shade(base, 62));
    cairo_set_source(c.Cr(), p);
    cairo_fill(c.Cr());
    cairo_pattern_destroy(p);
}

void ShadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgba base) {
    c.Ellipse(cx, cy, rx, ry);
    FillShaded(c, base, cx - rx, cy - ry, cx + rx, cy + ry);
}

void ShadedRect(Canvas& c, double x, double y, double w, double h, Rgba base) {
    c.Rect(x, y, w, h);
    FillShaded(c, base, x, y, x + w, y + h);
}

void ShadedPolygon(Canvas& c, std::initializer_list<Point> points, Rgba base) {
    // The box starts inside out, so the first point sets all four sides.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    c.Polygon(points);
    FillShaded(c, base, x0, y0, x1, y1);
}

void ShadedLimb(Canvas& c, Point a, Point b, double width, Rgba base) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shade across the limb: the gradient runs perpendicular to it, toward the bottom right.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::max(1e-6, std::hypot(dx, dy));
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    // Keeps the dark end at the bottom right whichever way the limb is drawn. A level limb of
    // width 6 drawn from right to left gives (0, -3), which flips to (0, 3).
    if (nx + ny < 0) {
        nx = -nx;
        ny = -ny;
    }
    const Point m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    cairo_pattern_t* p = cairo_pattern_create_linear(m.x - nx, m.y - ny, m.x + nx, m.y + ny);
    AddStop(p, 0.0, Shade(base, 130));
    AddStop(p, 0.45, base);
    AddStop(p, 1.0, Shade(base, 64));
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

void PixelBlock(Canvas& c, int x, int y, int w, int h, Rgba color) {
    c.FillRect(x, y, w, h, color);
}

Image FinishSprite(Canvas& c) {
    Image img = c.ToImage();
    // The alpha is hardened before the outline, which needs a settled silhouette rather than
    // half-covered edge pixels.
    HardenAlpha(img, 128);
    AddOutline(img, pal::kInk);
    return img;
}
