// The device's rasterization rules, through its own calls on small pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/support/gfx_device.h"

namespace {

// The members must stay in this order and without gaps, because the device reads them as kFvf
// describes: position, rhw, diffuse colour, then one texture pair. Draw passes the size, 28 bytes,
// as the stride.
struct V {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u, v;
};
constexpr uint32_t kFvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;
constexpr uint32_t kBack = 0xff102030u;

class Raster : public ::testing::Test {
  protected:
    // The scene is left open for the test bodies, since drawing outside one is refused. The format
    // is set once here and must match V.
    void SetUp() override {
        dev_ = MakeTestDevice();
        ASSERT_NE(dev_, nullptr);
        GfxClear(dev_, kBack, 1.0f);
        GfxBeginScene(dev_);
        GfxSetVertexFormat(dev_, kFvf);
    }
    void TearDown() override { GfxReleaseDevice(dev_); }

    // The count is in primitives, not vertices: a triangle list needs 3 per primitive, a triangle
    // strip 2 more than the count, a line list 2 per primitive and a line strip 1 more than the
    // count.
    void Draw(GfxPrimitiveType type, uint32_t count, const std::vector<V>& v) {
        ASSERT_EQ(GfxDrawPrimitiveUP(dev_, type, count, v.data(), sizeof(V)), GFX_OK);
    }
    // The scene is closed for the read and opened again, so a test can go on drawing after looking
    // at a pixel. Rows are 640 pixels long.
    uint32_t At(int x, int y) {
        GfxEndScene(dev_);
        const uint32_t c = GfxTarget(dev_)[y * 640 + x];
        GfxBeginScene(dev_);
        return c;
    }
    // This hands on the device's own pointer, so a test should finish its drawing before it reads
    // the image.
    const uint32_t* Image() {
        GfxEndScene(dev_);
        const uint32_t* t = GfxTarget(dev_);
        GfxBeginScene(dev_);
        return t;
    }
    // Additive white-ish drawing: each covering adds 1 to the blue channel.
    void CountCoverage() {
        GfxSetTexture(dev_, nullptr);
        GfxSetRenderState(dev_, GFX_RS_ALPHABLENDENABLE, 1);
        GfxSetRenderState(dev_, GFX_RS_SRCBLEND, GFX_BLEND_ONE);
        GfxSetRenderState(dev_, GFX_RS_DESTBLEND, GFX_BLEND_ONE);
        GfxClear(dev_, 0xff000000u, 1.0f);
    }

