/*
 * Checks the vector functions against exact results, first in fixed point, where 4096 stands for
 * 1.0, and then in floats. The fixed-point tables pin down where a result is truncated, since
 * rounding at another step would change the last digit. Zero vectors are included because a
 * normalize must not divide by their length.
 */
#include "engine/vec.h"

#include <gtest/gtest.h>

#include "tests/support/vec3_compare.h"

namespace {

TEST(VecTest, NormalizeScalesToLength4096) {
    struct Case {
        Vec3 v, expected;
    };
    // Results are cut toward zero on both sides: 3 * 4096 / 5 = 2457.6 gives 2457, and -3 gives
    // -2457. The square of 0x7fffffff does not fit in 32 bits.
    const Case cases[] = {
        {{4096, 4096, 4096}, {2364, 2364, 2364}},
        {{0, -4096, 0}, {0, -4096, 0}},
        {{3, 4, 0}, {2457, 3276, 0}},
        {{1, 0, 0}, {4096, 0, 0}},
        {{100, 0, 100}, {2896, 0, 2896}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-3, 0, -4}, {-2457, 0, -3276}},
        {{0, 0, 0x7fffffff}, {0, 0, 4096}},
    };
    for (const Case& c : cases) {
        Vec3 v = c.v;
        VecNormalize(v);
        EXPECT_EQ(v, c.expected) << c.v;
    }
}

TEST(VecTest, NormalizeRawDividesByTheFixedPointLength) {
    struct Case {
        Vec3 v, expected;
    };
    // For 12288 the scaled square is 12288 * 12288 / 4096 = 36864, its root 192, and 12288 / 192 =
    // 64.
    const Case cases[] = {
        {{12288, 0, 0}, {64, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{10, -10, 10}, {10, -10, 10}}, // squares below 4096 truncate to 0: no root
        {{-8192, 8192, 0}, {-45, 45, 0}},
    };
    for (const Case& c : cases) {
        Vec3 v = c.v;
        VecNormalizeRaw(v);
        EXPECT_EQ(v, c.expected) << c.v;
    }
}

TEST(VecTest, FixedProductsTruncateEachTerm) {
    // Summed before dividing, the dot product would be 2046.
    EXPECT_EQ(VecDot({4096, -1, -1}, {2048, 2896, 2896}), 2048);
    Vec3 out;
    VecCross(out, {4096, 0, 0}, {0, 4096, 0});
    EXPECT_EQ(out, (Vec3{0, 0, 4096}));
    VecCross(out, {0, -1, 2}, {0, 2896, 2048});
    EXPECT_EQ(out, (Vec3{-1, 0, 0})) << "-1 * 2048 truncates to 0, 2 * 2896 to 1";
    // The sums 3, 9 and -11 are divided by 3; -11 / 3 is cut to -3, not lowered to -4.
    VecCentroid3(out, {1, 2, -4}, {1, 2, -4}, {1, 5, -3});
    EXPECT_EQ(out, (Vec3{1, 3, -3}));
}

TEST(VecTest, FloatVectors) {
    EXPECT_FLOAT_EQ(VecDotF({1.5f, 2.0f, -1.0f}, {2.0f, 0.25f, 3.0f}), 0.5f);
    Vec3F c;
    VecCrossF(c, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(c.z, 1.0f);
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    Vec3F v = {3.0f, 4.0f, 0.0f};
    VecNormalizeF(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_EQ(v.z, 0.0f);
    Vec3F zero = {0.0f, 0.0f, 0.0f};
    VecNormalizeF(zero);
    EXPECT_EQ(zero.x, 0.0f);
}

} // namespace
