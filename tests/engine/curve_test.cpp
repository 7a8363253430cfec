/*
 * Compares the curve functions with values worked out by hand from the polynomials behind them.
 */
#include "engine/curve.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveTest, QuadAndBezierPassTheirPoints) {
    struct Case {
        const char* name;
        float (*curve)(float, float, float, float);
        float t, expected;
    };
    // The quad goes through its middle point at 0.5, while the bezier is only drawn toward it: 0.5
    // * 512 + 0.25 * 1000 = 506.
    const Case cases[] = {
        {"quad at 0", CurveQuad3, 0.0f, 0.0f},
        {"quad at 0.5", CurveQuad3, 0.5f, 512.0f},
        {"quad at 1", CurveQuad3, 1.0f, 1000.0f},
        {"quad between", CurveQuad3, 0.25f, 259.0f}, // -48 t^2 + 1048 t
        {"bezier at 0", CurveBezier2, 0.0f, 0.0f},
        {"bezier at 0.5", CurveBezier2, 0.5f, 506.0f},
        {"bezier at 1", CurveBezier2, 1.0f, 1000.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve(c.t, 0.0f, 512.0f, 1000.0f), c.expected) << c.name;
}

TEST(CurveTest, Neville17InterpolatesTheChosenAxis) {
    float table[17][4];
    // Samples lie at i / 17, so the last is at 16 / 17, not 1. Each column is a polynomial of low
    // degree, which the interpolation must reproduce: 3 * 0.25 - 2 * 0.5 + 1 = 0.75.
    for (int i = 0; i < 17; ++i) {
        const float x = static_cast<float>(i) / 17.0f;
        table[i][0] = 3.0f * x * x - 2.0f * x + 1.0f;
        table[i][1] = -5.0f * x;
        table[i][2] = 7.0f;
        table[i][3] = 1000.0f;
    }
    EXPECT_NEAR(CurveNeville17(0.5f, 0, table), 0.75f, 1e-3f);
    EXPECT_NEAR(CurveNeville17(5.0f / 17.0f, 0, table), table[5][0], 1e-3f);
    EXPECT_NEAR(CurveNeville17(0.5f, 1, table), -2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(CurveNeville17(0.3f, 2, table), 7.0f);
    // Another axis keeps the samples of the call before.
    float other[17][4] = {};
    // Depends on the axis 2 call just before: neither the zeros in `other` nor the 1000 in column
    // 3 may show.
    EXPECT_FLOAT_EQ(CurveNeville17(0.9f, 3, other), 7.0f);
}

} // namespace