    GfxDevice* dev_ = nullptr;
};

// The texture pair and colour come before depth and rhw in the arguments, unlike in V, so that
// flat, untextured vertices need no more than x and y.
V Vt(float x, float y, float u = 0, float v = 0, uint32_t c = 0xffffffffu, float z = 0,
     float rhw = 1) {
    return V{x, y, z, rhw, c, u, v};
}

// A sprite mapped 1:1 shows exactly its texels, whether it reaches the device
// as one strip of two triangles (a rectangle) or as two separate triangles.
struct MapCase {
    const char* name;
    int x, y, w, h, u, v;
    bool split;
};

class TexelMapping : public Raster, public ::testing::WithParamInterface<MapCase> {};

TEST_P(TexelMapping, EveryPixelShowsItsOwnTexel) {
    const MapCase c = GetParam();
    GfxTexture* tex = MakeTexture(dev_, WhereTexel);
    GfxSetTexture(dev_, tex);
    const float k = 1.0f / 256;
    // No half-pixel offset is added, because a pixel's centre lies on its whole coordinate. For
    // Sprite32At64, pixel 10 samples u = 64/256 and shows texel 64, pixel 41 shows texel 95, and
    // pixel 42 lies on the right edge and stays background.
    const V tl = Vt(float(c.x), float(c.y), float(c.u) * k, float(c.v) * k);
    const V tr = Vt(float(c.x + c.w), float(c.y), float(c.u + c.w) * k, float(c.v) * k);
    const V bl = Vt(float(c.x), float(c.y + c.h), float(c.u) * k, float(c.v + c.h) * k);
    const V br = Vt(float(c.x + c.w), float(c.y + c.h), float(c.u + c.w) * k, float(c.v + c.h) * k);
    // Both triangles of the split form run clockwise, as the others would be culled, and they meet
    // along the edge from tr to bl. A pixel on that edge must still get its own texel.
    if (c.split) {
        Draw(GFX_PT_TRIANGLELIST, 1, {tl, tr, bl});
        Draw(GFX_PT_TRIANGLELIST, 1, {bl, tr, br});
    } else {
        Draw(GFX_PT_TRIANGLESTRIP, 2, {tl, tr, bl, br});
    }
    const uint32_t* img = Image();
    // The loop goes one pixel beyond the sprite on each side, so drawing too far is caught as well
    // as drawing too little. The part off the screen is skipped.
    for (int y = c.y - 1; y <= c.y + c.h; ++y) {
        for (int x = c.x - 1; x <= c.x + c.w; ++x) {
            if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
            // The texel number wraps at 256: in WrapsPastThePage, column 16 of the sprite is (240
            // + 16) & 255 = 0, the page's first texel again.
            const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
            const uint32_t want =
                inside ? WhereTexel((c.u + x - c.x) & 255, (c.v + y - c.y) & 255) : kBack;
            ASSERT_EQ(img[y * 640 + x], want) << c.name << " at " << x << "," << y;
        }
    }
    GfxReleaseTexture(tex);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, TexelMapping,
    ::testing::Values(MapCase{"Sprite32At64", 10, 20, 32, 32, 64, 0, false},
                      MapCase{"Sprite32At64Split", 10, 20, 32, 32, 64, 0, true},
                      MapCase{"Glyph", 301, 7, 10, 16, 140, 0, false},
                      MapCase{"OddSizeSplit", 100, 200, 27, 13, 3, 250, true},
                      MapCase{"WrapsPastThePage", 50, 60, 40, 24, 240, 0, false},
                      MapCase{"CutByTheScreenEdge", 620, 470, 40, 24, 0, 0, false}),
    [](const auto& param_info) { return param_info.param.name; });

// A mesh of triangles with shared edges covers every pixel of its area once.
TEST_F(Raster, SharedEdgesLeaveNoGapAndNoOverlap) {
    CountCoverage();
    constexpr int kN = 6;
    float px[kN + 1][kN + 1], py[kN + 1][kN + 1];
    for (int j = 0; j <= kN; ++j) {
        for (int i = 0; i <= kN; ++i) {
            // Jitter inner vertices off the pixel grid, keep the border straight.
            const bool border = i == 0 || j == 0 || i == kN || j == kN;
            // The shifts are at most 0.74 across and 1.83 down, small against cells of 40 by 30,
            // so no triangle turns over. Vertex i = 1, j = 1 moves from 140, 80 to 139.26, 79.39.
            // The straight border keeps the covered area an exact rectangle.
            px[j][i] = 100.0f + 40.0f * float(i) +
                       (border ? 0.0f : 0.37f * float((i * 7 + j * 3) % 5 - 2));
            py[j][i] = 50.0f + 30.0f * float(j) +
                       (border ? 0.0f : 0.61f * float((i * 5 + j * 11) % 7 - 3));
        }
    }
    const uint32_t one = 0xff000001u;
    for (int j = 0; j < kN; ++j) {
        for (int i = 0; i < kN; ++i) {
            const V a = Vt(px[j][i], py[j][i], 0, 0, one),
                    b = Vt(px[j][i + 1], py[j][i + 1], 0, 0, one);
            const V c = Vt(px[j + 1][i], py[j + 1][i], 0, 0, one),
                    d = Vt(px[j + 1][i + 1], py[j + 1][i + 1], 0, 0, one);
            // The diagonal changes direction from cell to cell, so shared edges of both slopes are
            // tested and the number of triangles meeting at a vertex varies. All four orders run
            // clockwise.
            if ((i + j) % 2 == 0) {
                Draw(GFX_PT_TRIANGLELIST, 2, {a, b, c, c, b, d});
            } else {
                Draw(GFX_PT_TRIANGLELIST, 2, {a, b, d, a, d, c});
            }
        }
    }
    const uint32_t* img = Image();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The area includes its left and top edges but not its right and bottom ones: columns
            // 100 to 339 and rows 50 to 229.
            const bool inside = x >= 100 && x < 100 + 40 * kN && y >= 50 && y < 50 + 30 * kN;
            ASSERT_EQ(img[y * 640 + x] & 0xff, inside ? 1u : 0u) << x << "," << y;
        }
    }
}

