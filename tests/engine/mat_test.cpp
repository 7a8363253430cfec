/*
 * Checks the fixed-point matrices element by element, then their float counterparts within a
 * tolerance. In fixed point 4096 stands for 1.0 and also for a full turn, so 1024 is a quarter
 * turn. Vectors are rows, so in a product the left matrix acts first. Many expected values pin
 * down truncation, which makes the order of multiplication visible in the last digit.
 */
#include "engine/mat.h"

#include <gtest/gtest.h>

#include "tests/support/vec3_compare.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

std::array<int32_t, 16> Elements(const Mat44& m) {
    std::array<int32_t, 16> e;
    for (int i = 0; i < 16; ++i) e[i] = m.m[i];
    return e;
}

// Lets the fillers that take one angle be used inside an expression or a case table.
Mat44 Make(void (*fill)(Mat44&, int32_t), int32_t a) {
    Mat44 m;
    fill(m, a);
    return m;
}

Mat44 Mul(const Mat44& a, const Mat44& b) {
    Mat44 out;
    MatMul(a, b, out);
    return out;
}

TEST(MatTest, RotationByZeroIsNotQuiteTheIdentity) {
    Mat44 m;
    // A single rotation holds 4095 where 1.0 belongs, and 4095 * 4095 / 4096 truncates to 4094.
    // Element 15 takes no part in the rotation and stays 4096.
    MatRotXYZ(m, 0, 0, 0);
    EXPECT_EQ(Elements(m), (std::array<int32_t, 16>{4094, 0, 0, 0, 0, 4094, 0, 0, 0, 0, 4094, 0, 0,
                                                    0, 0, 4096}));
}

TEST(MatTest, ApplyMovesRowVectors) {
    Mat44 translate, scale, xyz;
    MatTranslate(translate, 10, -20, 30);
    MatScale(scale, 2048, 8192, 4096);
    MatRotXYZ(xyz, 1024, 0, 1024);
    struct Case {
        const char* name;
        Mat44 m;
        Vec3 v, expected;
    };
    // Quarter turns give 4095 from 4096 because of the rotation's largest entry. In the truncation
    // row, -1 times a factor below 4096 must become 0, where an arithmetic shift would give -1.
    const Case cases[] = {
        {"RotY quarter turn", Make(MatRotY, 1024), {4096, 0, 0}, {0, 0, -4095}},
        {"RotZ quarter turn", Make(MatRotZ, 1024), {4096, 0, 0}, {0, 4095, 0}},
        {"RotX quarter turn", Make(MatRotX, 1024), {0, 4096, 0}, {0, 0, 4095}},
        {"every term truncates toward zero", Make(MatRotZ, 512), {-1, 0, 0}, {0, 0, 0}},
        {"translation is added unscaled", translate, {1, 2, 3}, {11, -18, 33}},
        {"scale", scale, {100, 100, 100}, {50, 200, 100}},
        // About Z first: +x goes to +y, which the turn about X then takes to +z.
        {"RotXYZ turns about Z before X", xyz, {4096, 0, 0}, {0, 0, 4094}},
    };
    for (const Case& c : cases) {
        Vec3 out;
        MatApply(c.m, c.v, out);
        EXPECT_EQ(out, c.expected) << c.name;
        // Input and output may be the same vector, so MatApply must not overwrite a component it
        // still needs.
        Vec3 in_place = c.v;
        MatApply(c.m, in_place, in_place);
        EXPECT_EQ(in_place, c.expected) << c.name << " in place";
    }
}

