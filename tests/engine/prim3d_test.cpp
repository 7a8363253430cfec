// The element renderers, drawn through the draw pass and the real device: the
// vertices they hand over and the pixels that come of them.
#include "engine/prim3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics.h"
#include "engine/ot.h"
#include "engine/texture.h"
#include "tests/support/gfx_device.h"
#include "tests/support/gfx_trace.h"

namespace {

constexpr uint32_t kBack = 0xff4054a0u;
constexpr int kPage = 4;

class Prim3dTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(InitGraphics(), 1);
        g_tex[kPage] = MakeTexture(g_device, WhereTexel);
        OtReset(&g_ot, kOtSize);
    }
    void TearDown() override { ReleaseGraphics(); }

    // A primitive of the given kind whose block sits at `at` (no parent, no
    // rotation), holding n elements.
    static Prim3d Make(const void* elem, int32_t n, Vec3 at, bool semi = false) {
        Prim3d p{};
        p.head.tag = static_cast<uint32_t>(kPage) << 8 | (semi ? 0x00625003u : 1u);
        p.coord.tx = at.x;
        p.coord.ty = at.y;
        p.coord.tz = at.z;
        p.elem = elem;
        p.n = n;
        return p;
    }

    // Draws the one primitive through the draw pass; g_vtx_buf keeps its vertices.
    const uint32_t* Draw(Prim3d& p, uint32_t kind) {
        OtReset(&g_ot, kOtSize);
        OtAdd(&g_ot, kind, &p.head, 3);
        GfxClear(g_device, kBack, 1.0f);
        GfxBeginScene(g_device);
        OtDraw(&g_ot);
        GfxEndScene(g_device);
        return GfxTarget(g_device);
    }
    std::vector<std::string> Trace(Prim3d& p, uint32_t kind) {
        return LinesOf(TraceLines([&] { Draw(p, kind); }), {"Draw"});
    }
    static uint32_t Px(const uint32_t* img, int x, int y) { return img[y * 640 + x]; }
    static const VtxCT* BufCT() { return reinterpret_cast<const VtxCT*>(g_vtx_buf); }
    static const VtxC* BufC() { return reinterpret_cast<const VtxC*>(g_vtx_buf); }
};

PrimBill Bill(Vec3 p, int w, int h, int u = 0, int v = 0, int uw = 64, int vh = 96) {
    PrimBill b{};
    b.color = {255, 255, 255, 255};
    b.w = static_cast<int16_t>(w);
    b.h = static_cast<int16_t>(h);
    b.u = static_cast<uint8_t>(u);
    b.v = static_cast<uint8_t>(v);
    b.uw = static_cast<uint8_t>(uw);
    b.vh = static_cast<uint8_t>(vh);
    b.p = p;
    return b;
}

// Width 512 and height 768 at view depth 4096 straight ahead: 64 by 96
// pixels standing on row 240, centred on column 320.
TEST_F(Prim3dTest, ABillboardAtDepth4096Covers64By96PixelsAboveItsPoint) {
    const PrimBill b = Bill({0, 0, 0}, 512, 768);
    Prim3d p = Make(&b, 1, {0, 0, 4096});
    const uint32_t* img = Draw(p, PRIM_BILL_3D);
    const VtxCT* v = BufCT();
    EXPECT_EQ(v[0].x, 288.0f);
    EXPECT_EQ(v[0].y, 144.0f);
    EXPECT_EQ(v[4].x, 352.0f);
    EXPECT_EQ(v[4].y, 240.0f);
    EXPECT_EQ(v[0].z, 0.5625f);
    EXPECT_EQ(v[0].rhw, 0.5625f / 32768.0f);
    EXPECT_EQ(v[4].u, 64.0f / 256.0f);
    EXPECT_EQ(v[4].v, 96.0f / 256.0f);
    EXPECT_EQ(Px(img, 288, 144), WhereTexel(0, 0));
    EXPECT_EQ(Px(img, 351, 239), WhereTexel(63, 95));
    EXPECT_EQ(Px(img, 320, 200), WhereTexel(32, 56));
    for (const auto& [x, y] : {std::pair{287, 190}, {352, 190}, {320, 143}, {320, 240}})
        EXPECT_EQ(Px(img, x, y), kBack) << x << "," << y;
}