TEST_F(Raster, CounterClockwiseTrianglesAreCulled) {
    CountCoverage();
    const uint32_t one = 0xff000001u;
    // With y pointing down, going from the corner down first and then to the right is
    // counter-clockwise. The next triangle has the same shape with two corners swapped, and is
    // drawn.
    Draw(GFX_PT_TRIANGLELIST, 1,
         {Vt(10, 10, 0, 0, one), Vt(10, 40, 0, 0, one), Vt(40, 10, 0, 0, one)});
    Draw(GFX_PT_TRIANGLELIST, 1,
         {Vt(110, 10, 0, 0, one), Vt(140, 10, 0, 0, one), Vt(110, 40, 0, 0, one)});
    // In a strip every triangle keeps the first one's winding.
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(200, 10, 0, 0, one), Vt(230, 10, 0, 0, one), Vt(200, 40, 0, 0, one),
          Vt(230, 40, 0, 0, one)});
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(300, 10, 0, 0, one), Vt(300, 40, 0, 0, one), Vt(330, 10, 0, 0, one),
          Vt(330, 40, 0, 0, one)});
    const uint32_t* img = Image();
    EXPECT_EQ(img[15 * 640 + 15] & 0xff, 0u);
    EXPECT_EQ(img[15 * 640 + 115] & 0xff, 1u);
    // Pixel 225, 35 is 25 across and 25 down in a square of 30, so it lies in the strip's second
    // triangle; 205, 15 lies in the first. Testing both shows that neither half is dropped. The
    // last two checks do the same for the culled strip.
    EXPECT_EQ(img[35 * 640 + 225] & 0xff, 1u);
    EXPECT_EQ(img[15 * 640 + 205] & 0xff, 1u);
    EXPECT_EQ(img[15 * 640 + 305] & 0xff, 0u);
    EXPECT_EQ(img[35 * 640 + 325] & 0xff, 0u);
}

// Lines draw their first pixel and not their last, so a closed strip draws
// each corner once.
TEST_F(Raster, LinesDrawTheFirstPixelAndNotTheLast) {
    CountCoverage();
    const uint32_t one = 0xff000001u;
    // The last vertex repeats the first. That corner is drawn as the start of the first line and
    // left out as the end of the fourth, so it is covered once.
    Draw(GFX_PT_LINESTRIP, 4,
         {Vt(10, 10, 0, 0, one), Vt(20, 10, 0, 0, one), Vt(20, 15, 0, 0, one),
          Vt(10, 15, 0, 0, one), Vt(10, 10, 0, 0, one)});
    Draw(GFX_PT_LINELIST, 1, {Vt(50, 50, 0, 0, one), Vt(60, 54, 0, 0, one)});
    const uint32_t* img = Image();
    int drawn = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint32_t n = img[y * 640 + x] & 0xff;
            ASSERT_LE(n, 1u) << x << "," << y;
            drawn += static_cast<int>(n);
        }
    // The strip's sides give 10 + 5 + 10 + 5 = 30 pixels. The single line gives 10, one for each
    // step along its longer axis, as it spans 10 across and 4 down.
    EXPECT_EQ(drawn, 30 + 10);
    EXPECT_EQ(img[10 * 640 + 10] & 0xff, 1u);
    EXPECT_EQ(img[15 * 640 + 20] & 0xff, 1u);
    EXPECT_EQ(img[50 * 640 + 50] & 0xff, 1u);
    EXPECT_EQ(img[54 * 640 + 60] & 0xff, 0u);
}

