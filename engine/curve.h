// Scalar curves in single precision.
#pragma once

// (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2.
float CurveBezier2(float t, float p0, float p1, float p2);
// The quadratic through (0, p0), (0.5, p1) and (1, p2), at t.
float CurveQuad3(float t, float p0, float p1, float p2);
// The polynomial through the 17 points (i / 17, component axis of table[i]),
// axis 0 x, 1 y, 2 z, at t. Keeps its nodes, samples and work array in static
// storage, so it is not reentrant, and another axis reuses the samples of the
// call before.
float CurveNeville17(float t, int axis, const float (*table)[4]);