// Every element of a primitive goes out in the one call, in element order.
TEST_F(Prim3dTest, AllElementsGoOutInOneCall) {
    const PrimBill b[3] = {Bill({-1024, 0, 0}, 256, 256), Bill({0, 0, 0}, 256, 256),
                           Bill({1024, 0, 0}, 256, 256)};
    Prim3d p = Make(b, 3, {0, 0, 4096});
    const std::vector<std::string> draws = Trace(p, PRIM_BILL_3D);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], "Draw TRIANGLELIST 6 18");
    EXPECT_LT(BufCT()[0].x, BufCT()[6].x);
    EXPECT_EQ(BufCT()[6].x, 320.0f - 16.0f);
    EXPECT_GT(BufCT()[12].x, BufCT()[6].x);
}

// The depth of every kind at view depth 40000 (beyond the far end of 0..1):
// only billboards clamp it.
struct DepthCase {
    const char* name;
    uint32_t kind;
    float depth;
};

class FarDepth : public Prim3dTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(FarDepth, OnlyBillboardsClampTheirDepth) {
    const DepthCase c = GetParam();
    const PrimBill bill = Bill({0, 0, 0}, 256, 256);
    const PrimPt pt{{255, 255, 255, 255}, {0, 0, 0}};
    const PrimLn ln{{255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0}, {100, 0, 0}};
    PrimG4 quad{};
    quad.p[1] = {100, 0, 0};
    quad.p[2] = {0, 100, 0};
    quad.p[3] = {100, 100, 0};
    const void* elem = c.kind == PRIM_BILL_3D ? static_cast<const void*>(&bill)
                       : c.kind == PRIM_PT_3D ? static_cast<const void*>(&pt)
                       : c.kind == PRIM_LN_3D ? static_cast<const void*>(&ln)
                                              : static_cast<const void*>(&quad);
    Prim3d p = Make(elem, 1, {0, 0, 40000});
    const uint32_t* img = Draw(p, c.kind);
    const float z = c.kind == PRIM_BILL_3D ? BufCT()[0].z : BufC()[0].z;
    EXPECT_EQ(z, c.depth);
    // Clamped it lies on the far plane and is drawn; beyond it the device
    // clips it away.
    EXPECT_EQ(Px(img, 320, 239) != kBack, c.kind == PRIM_BILL_3D);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarDepth,
                         ::testing::Values(DepthCase{"Billboard", PRIM_BILL_3D, 1.0f},
                                           DepthCase{"Point", PRIM_PT_3D, 72768.0f / 65536.0f},
                                           DepthCase{"Line", PRIM_LN_3D, 72768.0f / 65536.0f},
                                           DepthCase{"Quad", PRIM_G4_3D, 72768.0f / 65536.0f}),
                         [](const auto& param_info) { return param_info.param.name; });

TEST_F(Prim3dTest, AViewDepthOfZeroIsProjectedAsDepthOne) {
    const PrimPt pt{{255, 255, 255, 255}, {0, 0, 0}};
    Prim3d p = Make(&pt, 1, {3, -2, 0});
    Draw(p, PRIM_PT_3D);
    const VtxC v = BufC()[0];
    EXPECT_EQ(v.x, 3.0f * 512.0f + 320.0f);
    EXPECT_EQ(v.y, -2.0f * 512.0f + 240.0f);
    EXPECT_EQ(v.z, 32769.0f / 65536.0f);
    EXPECT_EQ(v.rhw, 32769.0f / 65536.0f / 65536.0f);

    const PrimBill b = Bill({0, 0, 0}, 2, 4);
    Prim3d q = Make(&b, 1, {3, 0, 0});
    Draw(q, PRIM_BILL_3D);
    const VtxCT* w = BufCT();
    EXPECT_EQ(w[0].x, 3.0f * 512.0f + 320.0f - 512.0f);
    EXPECT_EQ(w[0].y, 240.0f - 2048.0f);
    EXPECT_EQ(w[0].rhw, 32769.0f / 65536.0f / 32768.0f);
}