TEST(MatTest, ProductsTruncateEachTermAndNestAsRzTimesRyRx) {
    const Mat44 x = Make(MatRotX, 1100), y = Make(MatRotY, 700), z = Make(MatRotZ, 300);
    // Both groupings are the same product on paper, but truncating at each step makes them differ
    // by one, 2991 against 2990. MatRotXYZ has to follow the first grouping.
    EXPECT_EQ(Mul(z, Mul(y, x)).m[1], 2991);
    EXPECT_EQ(Mul(Mul(z, y), x).m[1], 2990);
    Mat44 xyz;
    MatRotXYZ(xyz, 1100, 700, 300);
    EXPECT_EQ(Elements(xyz), Elements(Mul(z, Mul(y, x))));

    Mat44 a, b;
    MatScale(a, -1, 4096, 4096);
    MatScale(b, 2896, 4096, 4096);
    EXPECT_EQ(Mul(a, b).m[0], 0) << "-1 * 2896 / 4096 truncates to 0, not -1";
}

TEST(MatTest, OnlyTheLow12BitsOfAnAngleCount) {
    for (auto fill : {MatRotX, MatRotY, MatRotZ}) {
        for (int32_t a : {0, 300, 1024, 4000}) {
            // Negative turns count too: 300 - 2 * 4096 is -7892, whose low 12 bits are 300 again.
            for (int32_t turns : {-2, -1, 1, 3})
                EXPECT_EQ(Elements(Make(fill, a + turns * 4096)), Elements(Make(fill, a))) << a;
        }
    }
}

TEST(MatTest, FixedMatrices) {
    Mat44 m, copy, rows;
    MatIdentity(m);
    EXPECT_EQ(Elements(m), (std::array<int32_t, 16>{4096, 0, 0, 0, 0, 4096, 0, 0, 0, 0, 4096, 0, 0,
                                                    0, 0, 4096}));
    // Element 11 is 4096 / 3, truncated to 1365, and element 15 becomes 0.
    MatPerspective(m, 3);
    EXPECT_EQ(Elements(m), (std::array<int32_t, 16>{4096, 0, 0, 0, 0, 4096, 0, 0, 0, 0, 4096, 1365,
                                                    0, 0, 0, 0}));
    // A distance of 0 must give 0 in element 11 instead of dividing by zero.
    MatPerspective(m, 0);
    EXPECT_EQ(m.m[11], 0);
    // Sixteen different values from -50 to 55, so a skipped or swapped element shows up in either
    // copy.
    for (int i = 0; i < 16; ++i) m.m[i] = i * 7 - 50;
    MatCopy(copy, m);
    MatCopy4x4(rows, m);
    EXPECT_EQ(Elements(copy), Elements(m));
    EXPECT_EQ(Elements(rows), Elements(m));
}

// A tolerance is needed because the float nearest to a quarter turn has a cosine that is tiny but
// not exactly 0.
void ExpectNear(const Mat44F& m, const std::array<float, 16>& expected, const char* name) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], expected[i], 1e-6f) << name << " element " << i;
}

TEST(MatTest, FloatMatrices) {
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    Mat44F m, a, b;
    MatIdentityF(m);
    ExpectNear(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "identity");
    MatRotXF(m, kQuarter);
    ExpectNear(m, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}, "rot x");
    MatRotYF(m, kQuarter);
    ExpectNear(m, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, "rot y");
    MatRotZF(m, kQuarter);
    ExpectNear(m, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "rot z");
    // Ry * Rx * Rz: +x is untouched by the turn about X and then goes to +y
    // about Z; the fixed-point order would take it on to +z.
    MatRotXYZF(m, kQuarter, 0.0f, kQuarter);
    ExpectNear(m, {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}, "rot xyz");
    MatPerspectiveF(m, 4.0f);
    ExpectNear(m, {1, 0, 0, 0, 0, 1, 0, 0.25f, 0, 0, 1, 0, 0, 0, 0, 0}, "perspective");
    MatTranslateF(a, 1.0f, 2.0f, 3.0f);
    MatScaleF(b, 2.0f, 3.0f, 4.0f);
    // The translation in a acts first and is then scaled by b: 1, 2, 3 times 2, 3, 4 gives 2, 6,
    // 12 in the last row.
    MatMulF(a, b, m);
    ExpectNear(m, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1}, "translate then scale");
}

} // namespace
