/*
 * Draws shapes with cairo on a surface ss_ times finer than the picture each way, then averages it
 * down to an Image. The constructor scales the context, so callers work in picture units. Rect,
 * Ellipse and Polygon only extend the current path; Fill and Stroke paint it in the source set by
 * Color and then clear it. ToImage reads the surface back.
 */
#include "tools/assetgen/canvas.h"

#include <cmath>

Canvas::Canvas(int w, int h, int supersample)
    : w_(w), h_(h), ss_(supersample),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * supersample, h * supersample)),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, supersample, supersample);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::Color(Rgba c) { Color(c, c.a / 255.0); }

void Canvas::Color(Rgba c, double alpha) {
    cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void Canvas::Rect(double x, double y, double w, double h) { cairo_rectangle(cr_, x, y, w, h); }

void Canvas::Ellipse(double cx, double cy, double rx, double ry) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    // Starts a fresh subpath, or the arc would be joined by a line to a point left by an earlier
    // shape.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // Restoring the matrix leaves the path as built, so a later stroke keeps an even width.
    cairo_restore(cr_);
}

void Canvas::Polygon(std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
        if (first)
            cairo_move_to(cr_, p.x, p.y);
        else
            cairo_line_to(cr_, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr_);
}

void Canvas::Stroke(double width) {
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::FillRect(double x, double y, double w, double h, Rgba c) {
    Rect(x, y, w, h);
    Color(c);
    Fill();
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    Ellipse(cx, cy, rx, ry);
    Color(c);
    Fill();
}

void Canvas::FillPolygon(std::initializer_list<Point> points, Rgba c) {
    Polygon(points);
    Color(c);
    Fill();
}

void Canvas::Line(Point a, Point b, double width, Rgba c) {
    cairo_move_to(cr_, a.x, a.y);
    cairo_line_to(cr_, b.x, b.y);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    Color(c);
    Stroke(width);
}

void Canvas::Glow(double cx, double cy, double r, Rgba c, double falloff) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    constexpr int kStops = 8;
    for (int i = 0; i <= kStops; ++i) {
        const double t = static_cast<double>(i) / kStops;
        // With falloff 1 the colour at half the radius is 0.5 squared, a quarter of c.
        const double k = std::pow(1.0 - t, 2.0 * falloff);
        cairo_pattern_add_color_stop_rgb(p, t, c.r / 255.0 * k, c.g / 255.0 * k, c.b / 255.0 * k);
    }
    cairo_set_source(cr_, p);
    cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr_);
    // The operator stays set on the context, so without this later shapes would be added to the
    // picture instead of covering it.
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(p);
}

Image Canvas::ToImage() {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Image out(w_, h_);
    const int n = ss_ * ss_;
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            // Premultiplied sums, so transparent samples add no colour.
            int sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < ss_; ++j) {
                // The stride counts bytes and may include padding, so rows are found by it and not
                // by the width.
                const auto* row = reinterpret_cast<const uint32_t*>(data + (y * ss_ + j) * stride);
                for (int i = 0; i < ss_; ++i) {
                    const uint32_t p = row[x * ss_ + i];
                    sum[0] += (p >> 16) & 0xff;
                    sum[1] += (p >> 8) & 0xff;
                    sum[2] += p & 0xff;
                    sum[3] += p >> 24;
                }
            }
            const int a = (sum[3] + n / 2) / n;
            // Leaves the pixel as Image made it and keeps a zero sum[3] from reaching the
            // divisions below.
            if (a == 0) continue;
            // Undoes the premultiplying. With ss_ 2, two opaque samples of red 200 and two clear
            // ones sum to 400 and 510, giving red 200 and alpha 128.
            auto channel = [&](int s) {
                const int v = (s * 255 + sum[3] / 2) / sum[3];
                return static_cast<uint8_t>(v > 255 ? 255 : v);
            };
            out.At(x, y) = {channel(sum[0]), channel(sum[1]), channel(sum[2]),
                            static_cast<uint8_t>(a)};
        }
    }
    return out;
}
