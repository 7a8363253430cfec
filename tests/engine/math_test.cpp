/*
 * Pins the integer math helpers at the values where rounding, truncation or overflow decides the
 * result. Clamping leaves out the upper bound, roots pass through single precision, and angles
 * count 4096 to the turn. The two distance functions are run on the same points, to show where
 * 32-bit sums wrap and the 64-bit ones do not.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The largest result is hi - 1, so 300 in 0..256 gives 255, a valid index for a table of 256.
TEST(MathTest, ClampExcludesItsUpperBound) {
    struct Case {
        int32_t v, lo, hi, expected;
    };
    const Case cases[] = {
        {5, 0, 5, 4},  {-3, 0, 10, 0}, {0, 0, 10, 0},      {9, 0, 10, 9},
        {5, 0, 10, 5}, {10, 0, 10, 9}, {300, 0, 256, 255}, {-7, -5, 5, -5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathClamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
}

TEST(MathTest, ISqrtRoundsTheRootToSinglePrecision) {
    struct Case {
        const char* name;
        int32_t v, expected;
    };
    // The root of 24999999 is about 4999.9999, which single precision can only hold as 5000.
    // Negative input gives the smallest int, not 0.
    const Case cases[] = {
        {"zero", 0, 0},
        {"below a square", 99, 9},
        {"a square", 100, 10},
        {"just below 2^24", 16777215, 4095},
        {"rounds up to the next whole number", 24999999, 5000},
        // Rounding the integer to a float first would give 5793.
        {"the root of the whole integer", 33558846, 5792},
        {"the largest int", kMax, 46340},
        {"negative", -1, kMin},
        {"the smallest int", kMin, kMin},
    };
    for (const Case& c : cases) EXPECT_EQ(MathISqrt(c.v), c.expected) << c.name;
}

TEST(MathTest, ISqrtBelow2To24IsTheLargestRootNotAbove) {
    // Tests both sides of each square: r * r - 1 must still give r - 1. At r = 4096 the square is
    // 2^24 itself, outside the range, so only the value below it is checked.
    for (int32_t r = 1; r <= 4096; ++r) {
        const int32_t sq = r * r;
        EXPECT_EQ(MathISqrt(sq - 1), r - 1) << sq - 1;
        if (sq < (1 << 24)) { EXPECT_EQ(MathISqrt(sq), r) << sq; }
    }
}

TEST(MathTest, Atan2GivesTheYawTowardAPoint) {
    struct Case {
        const char* name;
        int32_t y, x, expected;
    };
    // The angle is truncated first and 2048 is added after: about -6.5 becomes -6, then 2042. Half
    // a turn plus 2048 is 4096, which wraps to 0 for the point behind.
    const Case cases[] = {
        {"ahead in +z", 0, 100, 2048},
        {"toward +x", 100, 0, 3072},
        {"toward -x", -100, 0, 1024},
        {"behind in -z", 0, -100, 0},
        {"+x +z diagonal", 100, 100, 2560},
        {"-x -z diagonal", -100, -100, 512},
        {"the origin itself", 0, 0, 2048},
        // -6.5 units of angle truncate to -6, not -7.
        {"a small negative angle truncates toward zero", -1, 100, 2042},
        {"a small positive angle", 1, 100, 2054},
        {"a quarter turn at any distance", 98304, 0, 3072},
    };
    for (const Case& c : cases) EXPECT_EQ(MathAtan2(c.y, c.x), c.expected) << c.name;
}

TEST(MathTest, DistancesInThirtyTwoAndSixtyFourBits) {
    struct Case {
        const char* name;
        Vec3 a, b;
        int32_t narrow, wide;
    };
    // A 32-bit sum that wraps negative gives kMin, just as MathISqrt does for negative input. The
    // wide version caps at kMax, as between opposite corners.
    const Case cases[] = {
        {"3-4-5", {0, 0, 0}, {3, 4, 0}, 5, 5},
        {"the same point", {7, -8, 9}, {7, -8, 9}, 0, 0},
        {"differences of either sign", {-10, 20, -30}, {20, -20, 10}, 64, 64},
        {"a sum just below 2^31", {0, 0, 0}, {46340, 0, 0}, 46340, 46340},
        // 46341^2 passes 2^31: the 32-bit sum wraps negative.
        {"a sum past 2^31", {0, 0, 0}, {46341, 0, 0}, kMin, 46341},
        // 98304^2 wraps to 2^30: a plausible but wrong 32768.
        {"the length of a field", {-4096, 0, 0xc000}, {-4096, 0, 0xc000 - 98304}, 32768, 98304},
        // Each difference squares to 1 modulo 2^32.
        {"opposite corners of the int range", {kMin, kMin, kMin}, {kMax, kMax, kMax}, 1, kMax},
        {"the largest difference that is not capped", {0, 0, 0}, {kMax, 0, 0}, 1, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VecDistance(c.a, c.b), c.narrow) << c.name;
        EXPECT_EQ(VecDistance64(c.a, c.b), c.wide) << c.name;
    }
}

} // namespace