TEST_F(Raster, AnUnboundStageReadsOpaqueWhite) {
    GfxSetTexture(dev_, nullptr);
    GfxSetRenderState(dev_, GFX_RS_ALPHATESTENABLE, 1);
    GfxSetRenderState(dev_, GFX_RS_ALPHAFUNC, GFX_CMP_NOTEQUAL);
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(0, 0, 0, 0, 0x80336699u), Vt(8, 0, 0, 0, 0x80336699u), Vt(0, 8, 0, 0, 0x80336699u),
          Vt(8, 8, 0, 0, 0x80336699u)});
    // The vertex colour 33 66 99 comes through unchanged, which is what multiplying by white does,
    // and the pixel passes the alpha test that was switched on.
    EXPECT_EQ(At(4, 4), 0xff336699u);
}

// Depth outside 0..1 is clipped away where it lies, whatever the primitive.
TEST_F(Raster, DepthOutsideZeroToOneIsClippedAway) {
    CountCoverage();
    const uint32_t one = 0xff000001u;
    // z runs from -1 at x = 0 to 2 at x = 300: only 100 <= x <= 200 lies in 0..1.
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(0, 0, 0, 0, one, -1, 1), Vt(300, 0, 0, 0, one, 2, 1), Vt(0, 20, 0, 0, one, -1, 1),
          Vt(300, 20, 0, 0, one, 2, 1)});
    Draw(GFX_PT_LINELIST, 1, {Vt(0, 40, 0, 0, one, -1, 1), Vt(300, 40, 0, 0, one, 2, 1)});
    // A point has no extent to cut, so it is kept or dropped whole: the one at depth 1.5 goes, the
    // one at 0.5 stays.
    Draw(GFX_PT_POINTLIST, 2, {Vt(5, 60, 0, 0, one, 1.5f, 1), Vt(6, 60, 0, 0, one, 0.5f, 1)});
    const uint32_t* img = Image();
    for (int x = 0; x < 300; ++x) {
        // Depth is x / 100 - 1, which gives 0.01 at column 101 and 0.99 at 199. Columns 100 and
        // 200 lie exactly on the limits, where rounding may decide either way, so they are left
        // out.
        const bool in = x >= 101 && x <= 199;
        if (x == 100 || x == 200) continue; // on the cut itself
        EXPECT_EQ(img[10 * 640 + x] & 0xff, in ? 1u : 0u) << x;
        EXPECT_EQ(img[40 * 640 + x] & 0xff, in ? 1u : 0u) << x;
    }
    EXPECT_EQ(img[60 * 640 + 5] & 0xff, 0u);
    EXPECT_EQ(img[60 * 640 + 6] & 0xff, 1u);
}

TEST_F(Raster, NonFiniteOrHugeCoordinatesNeitherCrashNorDrawGarbage) {
    CountCoverage();
    const float inf = std::numeric_limits<float>::infinity(),
                nan = std::numeric_limits<float>::quiet_NaN();
    const uint32_t one = 0xff000001u;
    // Three triangles, each with one bad value: a NaN in x, an infinity in x and a NaN in depth.
    // Nothing is checked right after them; a pixel drawn by one would add to the count taken at
    // the end.
    Draw(GFX_PT_TRIANGLELIST, 3,
         {Vt(nan, 0, 0, 0, one), Vt(10, 0, 0, 0, one), Vt(0, 10, 0, 0, one), Vt(0, 0, 0, 0, one),
          Vt(inf, 0, 0, 0, one), Vt(0, 10, 0, 0, one), Vt(0, 0, nan, 0, one), Vt(10, 0, 0, 0, one),
          Vt(0, 10, 0, 0, one)});
    Draw(GFX_PT_LINELIST, 1, {Vt(nan, 5, 0, 0, one), Vt(3, 5, 0, 0, one)});
    // Beyond any meaning: dropped.
    Draw(GFX_PT_TRIANGLELIST, 1,
         {Vt(-1e20f, -1e20f, 0, 0, one), Vt(3e20f, -1e20f, 0, 0, one),
          Vt(-1e20f, 3e20f, 0, 0, one)});
    // Far off the screen, yet clipped exactly: it covers the screen once.
    Draw(GFX_PT_TRIANGLELIST, 1,
         {Vt(-1e6f, -1e6f, 0, 0, one), Vt(3e6f, -1e6f, 0, 0, one), Vt(-1e6f, 3e6f, 0, 0, one)});
    const uint32_t* img = Image();
    // The last triangle covers the whole screen once. A 1 at each pixel therefore shows both that
    // it was clipped correctly and that none of the earlier primitives drew anything.
    for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(img[i] & 0xff, 1u) << i;
}

