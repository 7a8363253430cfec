// Drawing helpers shared by the character, creature and item pictures: shapes
// shaded as if lit from the top left, and the finishing pass that gives every
// opaque sprite hard edges and a one-pixel dark outline.
#pragma once
#include <initializer_list>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/image.h"

// Points per pixel at which sprites are drawn before they are averaged down.
constexpr int kSpriteDetail = 4;

// Fills the current path with base colour, lighter toward the top left of the box
// (x0, y0)-(x1, y1) and darker toward its bottom right.
void FillShaded(Canvas& c, Rgba base, double x0, double y0, double x1, double y1);

void ShadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgba base);
void ShadedRect(Canvas& c, double x, double y, double w, double h, Rgba base);
void ShadedPolygon(Canvas& c, std::initializer_list<Point> points, Rgba base);
// A rounded stroke from a to b (limbs, poles, blades), shaded across its width.
void ShadedLimb(Canvas& c, Point a, Point b, double width, Rgba base);

// Crisp single pixels and pixel blocks on the final grid (eyes, rivets, sparkles).
void PixelBlock(Canvas& c, int x, int y, int w, int h, Rgba color);

// Frame 0 is the rest pose; frames 1 and 2 are the two steps (or the two ends of a
// pulse): 0, +1 and -1.
inline double WalkStep(int frame) { return frame == 1 ? 1.0 : frame == 2 ? -1.0 : 0.0; }

// Averages the canvas down, hardens its alpha and adds the dark outline.
Image FinishSprite(Canvas& c);
