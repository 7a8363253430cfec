// The specialised spans, in AVX2 where the processor has it and in SSE2, give
// exactly the bytes of the general one, and any number of threads gives
// exactly the image of one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_internal.h"
#include "tests/support/gfx_device.h"

namespace {

// Laid out to match the vertex format both scenes set: position with rhw, a 32-bit colour, then
// one texture pair. The device gets raw bytes with sizeof(V) as the stride, so a field added or
// moved here must go with a change of format.
struct V {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u, v;
};

// One set of states for DrawScene. src and dst are read only when semi is set, so opaque modes
// leave them 0. A screen mode takes its squares' colour from the flat one and their rhw as 1,
// whatever gouraud and persp say.
struct Mode {
    const char* name;
    bool textured, linear, semi, gouraud, persp;
    uint32_t src, dst;
    bool white = false;  // flat opaque white vertices, as screen sprites have
    bool screen = false; // squares mapping texels 1:1, as sprites, glyphs and fills do
};

// A linear congruential step that wraps modulo 2^32. The low 8 bits, the least random of such a
// generator, are dropped, which leaves 24 bits.
uint32_t Next(uint32_t* seed) {
    *seed = *seed * 1664525u + 1013904223u;
    return *seed >> 8;
}

// Two draws are needed, as Next gives only 24 bits. The first is stored before the second is made
// because the operands of | have no fixed order of evaluation, and the scene must come out the
// same on every build.
uint32_t Colour(uint32_t* seed) {
    const uint32_t hi = Next(seed);
    return hi << 8 | (Next(seed) & 0xff);
}

// Sixteen bits over 65536 give a value from 0 up to but not including 1, exact in a float.
float Unit(uint32_t* seed) { return static_cast<float>(Next(seed) & 0xffff) / 65536.0f; }

// A busy scene: overlapping triangles, rectangles and lines in the mode's states.
void DrawScene(GfxDevice* dev, GfxTexture* tex, const Mode& m) {
    GfxClear(dev, 0xff203040u, 1.0f);
    GfxBeginScene(dev);
    GfxSetTexture(dev, m.textured ? tex : nullptr);
    GfxSetVertexFormat(dev, GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1);
    GfxSetRenderState(dev, GFX_RS_ALPHATESTENABLE, 1);
    GfxSetRenderState(dev, GFX_RS_ALPHAFUNC, GFX_CMP_NOTEQUAL);
    const uint32_t filter = m.linear ? GFX_TEXF_LINEAR : GFX_TEXF_POINT;
    GfxSetTextureStageState(dev, GFX_TSS_MAGFILTER, filter);
    GfxSetTextureStageState(dev, GFX_TSS_MINFILTER, filter);
    // These states are not put back afterwards, so a device serves one mode only; each test makes
    // its own.
    if (m.semi) {
        GfxSetRenderState(dev, GFX_RS_ALPHABLENDENABLE, 1);
        // Without depth writes the buffer keeps its cleared 1.0, so no blended shape hides a later
        // one and the blends pile up.
        GfxSetRenderState(dev, GFX_RS_ZWRITEENABLE, 0);
        GfxSetRenderState(dev, GFX_RS_SRCBLEND, m.src);
        GfxSetRenderState(dev, GFX_RS_DESTBLEND, m.dst);
        GfxSetTextureStageState(dev, GFX_TSS_ALPHAOP, GFX_TOP_BLENDDIFFUSEALPHA);
        GfxSetTextureStageState(dev, GFX_TSS_ALPHAARG1, GFX_TA_CURRENT);
    }
    // The seed is fixed, so each render of a mode draws the same shapes. The number of draws may
    // depend on the mode and on i, but must not depend on the spans or threads in use.
    uint32_t seed = 12345;
    std::vector<V> v;
    for (int i = 0; i < 150; ++i) {
        v.clear();
        // Centres run from -30 to 670 across and -30 to 510 down, with r from 5 to 125, so some
        // shapes cross the edges of the 640 by 480 target and get clipped.
        const float cx = Unit(&seed) * 700 - 30, cy = Unit(&seed) * 540 - 30,
                    r = 5 + Unit(&seed) * 120;
        // The OR keeps the alpha of a flat colour at 1 or more, so no flat shape is wholly
        // transparent by its colour.
        const uint32_t flat = m.white ? 0xffffffffu : Colour(&seed) | 0x01000000u;
        // Every third shape lies at depth 0 exactly, so overlapping shapes also meet with equal
        // depths.
        const float z = i % 3 == 0 ? 0.0f : Unit(&seed);
        if (m.screen) {
            // Whole pixels and texels; some squares wrap around the page.
            const float x0 = std::floor(cx), y0 = std::floor(cy), side = std::floor(r);
            const float u0 = std::floor(Unit(&seed) * 256), v0 = std::floor(Unit(&seed) * 256);
            // Bit 0 of k picks the right side and bit 1 the bottom, which is the corner order a
            // strip of two triangles needs.
            for (int k = 0; k < 4; ++k) {
                const float dx = (k & 1) != 0 ? side : 0, dy = (k & 2) != 0 ? side : 0;
                // The same dx moves the position and the texel, so u grows by 1/256 a pixel. With
                // u0 at 200 and a side of 100, u ends at 300/256, past the page's edge.
                v.push_back(V{x0 + dx, y0 + dy, z, 1.0f, flat, (u0 + dx) / 256, (v0 + dy) / 256});
            }
            GfxDrawPrimitiveUP(dev, GFX_PT_TRIANGLESTRIP, 2, v.data(), sizeof(V));
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            // Even shapes are upright rectangles. Odd ones pull each corner in to between 0.7 and
            // 1 of r, which slants their sides.
            const float px =
                cx + ((k & 1) != 0 ? r : -r) * (i % 2 == 0 ? 1.0f : 0.7f + 0.3f * Unit(&seed));
            const float py = cy + ((k & 2) != 0 ? r : -r);
            // A different rhw at each corner, from 0.2 to 1.2, makes the texture steps uneven
            // along a row; equal ones would leave the mapping affine.
            const float rhw = m.persp ? 0.2f + Unit(&seed) : 1.0f;
            // Coordinates from -0.5 to 1.5 leave the page on both sides. A braced list is
            // evaluated left to right, so the draws keep their order.
            v.push_back(V{px, py, z, rhw, m.gouraud ? Colour(&seed) : flat, Unit(&seed) * 2 - 0.5f,
                          Unit(&seed) * 2 - 0.5f});
        }
        // Every fifth shape joins its four corners with three line segments instead of filling
        // them.
        GfxDrawPrimitiveUP(dev, i % 5 == 4 ? GFX_PT_LINESTRIP : GFX_PT_TRIANGLESTRIP,
                           i % 5 == 4 ? 3 : 2, v.data(), sizeof(V));
    }
    GfxEndScene(dev);
}

// The pixels are copied out because the next render on the same device draws over the target.
std::vector<uint32_t> Render(GfxDevice* dev, GfxTexture* tex, const Mode& m) {
    DrawScene(dev, tex, m);
    const uint32_t* t = GfxTarget(dev);
    return std::vector<uint32_t>(t, t + 640 * 480);
}

class SpanEquivalence : public ::testing::TestWithParam<Mode> {};

TEST_P(SpanEquivalence, SpecialisedSse2AndGeneralSpansAgreeAndThreadsDoNotMatter) {
    const Mode m = GetParam();
    GfxDevice* dev = MakeTestDevice();
    ASSERT_NE(dev, nullptr);
    // Blocks of 8 by 8 texels on every fourth diagonal have alpha 0, such as the one at 16,16,
    // where (2 + 2) % 4 is 0; the others have 60 to 255. Red holds x and green y, so a fetch from
    // a neighbouring texel changes the colour.
    GfxTexture* tex = MakeTexture(dev, [](int x, int y) {
        const uint32_t a = (x / 8 + y / 8) % 4 == 0 ? 0 : static_cast<uint32_t>(60 + x % 196);
        return a << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 |
               static_cast<uint32_t>(x ^ y);
    });
    // One thread for the first three renders, so that only the choice of span differs between
    // them.
    GfxSetThreadCount(dev, 1);
    const std::vector<uint32_t> fused = Render(dev, tex, m);
    gfx::UseSse2SpansOnly(true);
    const std::vector<uint32_t> sse2 = Render(dev, tex, m);
    gfx::UseSse2SpansOnly(false);
    gfx::UseGeneralSpansOnly(true);
    const std::vector<uint32_t> general = Render(dev, tex, m);
    gfx::UseGeneralSpansOnly(false);
    // A light frame would otherwise be drawn on the caller's thread, and the threaded image would
    // prove nothing. All switches are off again before the comparisons, as a failed ASSERT leaves
    // the test at once and they are not tied to the device.
    gfx::UseWorkersAlways(true);
    GfxSetThreadCount(dev, 7);
    const std::vector<uint32_t> threaded = Render(dev, tex, m);
    gfx::UseWorkersAlways(false);
    int drawn = 0;
    for (size_t i = 0; i < fused.size(); ++i) {
        ASSERT_EQ(fused[i], sse2[i]) << m.name << " at " << i % 640 << "," << i / 640;
        ASSERT_EQ(fused[i], general[i]) << m.name << " at " << i % 640 << "," << i / 640;
        ASSERT_EQ(fused[i], threaded[i]) << m.name << " at " << i % 640 << "," << i / 640;
        drawn += fused[i] != 0xff203040u ? 1 : 0;
    }
    // Four equally empty images would agree too, so a fair part of the 307200 pixels must differ
    // from the clear colour.
    EXPECT_GT(drawn, 10000);
    GfxReleaseTexture(tex);
    GfxReleaseDevice(dev);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpanEquivalence,
    ::testing::Values(Mode{"OpaquePoint", true, false, false, false, false, 0, 0},
                      Mode{"OpaquePointWhite", true, false, false, false, false, 0, 0, true},
                      Mode{"AddByAlphaWhite", true, false, true, false, false, 5, 2, true},
                      Mode{"OpaquePointGouraudPersp", true, false, false, true, true, 0, 0},
                      Mode{"OpaqueLinearGouraudPersp", true, true, false, true, true, 0, 0},
                      Mode{"OpaqueUntextured", false, false, false, true, false, 0, 0},
                      Mode{"AlphaBlend", true, false, true, false, false, 5, 6},
                      Mode{"AddByAlphaGouraud", true, false, true, true, true, 5, 2},
                      Mode{"AddBySourceColour", true, false, true, false, false, 3, 2},
                      Mode{"UntexturedAlphaBlendGouraud", false, false, true, true, false, 5, 6},
                      Mode{"UnusualFactors", true, true, true, true, false, 9, 2},
                      Mode{"ScreenSprites", true, false, false, false, false, 0, 0, true, true},
                      Mode{"ScreenEffects", true, false, true, false, false, 5, 2, false, true},
                      Mode{"ScreenFills", false, false, true, false, false, 5, 6, false, true}),
    [](const auto& param_info) { return param_info.param.name; });

// Triangles nearly edge-on, whose depth crosses its whole range within a few
// pixels of a row, drawn opaque and then blended over one another: a group
// of eight or four pixels steps the depth past 32 bits.
std::vector<uint32_t> RenderSteep(GfxDevice* dev) {
    GfxClear(dev, 0xff203040u, 1.0f);
    GfxBeginScene(dev);
    GfxSetTexture(dev, nullptr);
    GfxSetVertexFormat(dev, GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1);
    for (int pass = 0; pass < 2; ++pass) {
        // Set in both passes, since the blended pass of an earlier render on this device leaves
        // blending on.
        GfxSetRenderState(dev, GFX_RS_ALPHABLENDENABLE, pass);
        GfxSetRenderState(dev, GFX_RS_SRCBLEND, 5);
        GfxSetRenderState(dev, GFX_RS_DESTBLEND, 6);
        for (int i = 0; i < 40; ++i) {
            // Widths cycle through 1 to 8 pixels. At width 1 the depth climbs by about its whole
            // range per pixel, so eight pixels step about eight ranges; at width 8 they step about
            // one.
            const float x = 10.0f + 15.0f * static_cast<float>(i),
                        w = 1.0f + static_cast<float>(i % 8);
            const float y = pass == 0 ? 40.0f : 240.0f;
            const V tri[3] = {{x, y, 0.0f, 1.0f, 0x80ff0000u, 0, 0},
                              {x + w, y + 3.0f, 1.0f, 1.0f, 0x8000ff00u, 0, 0},
                              {x + 2.0f, y + 180.0f, 0.5f, 1.0f, 0x800000ffu, 0, 0}};
            GfxDrawPrimitiveUP(dev, GFX_PT_TRIANGLELIST, 1, tri, sizeof(V));
        }
    }
    GfxEndScene(dev);
    const uint32_t* t = GfxTarget(dev);
    return std::vector<uint32_t>(t, t + 640 * 480);
}

TEST(SteepSpan, ADepthPastThirtyTwoBitsPerGroupDrawsAlikeInEverySpan) {
    GfxDevice* dev = MakeTestDevice();
    ASSERT_NE(dev, nullptr);
    GfxSetThreadCount(dev, 1);
    const std::vector<uint32_t> fused = RenderSteep(dev);
    gfx::UseSse2SpansOnly(true);
    const std::vector<uint32_t> sse2 = RenderSteep(dev);
    gfx::UseSse2SpansOnly(false);
    gfx::UseGeneralSpansOnly(true);
    const std::vector<uint32_t> general = RenderSteep(dev);
    gfx::UseGeneralSpansOnly(false);
    int drawn = 0;
    for (size_t i = 0; i < fused.size(); ++i) {
        ASSERT_EQ(fused[i], sse2[i]) << i % 640 << "," << i / 640;
        ASSERT_EQ(fused[i], general[i]) << i % 640 << "," << i / 640;
        drawn += fused[i] != 0xff203040u ? 1 : 0;
    }
    // Guards against images that agree only because nothing was drawn.
    EXPECT_GT(drawn, 2000);
    GfxReleaseDevice(dev);
}

} // namespace