// Points are projected with their fractions, billboards in whole pixels.
TEST_F(Prim3dTest, PointsKeepTheirFractionsAndBillboardsTruncate) {
    const PrimPt pt{{255, 255, 255, 255}, {0, 0, 0}};
    Prim3d p = Make(&pt, 1, {-5, 7, 1000});
    Draw(p, PRIM_PT_3D);
    EXPECT_EQ(BufC()[0].x, -5.0f * 512.0f / 1000.0f + 320.0f);
    EXPECT_EQ(BufC()[0].y, 7.0f * 512.0f / 1000.0f + 240.0f);
    const PrimBill b = Bill({0, 0, 0}, 10, 10);
    Prim3d q = Make(&b, 1, {-5, 7, 1000});
    Draw(q, PRIM_BILL_3D);
    // -2560 / 1000 = -2 and 3584 / 1000 = 3; half of 5120 / 1000 = 2.
    EXPECT_EQ(BufCT()[4].x, 318.0f + 2.0f);
    EXPECT_EQ(BufCT()[4].y, 243.0f);
}

TEST_F(Prim3dTest, ATextureOfCornersFollowsP0P1P2ThenP2P1P3) {
    PrimGt4 q{};
    for (int k = 0; k < 4; ++k) {
        q.c[k] = {static_cast<uint8_t>(10 * k), 0, 0, 255};
        q.uv[k][0] = static_cast<uint8_t>(16 * k);
        q.uv[k][1] = static_cast<uint8_t>(16 * k + 1);
    }
    q.p[0] = {-512, -512, 0};
    q.p[1] = {512, -512, 0};
    q.p[2] = {-512, 512, 0};
    q.p[3] = {512, 512, 0};
    Prim3d p = Make(&q, 1, {0, 0, 4096});
    Draw(p, PRIM_GT4_3D);
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) {
        const VtxCT& v = BufCT()[i];
        const int k = order[i];
        EXPECT_EQ(v.diffuse, 0xff000000u | static_cast<uint32_t>(10 * k) << 16) << i;
        EXPECT_EQ(v.u, static_cast<float>(16 * k) / 256.0f) << i;
        EXPECT_EQ(v.v, static_cast<float>(16 * k + 1) / 256.0f) << i;
        // A block's rotation by zero scales by 4094 / 4096: +-512 become +-511.
        EXPECT_EQ(v.x, k % 2 == 0 ? 320.0f - 63.875f : 320.0f + 63.875f) << i;
        EXPECT_EQ(v.y, k < 2 ? 240.0f - 63.875f : 240.0f + 63.875f) << i;
    }
}

// A textured quad facing the screen shows its corners' texels; turned away
// (p0 and p1 swapped) it is culled.
TEST_F(Prim3dTest, AQuadFacingTheScreenIsDrawnAndFromBehindCulled) {
    for (const bool front : {true, false}) {
        PrimFt4 q{};
        q.color = {255, 255, 255, 255};
        const uint8_t uv[4][2] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
        for (int k = 0; k < 4; ++k) {
            q.uv[k][0] = uv[k][0];
            q.uv[k][1] = uv[k][1];
        }
        q.p[front ? 0 : 1] = {-512, -512, 0};
        q.p[front ? 1 : 0] = {512, -512, 0};
        q.p[2] = {-512, 512, 0};
        q.p[3] = {512, 512, 0};
        Prim3d p = Make(&q, 1, {0, 0, 4096});
        const uint32_t* img = Draw(p, PRIM_FT4_3D);
        // 128 pixels over 64 texels.
        EXPECT_EQ(Px(img, 261, 181), front ? WhereTexel(2, 2) : kBack);
        EXPECT_EQ(Px(img, 381, 301), front ? WhereTexel(62, 62) : kBack);
    }
}

TEST_F(Prim3dTest, PointsAndLinesDrawWithoutATextureInTheirOwnColours) {
    const PrimPt pt{{0, 255, 0, 255}, {0, 0, 0}};
    const PrimLn ln{{255, 0, 0, 255}, {255, 0, 0, 255}, {-800, 800, 0}, {800, 800, 0}};
    Prim3d a = Make(&pt, 1, {0, 0, 4096});
    EXPECT_EQ(Px(Draw(a, PRIM_PT_3D), 320, 240), 0xff00ff00u);
    Prim3d b = Make(&ln, 1, {0, 0, 4096});
    const uint32_t* img = Draw(b, PRIM_LN_3D);
    EXPECT_EQ(Px(img, 300, 340), 0xffff0000u);
    EXPECT_EQ(Px(img, 200, 340), kBack);
}

