// Coordinate blocks and the camera rig.
#include "engine/coord.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/math.h"
#include "tests/support/vec3_compare.h"

namespace {

std::array<int32_t, 16> Elements(const Mat44& m) {
    std::array<int32_t, 16> e;
    for (int i = 0; i < 16; ++i) e[i] = m.m[i];
    return e;
}

Vec3 Apply(const Coord& c, Vec3 p) {
    Vec3 out;
    MatApply(c.mat, p, out);
    return out;
}

TEST(Coord, AZeroBlockWithoutAParentKeepsTheRotationsDiagonalAndItsTranslation) {
    Coord c{};
    c.tx = 100;
    c.ty = -200;
    c.tz = 4096;
    CoordCalcMatrix(c);
    EXPECT_EQ(Elements(c.mat), (std::array<int32_t, 16>{4094, 0, 0, 0, 0, 4094, 0, 0, 0, 0, 4094, 0,
                                                        100, -200, 4096, 4096}));
}

// A point is turned by its block, moved by the block's translation, then
// carried by the parent, whose matrix is taken as it stands.
TEST(Coord, APointTurnsThenMovesThenFollowsItsParent) {
    Coord parent{};
    MatTranslate(parent.mat, 1000, 0, 4096); // its fields say otherwise: never recomputed
    parent.tx = -77;
    Coord child{};
    child.parent = &parent;
    child.rz = 1024; // +x turns to +y
    child.tx = 0;
    child.ty = 0;
    child.tz = 50;
    CoordCalcMatrix(child);
    EXPECT_EQ(Apply(child, {100, 0, 0}), (Vec3{1000, 99, 4096 + 50}));
    EXPECT_EQ(parent.tx, -77);
}

TEST(Coord, TheRollOfAChildDoesNotTurnItsOwnTranslation) {
    Coord child{};
    child.rz = 2048;
    child.tx = 300;
    CoordCalcMatrix(child);
    // The half turn flips the point (to -9, each product truncating toward
    // zero), not the 300 it is moved by afterwards.
    EXPECT_EQ(Apply(child, {10, 0, 0}), (Vec3{291, 0, 0}));
}

CamRig Rig(Vec3 eye, Vec3 target) {
    CamRig r{};
    r.eye_x = eye.x;
    r.eye_y = eye.y;
    r.eye_z = eye.z;
    r.target_x = target.x;
    r.target_y = target.y;
    r.target_z = target.z;
    r.pitch = 111;
    r.yaw = 222;
    return r;
}

TEST(CamLookAt, AnEyeStraightAboveKeepsPitchAndYaw) {
    CamRig r = Rig({40, -3000, 70}, {40, 0, 70});
    r.roll = 9;
    CamLookAt(r);
    EXPECT_EQ(r.pitch, 111);
    EXPECT_EQ(r.yaw, 222);
    EXPECT_EQ(r.roll_copy, 9);
    EXPECT_EQ(r.coord[0].tz, 3000);
    EXPECT_EQ(r.coord[0].rx, 111);
    EXPECT_EQ(r.coord[0].rz, 9);
    EXPECT_EQ(r.coord[1].ry, 222);
}

TEST(CamLookAt, FillsTheFourBlocksAndLeavesTheirParentsAndMatrices) {
    CamRig r = Rig({0, -1000, -1000}, {300, 0, 2000});
    Coord sentinel{};
    for (Coord& c : r.coord) {
        c.parent = &sentinel;
        c.mat.m[5] = 1234;
    }
    r.zoom = 1;
    r.zoom_rate = 256;
    r.zoom_num = 7;
    r.zoom_den = 2; // 7 / 2 = 3 steps of 256
    CamLookAt(r);
    // dx, dy, dz = 300, 1000, 3000: h = 1044, dist = 3176, zoomed to 3176 * 3328 / 4096.
    EXPECT_EQ(r.coord[0].tz, 2580);
    EXPECT_EQ(r.pitch, MathAtan2(1000, MathISqrt(300 * 300 + 3000 * 3000)) & 4095);
    EXPECT_EQ(r.yaw, -(MathAtan2(300, 3000) & 4095));
    EXPECT_EQ((std::array<int32_t, 6>{r.coord[0].tx, r.coord[0].ty, r.coord[0].rx, r.coord[0].ry,
                                      r.coord[1].tz, r.coord[1].ry}),
              (std::array<int32_t, 6>{0, 0, r.pitch, 0, 0, r.yaw}));
    EXPECT_EQ((Vec3{r.coord[2].tx, r.coord[2].ty, r.coord[2].tz}), (Vec3{-300, 0, -2000}));
    EXPECT_EQ((Vec3{r.coord[3].rx, r.coord[3].ry, r.coord[3].rz}), (Vec3{0, 0, 2048}));
    for (const Coord& c : r.coord) {
        EXPECT_EQ(c.parent, &sentinel);
        EXPECT_EQ(c.mat.m[5], 1234);
    }
}

TEST(CamLookAt, AZoomWithoutADenominatorLeavesTheDistance) {
    CamRig r = Rig({0, 0, 0}, {0, 0, 500});
    r.zoom = 1;
    r.zoom_rate = 100;
    r.zoom_num = 5;
    r.zoom_den = 0;
    CamLookAt(r);
    EXPECT_EQ(r.coord[0].tz, 500);
}

} // namespace