// A sliver a few pixels across whose depth runs from near to far: its depth
// step is so steep that a group of four or eight steps leaves 32 bits, which
// the spans must take as wrapping, never as an overflow, and still cover it.
TEST_F(Raster, ASliverWithASteepDepthStepIsCoveredWholly) {
    // As the effects' glows draw: alpha from the vertices, added, depth tested
    // but not written.
    CountCoverage();
    // The source is now weighted by its alpha, which the stage setting below takes from the
    // vertices. At 0xff the weight is full, so a covering still adds exactly 1.
    GfxSetRenderState(dev_, GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
    GfxSetRenderState(dev_, GFX_RS_ZWRITEENABLE, 0);
    GfxSetTextureStageState(dev_, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
    const uint32_t one = 0xff000001u;
    // Depth rises by 0.99 over 3 pixels, or 0.33 a pixel. Four steps make 1.32 and eight 2.64,
    // both more than the whole depth range.
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(100, 100, 0, 0, one, 0.0f, 1), Vt(103, 100, 0, 0, one, 0.99f, 1),
          Vt(100, 110, 0, 0, one, 0.0f, 1), Vt(103, 110, 0, 0, one, 0.99f, 1)});
    const uint32_t* img = Image();
    // Columns 99, 103 and 104 must stay empty: the first lies before the sliver, 103 is its right
    // edge, which is not covered, and 104 lies beyond it.
    for (int y = 100; y < 110; ++y)
        for (int x = 99; x <= 104; ++x)
            EXPECT_EQ(img[y * 640 + x] & 0xff, x >= 100 && x < 103 ? 1u : 0u) << x << "," << y;
}

// The blend families the game draws with, on a known background.
struct BlendCase {
    const char* name;
    uint32_t src, dst;
    uint32_t vertex; // 0xAARRGGBB
    uint32_t want;
};

class Blend : public Raster, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blend, MixesSourceAndTarget) {
    const BlendCase c = GetParam();
    GfxClear(dev_, 0xff406080u, 1.0f);
    GfxSetTexture(dev_, nullptr);
    // These two stage settings let the vertex alpha through to the blending, where 0x40 becomes
    // the weight 64/255.
    GfxSetTextureStageState(dev_, GFX_TSS_ALPHAOP, GFX_TOP_BLENDDIFFUSEALPHA);
    GfxSetTextureStageState(dev_, GFX_TSS_ALPHAARG1, GFX_TA_CURRENT);
    GfxSetRenderState(dev_, GFX_RS_ALPHABLENDENABLE, 1);
    GfxSetRenderState(dev_, GFX_RS_SRCBLEND, c.src);
    GfxSetRenderState(dev_, GFX_RS_DESTBLEND, c.dst);
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(0, 0, 0, 0, c.vertex), Vt(8, 0, 0, 0, c.vertex), Vt(0, 8, 0, 0, c.vertex),
          Vt(8, 8, 0, 0, c.vertex)});
    EXPECT_EQ(At(3, 3), c.want) << c.name;
}