// Vertex alpha 0 hides an element only where the vertex alpha decides.
TEST_F(Prim3dTest, APointOfAlphaZeroIsHiddenOnlyWhenSemiTransparent) {
    for (const bool semi : {false, true}) {
        const PrimPt pt{{255, 0, 0, 0}, {0, 0, 0}};
        Prim3d p = Make(&pt, 1, {0, 0, 4096}, semi);
        const uint32_t* img = Draw(p, PRIM_PT_3D);
        EXPECT_EQ(Px(img, 320, 240), semi ? kBack : 0xffff0000u) << semi;
    }
}

// Behind the camera the projection mirrors a point through the screen centre
// while its depth still lies inside 0..1: what touches such a point is left
// out, the rest of the primitive is drawn.
struct BehindCase {
    const char* name;
    uint32_t kind;
    int behind;       // the corner behind the camera, or -1 for the whole element
    const char* draw; // what reaches the device, or "" for nothing
};

class BehindCamera : public Prim3dTest, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(BehindCamera, LeavesOutWhatTouchesAPointBehindTheCamera) {
    const BehindCase c = GetParam();
    const Vec3 back{0, 0, -4096 - 100};
    const PrimBill bill = Bill(c.behind < 0 ? back : Vec3{0, 0, -4096}, 256, 256);
    PrimPt pt[2] = {{{255, 255, 255, 255}, back}, {{255, 255, 255, 255}, {0, 0, 0}}};
    PrimLn ln{{255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0}, back};
    PrimG4 quad{};
    const Vec3 corners[4] = {{-512, -512, 0}, {512, -512, 0}, {-512, 512, 0}, {512, 512, 0}};
    for (int k = 0; k < 4; ++k) quad.p[k] = k == c.behind ? back : corners[k];
    const void* elem = c.kind == PRIM_BILL_3D ? static_cast<const void*>(&bill)
                       : c.kind == PRIM_PT_3D ? static_cast<const void*>(pt)
                       : c.kind == PRIM_LN_3D ? static_cast<const void*>(&ln)
                                              : static_cast<const void*>(&quad);
    Prim3d p = Make(elem, c.kind == PRIM_PT_3D ? 2 : 1, {0, 0, 4096});
    const std::vector<std::string> draws = Trace(p, c.kind);
    EXPECT_EQ(draws.empty() ? std::string() : draws[0], c.draw);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, BehindCamera,
    ::testing::Values(BehindCase{"BillboardBehind", PRIM_BILL_3D, -1, ""},
                      BehindCase{"BillboardOnTheCameraPlane", PRIM_BILL_3D, 0,
                                 "Draw TRIANGLELIST 2 6"},
                      BehindCase{"OnePointOfTwo", PRIM_PT_3D, -1, "Draw POINTLIST 1 1"},
                      BehindCase{"LineWithAnEndBehind", PRIM_LN_3D, -1, ""},
                      BehindCase{"QuadCorner3", PRIM_G4_3D, 3, "Draw TRIANGLELIST 1 3"},
                      BehindCase{"QuadCorner0", PRIM_G4_3D, 0, "Draw TRIANGLELIST 1 3"},
                      BehindCase{"QuadCorner1", PRIM_G4_3D, 1, ""}),
    [](const auto& param_info) { return param_info.param.name; });

TEST_F(Prim3dTest, AQuadWithACornerBehindKeepsItsOtherTriangle) {
    PrimG4 quad{};
    for (Rgba& c : quad.c) c = {255, 255, 255, 255};
    quad.p[0] = {-512, -512, 0};
    quad.p[1] = {512, -512, 0};
    quad.p[2] = {-512, 512, 0};
    quad.p[3] = {0, 0, -8192}; // behind: mirrored it would cover the centre
    Prim3d p = Make(&quad, 1, {0, 0, 4096});
    const uint32_t* img = Draw(p, PRIM_G4_3D);
    EXPECT_EQ(Px(img, 260, 180), 0xffffffffu);
    EXPECT_EQ(Px(img, 380, 300), kBack);
}

} // namespace
