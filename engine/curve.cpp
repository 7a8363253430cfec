/*
 * Evaluates one coordinate of a curve at a time; only CurveNeville17 works in shared arrays, the
 * other two use just their arguments.
 */
#include "engine/curve.h"

namespace {

constexpr int kNevillePoints = 17;

float neville_node[kNevillePoints];
float neville_sample[kNevillePoints];
float neville_work[kNevillePoints];

} // namespace

float CurveBezier2(float t, float p0, float p1, float p2) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

// Neville's scheme on the nodes 0, 1, 2 of s = 2t.
float CurveQuad3(float t, float p0, float p1, float p2) {
    // a is the line through the last two points, b the line through the first two; the return
    // blends them.
    const float a = p2 + (p2 - p1) * (2.0f * t - 2.0f);
    const float b = p1 + (p1 - p0) * (2.0f * t - 1.0f);
    return a - (a - b) * (2.0f * t - 2.0f) * -0.5f;
}

float CurveNeville17(float t, int axis, const float (*table)[4]) {
    constexpr float kStep = 1.0f / kNevillePoints;
    for (int i = 0; i < kNevillePoints; ++i) {
        // The last node is 16/17, so t = 1 lies beyond the points and is extrapolated.
        neville_node[i] = static_cast<float>(i) * kStep;
        if (axis >= 0 && axis <= 2) neville_sample[i] = table[i][axis];
    }
    float* p = neville_work;
    for (int j = 0; j < kNevillePoints; ++j) {
        p[j] = neville_sample[j];
        for (int k = j - 1; k >= 0; --k) {
            // Before this step p[k] fits points k to j - 1 and p[k + 1] fits k + 1 to j; the blend
            // fits k to j. Running k downwards keeps each old p[k] until it has been used.
            p[k] = p[k + 1] +
                   (p[k + 1] - p[k]) * (t - neville_node[j]) / (neville_node[j] - neville_node[k]);
        }
    }
    return p[0];
}