// Target 0x40, 0x60, 0x80; source colour 0xc0, 0x80, 0x20.
INSTANTIATE_TEST_SUITE_P(Families, Blend,
                         ::testing::Values(
                             // a = 0x40: src * 64/255 + dst * 191/255
                             BlendCase{"AlphaOverTarget", 5, 6, 0x40c08020u, 0xff606868u},
                             // src * 64/255 + dst
                             BlendCase{"AddWeightedByAlpha", 5, 2, 0x40c08020u, 0xff708088u},
                             // src * src + dst, saturated
                             BlendCase{"AddWeightedBySourceColour", 3, 2, 0x40c08020u, 0xffd1a084u},
                             BlendCase{"SaturatesAt255", 2, 2, 0xffc0a0a0u, 0xffffffffu}),
                         [](const auto& param_info) { return param_info.param.name; });

TEST_F(Raster, LinearFilteringAveragesNeighbouringTexels) {
    // Even columns are black and odd ones white, so any mix of two neighbours in equal parts is
    // the same grey wherever it is sampled.
    GfxTexture* tex =
        MakeTexture(dev_, [](int x, int) { return (x & 1) != 0 ? 0xffffffffu : 0xff000000u; });
    GfxSetTexture(dev_, tex);
    GfxSetTextureStageState(dev_, GFX_TSS_MAGFILTER, GFX_TEXF_LINEAR);
    GfxSetTextureStageState(dev_, GFX_TSS_MINFILTER, GFX_TEXF_LINEAR);
    // Pixel centres fall half-way between texel centres across, on them down.
    const float k = 1.0f / 256;
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(0, 0, 1 * k, 0.5f * k), Vt(16, 0, 17 * k, 0.5f * k), Vt(0, 16, 1 * k, 16.5f * k),
          Vt(16, 16, 17 * k, 16.5f * k)});
    // Pixel 4 samples at u = 5 texels, half-way between the centres of texel 4 at 4.5 and texel 5
    // at 5.5. The mean of 0 and 255 is 127.5, which is cut to 0x7f.
    EXPECT_EQ(At(4, 4), 0xff7f7f7fu);
    GfxReleaseTexture(tex);
}

// With different rhw at the corners the texture follows the perspective
// weighting of each vertex by its rhw.
TEST_F(Raster, TexturesFollowRhwPerspectiveCorrectly) {
    GfxTexture* tex = MakeTexture(dev_, WhereTexel);
    GfxSetTexture(dev_, tex);
    const float k = 1.0f / 256;
    // u from 0 (rhw 1) at x = 0 to 200 (rhw 0.25) at x = 200.
    Draw(GFX_PT_TRIANGLESTRIP, 2,
         {Vt(0, 0, 0, 0, 0xffffffffu, 0, 1.0f), Vt(200, 0, 200 * k, 0, 0xffffffffu, 0, 0.25f),
          Vt(0, 10, 0, 10 * k, 0xffffffffu, 0, 1.0f),
          Vt(200, 10, 200 * k, 10 * k, 0xffffffffu, 0, 0.25f)});
    const uint32_t* img = Image();
    for (int x : {20, 100, 150, 190}) {
        const double t = x / 200.0;
        // Each end's u is weighted by its rhw and the sum divided by the interpolated rhw. At x =
        // 100 this is 25 / 0.625 = 40, where plain interpolation would give 100.
        const double u = (t * 0.25 * 200) / ((1 - t) * 1.0 + t * 0.25);
        // Red holds the texel's column. Sampling takes a whole texel, so the result can lie nearly
        // 1 below the exact u; the tolerance allows for that.
        const int got = static_cast<int>((img[5 * 640 + x] >> 16) & 0xff);
        EXPECT_NEAR(got, u, 1.01) << x;
    }
    GfxReleaseTexture(tex);
}

