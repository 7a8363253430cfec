// A cairo drawing surface in picture coordinates, optionally drawn at a finer
// resolution and averaged down, so that shapes and gradients come out smooth.
#pragma once
#include <cairo.h>

#include <initializer_list>

#include "tools/assetgen/image.h"

struct Point {
    double x, y;
};

class Canvas {
  public:
    // A w x h picture drawn at supersample x supersample points per pixel.
    Canvas(int w, int h, int supersample);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() { return cr_; }

    void Color(Rgba c);
    void Color(Rgba c, double alpha);
    void Rect(double x, double y, double w, double h);
    void Ellipse(double cx, double cy, double rx, double ry);
    void Polygon(std::initializer_list<Point> points);
    void Fill() { cairo_fill(cr_); }
    void Stroke(double width);

    void FillRect(double x, double y, double w, double h, Rgba c);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    void FillPolygon(std::initializer_list<Point> points, Rgba c);
    void Line(Point a, Point b, double width, Rgba c);

    // A soft radial glow added onto an opaque black picture: colour c at the centre,
    // nothing at radius r.
    void Glow(double cx, double cy, double r, Rgba c, double falloff = 1.0);

    // The picture, averaged down to w x h.
    Image ToImage();

  private:
    int w_, h_, ss_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