TEST_F(Raster, DepthTestIsLessOrEqualAndWritesOnlyWhenAsked) {
    // All four corners get the same depth, so one pixel speaks for the whole square.
    auto quad = [&](uint32_t c, float z) {
        Draw(GFX_PT_TRIANGLESTRIP, 2,
             {Vt(0, 0, 0, 0, c, z), Vt(8, 0, 0, 0, c, z), Vt(0, 8, 0, 0, c, z),
              Vt(8, 8, 0, 0, c, z)});
    };
    GfxSetTexture(dev_, nullptr);
    quad(0xff0000ffu, 0.5f);
    quad(0xff00ff00u, 0.5f); // equal depth passes
    EXPECT_EQ(At(2, 2), 0xff00ff00u);
    quad(0xffff0000u, 0.6f); // behind
    EXPECT_EQ(At(2, 2), 0xff00ff00u);
    // The square at 0.2 is drawn with depth writing off, so the stored depth stays 0.5. Writing is
    // turned on again before the square at 0.4, which would fail the test if 0.2 had been stored.
    GfxSetRenderState(dev_, GFX_RS_ZWRITEENABLE, 0);
    quad(0xffffff00u, 0.2f);
    GfxSetRenderState(dev_, GFX_RS_ZWRITEENABLE, 1);
    quad(0xff00ffffu, 0.4f); // in front of 0.5: the 0.2 was not written
    EXPECT_EQ(At(2, 2), 0xff00ffffu);
    GfxSetRenderState(dev_, GFX_RS_ZENABLE, 0);
    quad(0xffffffffu, 0.9f); // no test at all
    EXPECT_EQ(At(2, 2), 0xffffffffu);
}

TEST_F(Raster, DrawingOutsideASceneIsRefused) {
    // The setup left a scene open, so it has to be ended first. Ending it a second time is refused
    // as well, and a new scene is begun at the end to restore the state the fixture set up.
    GfxEndScene(dev_);
    const V v[3] = {Vt(0, 0), Vt(10, 0), Vt(0, 10)};
    EXPECT_EQ(GfxDrawPrimitiveUP(dev_, GFX_PT_TRIANGLELIST, 1, v, sizeof(V)), GFX_ERR_INVALIDCALL);
    EXPECT_EQ(GfxEndScene(dev_), GFX_ERR_INVALIDCALL);
    GfxBeginScene(dev_);
}

} // namespace

namespace {

TEST(Trace, WritesEachCallWithItsVertices) {
    // The device is made before the trace begins, so none of its own setup calls appear in the
    // expected text.
    GfxDevice* dev = MakeTestDevice();
    const std::string path =
        (std::filesystem::temp_directory_path() / "veldrune-trace-test.txt").string();
    // The 7 is the frame number that the trace writes in its heading.
    ASSERT_EQ(GfxTraceBegin(path.c_str(), 7), 1);
    GfxBeginScene(dev);
    GfxSetRenderState(dev, GFX_RS_SRCBLEND, GFX_BLEND_SRCCOLOR);
    GfxSetVertexFormat(dev, kFvf);
    // The values test how numbers are written: 10.5 and 0.25 come out short and exact, while a
    // third needs nine digits, 0.333333343, enough to get the same float back.
    const V v[3] = {Vt(0, 0, 0.25f, 0, 0x80ff0000u), Vt(10.5f, 0, 0, 0), Vt(0, 10, 0, 1.0f / 3)};
    GfxDrawPrimitiveUP(dev, GFX_PT_TRIANGLELIST, 1, v, sizeof(V));
    GfxEndScene(dev);
    // The trace is ended before the file is opened, so that the text read back is complete.
    ASSERT_EQ(GfxTraceEnd(), 1);
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    std::filesystem::remove(path);
    // The draw line gives the type, one primitive and three vertices. Each vertex line then lists
    // x, y, z, rhw, the colour in hex, u and v, in the order of V.
    EXPECT_EQ(s.str(), "# veldrune device trace\n# frame 7\n"
                       "BeginScene\n"
                       "RenderState SRCBLEND 3\n"
                       "VertexFormat XYZRHW|DIFFUSE|TEX1\n"
                       "Draw TRIANGLELIST 1 3\n"
                       "v 0 0 0 1 0x80ff0000 0.25 0\n"
                       "v 10.5 0 0 1 0xffffffff 0 0\n"
                       "v 0 10 0 1 0xffffffff 0 0.333333343\n"
                       "EndScene\n");
    GfxReleaseDevice(dev);
}

} // namespace
