// The draw list and the screen-space renderers, drawn through the real device
// on small synthetic pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/font.h"
#include "engine/graphics.h"
#include "engine/ot.h"
#include "engine/prim.h"
#include "engine/texture.h"
#include "tests/support/gfx_device.h"

namespace {

// The blend results expected below are worked out from this colour, so they change with it.
constexpr uint32_t kBack = 0xff4054a0u;

// Pages: 0 and 1 tell where each texel is (page 1 with blue 1); 2 and 3 the
// same with blue 2 and 3; 4 is opaque in its left half and transparent in
// its right half.
class DrawList : public ::testing::Test {
  protected:
    // InitGraphics has to come first, because the textures are made on g_device. The list is
    // emptied for each test, since g_ot is shared by the whole program.
    void SetUp() override {
        ASSERT_EQ(InitGraphics(), 1);
        for (uint32_t p = 0; p < 4; ++p)
            g_tex[p] = MakeTexture(g_device, [p](int x, int y) { return WhereTexel(x, y) | p; });
        g_tex[4] =
            MakeTexture(g_device, [](int x, int) { return x < 128 ? 0xff80c040u : 0x00ffffffu; });
        OtReset(&g_ot, kOtSize);
    }
    void TearDown() override { ReleaseGraphics(); }

    // Draws what the test has queued in a scene of its own. The clear makes untouched pixels read
    // kBack, which is how the tests see that something was not drawn.
    const uint32_t* Draw() {
        GfxClear(g_device, kBack, 1.0f);
        GfxBeginScene(g_device);
        OtDraw(&g_ot);
        GfxEndScene(g_device);
        return GfxTarget(g_device);
    }
    static uint32_t Px(const uint32_t* img, int x, int y) { return img[y * 640 + x]; }
};

// Packs a primitive's drawing state: bit 0 is set, bit 1 means semi-transparent, the page starts
// at bit 8, the source factor at bit 16 and the destination factor at bit 20. Tag(4, true, 2, 1)
// is 0x120403. Nothing is masked, so a source factor above 15 would spill into the destination
// factor.
uint32_t Tag(uint32_t page, bool semi = false, uint32_t s_alp = 0, uint32_t d_alp = 0) {
    return d_alp << 20 | s_alp << 16 | page << 8 | (semi ? 2u : 0u) | 1u;
}

// The default tag of 1 is an opaque primitive on page 0. Fields not set here stay zero.
PrimTile Tile(int x, int y, int w, int h, Rgba c, uint32_t tag = 1) {
    PrimTile t{};
    t.head.tag = tag;
    t.color = c;
    t.x = static_cast<int16_t>(x);
    t.y = static_cast<int16_t>(y);
    t.w = static_cast<int16_t>(w);
    t.h = static_cast<int16_t>(h);
    return t;
}

// Texture coordinates are stored in 8 bits, so they must lie within 0 to 255.
PrimSprt Sprite(int x, int y, int w, int h, int u, int v, uint32_t tag) {
    PrimSprt s{};
    s.head.tag = tag;
    s.x = static_cast<int16_t>(x);
    s.y = static_cast<int16_t>(y);
    s.w = static_cast<int16_t>(w);
    s.h = static_cast<int16_t>(h);
    s.u = static_cast<uint8_t>(u);
    s.v = static_cast<uint8_t>(v);
    return s;
}

// The two tiles of a pair cover the same pixels, so the colour left is that of the one drawn last:
// red for the shared bucket, blue for buckets 9 and 10.
TEST_F(DrawList, BucketsDrawUpwardAndTheLastQueuedOfABucketFirst) {
    PrimTile a = Tile(0, 0, 8, 8, {255, 0, 0, 255}), b = Tile(0, 0, 8, 8, {0, 255, 0, 255});
    PrimTile c = Tile(20, 0, 8, 8, {0, 0, 255, 255}), d = Tile(20, 0, 8, 8, {255, 255, 0, 255});
    OtAdd(&g_ot, PRIM_TILE, &a.head, 5);
    OtAdd(&g_ot, PRIM_TILE, &b.head, 5); // drawn first, under a
    OtAdd(&g_ot, PRIM_TILE, &c.head, 10);
    OtAdd(&g_ot, PRIM_TILE, &d.head, 9); // under c
    const uint32_t* img = Draw();
    EXPECT_EQ(Px(img, 3, 3), 0xffff0000u);
    EXPECT_EQ(Px(img, 23, 3), 0xff0000ffu);
}

TEST_F(DrawList, DepthsOutsideTheBucketsAreDropped) {
    PrimTile t[4] = {Tile(0, 0, 4, 4, {255, 0, 0, 255}), Tile(10, 0, 4, 4, {255, 0, 0, 255}),
                     Tile(20, 0, 4, 4, {255, 0, 0, 255}), Tile(30, 0, 4, 4, {255, 0, 0, 255})};
    // Bucket 510 is the last that draws; 511 is already outside, as are 512 and -1.
    OtAdd(&g_ot, PRIM_TILE, &t[0].head, 510);
    OtAdd(&g_ot, PRIM_TILE, &t[1].head, 511);
    OtAdd(&g_ot, PRIM_TILE, &t[2].head, 512);
    OtAdd(&g_ot, PRIM_TILE, &t[3].head, -1);
    const uint32_t* img = Draw();
    EXPECT_EQ(Px(img, 1, 1), 0xffff0000u);
    EXPECT_EQ(Px(img, 11, 1), kBack);
    EXPECT_EQ(Px(img, 21, 1), kBack);
    EXPECT_EQ(Px(img, 31, 1), kBack);
}

// The factors are read only where drawing turns semi-transparent: the later
// primitive of a run in one bucket borrows the first one's factors.
struct RunCase {
    const char* name;
    bool same_bucket;
    bool marker; // a kind-81 head carries the additive tag instead
    uint32_t want;
};

class BlendRun : public DrawList, public ::testing::WithParamInterface<RunCase> {};

// The second primitive is queued after `over`, so in a shared bucket it is drawn first and `over`
// follows it with the borrowed factors. In bucket 8 it comes later and `over` uses its own.
TEST_P(BlendRun, FactorsComeFromTheFirstOfARun) {
    const RunCase c = GetParam();
    // Half-transparent grey over the background.
    PrimTile over = Tile(0, 0, 8, 8, {128, 128, 128, 128}, Tag(0, true, 5, 6));
    PrimTile add = Tile(20, 0, 8, 8, {128, 128, 128, 128}, Tag(0, true, 5, 2));
    // The marker paints nothing, yet it begins the run, so its factors still reach `over`.
    Prim marker{nullptr, Tag(0, true, 5, 2)};
    OtAdd(&g_ot, PRIM_TILE, &over.head, 7);
    if (c.marker) {
        OtAdd(&g_ot, PRIM_NONE, &marker, 7);
    } else {
        OtAdd(&g_ot, PRIM_TILE, &add.head, c.same_bucket ? 7 : 8);
    }
    const uint32_t* img = Draw();
    // With its own factors the red is 64 + 64 * 127/255 = 96 (0x60). With the borrowed ones the
    // background is added whole: 64 + 64 = 128 (0x80).
    EXPECT_EQ(Px(img, 3, 3), c.want) << c.name;
}

// Background 0x40, 0x54, 0xa0; 128 * 128/255 = 64.
INSTANTIATE_TEST_SUITE_P(Runs, BlendRun,
                         ::testing::Values(RunCase{"TwoBuckets", false, false, 0xff606a90u},
                                           RunCase{"OneBucket", true, false, 0xff8094e0u},
                                           RunCase{"KindWithoutRenderer", true, true, 0xff8094e0u}),
                         [](const auto& param_info) { return param_info.param.name; });

TEST_F(DrawList, OpaqueTestsTextureAlphaAndSemiTransparentTestsVertexAlpha) {
    // Page 4: opaque left half, transparent right half.
    PrimSprt opaque = Sprite(0, 0, 16, 8, 120, 0, Tag(4));
    PrimSprt semi = Sprite(0, 20, 16, 8, 120, 0, Tag(4, true, 2, 1));
    PrimTile hidden = Tile(40, 0, 8, 8, {255, 255, 255, 0}, Tag(0, true, 2, 1));
    OtAdd(&g_ot, PRIM_SPRT, &opaque.head, 3);
    OtAdd(&g_ot, PRIM_SPRT, &semi.head, 4);
    OtAdd(&g_ot, PRIM_TILE, &hidden.head, 4);
    const uint32_t* img = Draw();
    EXPECT_EQ(Px(img, 2, 2), 0xff80c040u);
    EXPECT_EQ(Px(img, 12, 2), kBack);        // texel alpha 0
    EXPECT_EQ(Px(img, 12, 22), 0xffffffffu); // vertex alpha 255 decides, (ONE, ZERO)
    EXPECT_EQ(Px(img, 42, 2), kBack);        // vertex alpha 0
}

TEST_F(DrawList, SemiTransparentDrawingWritesNoDepth) {
    PrimTile opaque = Tile(0, 0, 8, 8, {255, 0, 0, 255});
    PrimTile semi = Tile(20, 0, 8, 8, {255, 0, 0, 128}, Tag(0, true, 5, 6));
    OtAdd(&g_ot, PRIM_TILE, &opaque.head, 3);
    OtAdd(&g_ot, PRIM_TILE, &semi.head, 3);
    // Draw is not used here because the strip below has to go into the same scene, after the list
    // and against the depths it left.
    GfxClear(g_device, kBack, 1.0f);
    GfxBeginScene(g_device);
    OtDraw(&g_ot);
    // Something farther away drawn afterwards over both.
    struct V {
        float x, y, z, rhw;
        uint32_t c;
    };
    const V v[4] = {{0, 0, 0.5f, 1, 0xff00ff00u},
                    {40, 0, 0.5f, 1, 0xff00ff00u},
                    {0, 8, 0.5f, 1, 0xff00ff00u},
                    {40, 8, 0.5f, 1, 0xff00ff00u}};
    // With no texture bound the strip shows its plain vertex colour.
    GfxSetTexture(g_device, nullptr);
    GfxSetVertexFormat(g_device, kFvfVtxC);
    GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLESTRIP, 2, v, sizeof(V));
    GfxEndScene(g_device);
    const uint32_t* img = GfxTarget(g_device);
    // Red stays because the opaque tile stored a nearer depth than 0.5. The semi-transparent tile
    // stored none, so the strip covers it and green shows.
    EXPECT_EQ(Px(img, 3, 3), 0xffff0000u);
    EXPECT_EQ(Px(img, 23, 3), 0xff00ff00u);
}

// A box is one closed strip; a frame four separate edges, its bottom on
// y + h - 1 and its right side on x + w.
TEST_F(DrawList, BoxAndFrameOutlineTheirOwnPixels) {
    PrimBox box{};
    box.head.tag = 1;
    box.color = {255, 255, 255, 255};
    box.x = 100;
    box.y = 50;
    box.w = 10;
    box.h = 4;
    PrimFrame frame{};
    frame.head.tag = 1;
    frame.color = {255, 255, 255, 255};
    frame.x = 100;
    frame.y = 150;
    frame.w = 10;
    frame.h = 4;
    OtAdd(&g_ot, PRIM_BOX, &box.head, 3);
    OtAdd(&g_ot, PRIM_FRAME, &frame.head, 3);
    const uint32_t* img = Draw();
    // Draws the area around an outline as text, with a margin of one pixel on the left, right and
    // top, so that a stray pixel outside the shape fails the comparison as well.
    auto pattern = [&](int top) {
        std::string s;
        for (int y = top - 1; y <= top + 5; ++y) {
            for (int x = 99; x <= 111; ++x) s += Px(img, x, y) == 0xffffffffu ? '#' : '.';
            s += '\n';
        }
        return s;
    };
    // Both ends count: w = 10 and h = 4 give 11 by 5 pixels, from 100 to 110 and from 50 to 54,
    // with closed corners.
    EXPECT_EQ(pattern(50), ".............\n"
                           ".###########.\n"
                           ".#.........#.\n"
                           ".#.........#.\n"
                           ".#.........#.\n"
                           ".###########.\n"
                           ".............\n");
    // The separate edges leave the four corners open, and the bottom lies on 153, one row higher
    // than a box of the same size would have it.
    EXPECT_EQ(pattern(150), ".............\n"
                            "..#########..\n"
                            ".#.........#.\n"
                            ".#.........#.\n"
                            "..#########..\n"
                            ".............\n"
                            ".............\n");
}

// Font 0 lays the line out once and draws each glyph in the pass of its page.
TEST_F(DrawList, FontZeroDrawsEachCodeFromItsPage) {
    PrimText t{};
    // After the leading 0x1f pair, codes are pairs with the low byte first. The low byte 0x41
    // picks the cell: column 1 and row 4 of 16-pixel cells, so (16, 64). The second bytes 1 and 2
    // lead to pages 1 and 0.
    const uint8_t wide[] = {0x1f, 0x00, 0x41, 0x01, 0x41, 0x02, 0x00, 0x00};
    PolyTextSet(&t, 0, 10, 10, reinterpret_cast<const char*>(wide));
    OtAdd(&g_ot, PRIM_TEXT, &t.head, 3);
    const uint32_t* img = Draw();
    // Code 0x141 (page 1, cell 16, 64), then 0x41 (page 0, the same cell).
    EXPECT_EQ(Px(img, 10, 10), WhereTexel(16, 64) | 1);
    // The second glyph starts 16 pixels after the first. A point inside the cell also shows that
    // the texels run the right way.
    EXPECT_EQ(Px(img, 26 + 5, 10 + 3), WhereTexel(16 + 5, 64 + 3) | 0);
}

TEST_F(DrawList, ProportionalFontsAdvanceByGlyphWidthAndShowNoGlyphForHighCodes) {
    PrimText t{};
    // The cast is needed because 200 does not fit a signed char.
    const char text[] = {'A', static_cast<char>(200), 'B', 0};
    PolyTextSet(&t, 2, 0, 0, text);
    OtAdd(&g_ot, PRIM_TEXT, &t.head, 3);
    const uint32_t* img = Draw();
    const Glyph a = font_glyph_tbl['A'];
    // Font 2 takes its glyphs from page 2, 80 rows below the positions in the glyph table.
    EXPECT_EQ(Px(img, 0, 0), WhereTexel(a.u, a.v + 80) | 2);
    EXPECT_EQ(Px(img, a.w, 0), WhereTexel(128, 80) | 2); // the no-glyph cell
    // The no-glyph cell advances by 10, so B begins at the width of A plus 10.
    EXPECT_EQ(Px(img, a.w + 10, 0),
              WhereTexel(font_glyph_tbl['B'].u, font_glyph_tbl['B'].v + 80) | 2);
}

TEST_F(DrawList, AFontOutsideZeroToThreeDrawsNothing) {
    PrimText t{};
    PolyTextSet(&t, 4, 0, 0, "AB");
    OtAdd(&g_ot, PRIM_TEXT, &t.head, 3);
    const uint32_t* img = Draw();
    EXPECT_EQ(Px(img, 1, 1), kBack);
}

TEST_F(DrawList, TextSetKeepsWhatFitsItsField) {
    PrimText t{};
    // Of forty digits 31 are kept, which leaves the last of the field's 32 bytes for the closing
    // zero.
    PolyTextSet(&t, 1, 0, 0, "0123456789012345678901234567890123456789");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.text)),
              "0123456789012345678901234567890");
    // The wide text has no end mark of its own, so the size of the field must stop the copy. Its
    // end mark is a pair of zeros, which leaves bytes 0 to 29, or 15 pairs, for the text.
    uint8_t wide[40];
    for (int i = 0; i < 40; ++i) wide[i] = static_cast<uint8_t>(i == 0 ? 0x1f : 0x41);
    PolyTextSet(&t, 0, 0, 0, reinterpret_cast<const char*>(wide));
    EXPECT_EQ(t.text[29], 0x41);
    EXPECT_EQ(t.text[30], 0);
    EXPECT_EQ(t.text[31], 0);
    EXPECT_EQ(t.head.tag, 1u);
}

// A small number is shown as a picture cell from page 3. The others become text three characters
// wide: 1000 keeps only its last three digits, padded to "  0", and -7 loses its sign.
TEST_F(DrawList, LabelsShowCellsAndTurnLargeOrNegativeNumbersIntoText) {
    Label l[5];
    PolyLabelSet(&l[0], 0, 0, 0, 5, nullptr);
    PolyLabelSet(&l[1], 0, 0, 40, 250, nullptr);
    PolyLabelSet(&l[2], 0, 0, 80, 1000, nullptr);
    PolyLabelSet(&l[3], 0, 0, 120, -7, nullptr);
    const char high[] = {static_cast<char>(130), 0};
    PolyLabelSet(&l[4], 1, 0, 160, 0, high);
    PrimLabels list{};
    list.head.tag = 1;
    // The list points at the array, so the labels must stay in place until Draw has run.
    list.first = l;
    list.count = 5;
    OtAdd(&g_ot, PRIM_LABELS, &list.head, 3);
    const uint32_t* img = Draw();
    EXPECT_EQ(Px(img, 0, 0), WhereTexel(150, 0) | 3);
    EXPECT_EQ(l[1].mode, 1);
    EXPECT_STREQ(l[1].text, "250");
    EXPECT_STREQ(l[2].text, "  0");
    EXPECT_STREQ(l[3].text, "  7");
    // The first character of "250", now drawn as text from page 2.
    EXPECT_EQ(Px(img, 0, 40), WhereTexel(font_glyph_tbl['2'].u, 0) | 2);
    EXPECT_EQ(Px(img, 0, 160), WhereTexel(128, 0) | 2);
}

TEST_F(DrawList, LabelSetStoresAllThirtyOneCharacters) {
    Label l{};
    // Filling the field first means that the closing zero must come from PolyLabelSet and not from
    // the initialisation.
    std::memset(l.text, 'x', sizeof(l.text));
    PolyLabelSet(&l, 1, 3, 4, 0, "0123456789012345678901234567890123");
    EXPECT_STREQ(l.text, "0123456789012345678901234567890");
    EXPECT_EQ(l.x, 3);
    EXPECT_EQ(l.y, 4);
}

TEST_F(DrawList, APageOfThirtyTwoOrMoreBindsNoTexture) {
    PrimSprt s = Sprite(0, 0, 8, 8, 0, 0, Tag(40));
    OtAdd(&g_ot, PRIM_SPRT, &s.head, 3);
    const uint32_t* img = Draw();
    // An untextured sprite comes out plain white, so no page's texel colours may appear.
    EXPECT_EQ(Px(img, 2, 2), 0xffffffffu);
}

TEST_F(DrawList, ANegativeAngleTurnsLikeItsPositiveTwin) {
    PrimSprtR r{};
    r.head.tag = Tag(0);
    r.color = {255, 255, 255, 255};
    r.x = 100;
    r.y = 100;
    r.w = 16;
    r.h = 16;
    // 4096 is a whole turn, so the sprite must look as if it had not been turned: pixel (105, 105)
    // is five in from the corner at 100 and shows texel (5, 5).
    r.angle = -4096;
    r.px = 100;
    r.py = 100;
    OtAdd(&g_ot, PRIM_SPRT_R, &r.head, 3);
    const uint32_t* img = Draw();
    EXPECT_EQ(Px(img, 105, 105), WhereTexel(5, 5));
}

// Kind 13 with its alpha bit draws with the program-wide stage settings,
// whose argument indices pick from CURRENT, DIFFUSE, SELECTMASK, SPECULAR,
// TEMP, TEXTURE and TFACTOR (any other index reads CURRENT), then puts the
// opaque settings back for what follows.
struct StageArgCase {
    const char* name;
    int32_t arg;
    uint32_t color; // of the sprite's pixel
};

// The stage settings are globals that outlive a test, so the teardown puts them back before the
// next one draws.
class SpriteBlendArg : public DrawList, public ::testing::WithParamInterface<StageArgCase> {
  protected:
    void TearDown() override {
        c_op = a_op = GFX_TOP_MODULATE;
        c_a1 = a_a1 = 0;
        c_a2 = a_a2 = 5;
        DrawList::TearDown();
    }
};

// These must match what the test sets: the texel is the left half of page 4, the diffuse colour is
// (200, 100, 50) and the specular (10, 20, 30).
constexpr uint32_t kTexelColor = 0xff80c040u, kDiffuse = 0xffc86432u, kSpecular = 0xff0a141eu;

TEST_P(SpriteBlendArg, PicksTheStageArgumentAndRestoresTheOpaqueStage) {
    // This operation passes its first argument on unchanged, so the pixel shows directly which
    // source the index picked.
    c_op = GFX_TOP_SELECTARG1;
    c_a1 = GetParam().arg;
    a_op = GFX_TOP_SELECTARG1;
    a_a1 = 1; // the diffuse alpha, fully opaque
    PrimSprtB b{};
    // ONE and ZERO replace the background completely, so the expected colours need no blending
    // sum.
    b.head.tag = Tag(4, true, GFX_BLEND_ONE, GFX_BLEND_ZERO);
    b.color = {200, 100, 50, 255};
    b.specular = {10, 20, 30, 255};
    b.x = 10;
    b.y = 10;
    b.w = b.h = b.uw = b.vh = 16;
    PrimSprt after = Sprite(40, 10, 16, 16, 0, 0, Tag(4));
    OtAdd(&g_ot, PRIM_SPRT, &after.head, 3);
    OtAdd(&g_ot, PRIM_SPRT_B, &b.head, 4);
    const uint32_t* img = Draw();
    EXPECT_EQ(Px(img, 15, 15), GetParam().color);
    EXPECT_EQ(Px(img, 45, 15), kTexelColor) << "the opaque stage is back";
}

// The first stage has no earlier result, so CURRENT reads as the diffuse colour there. That is why
// index 0 and the two indices outside the list expect the same value as index 1.
INSTANTIATE_TEST_SUITE_P(Args, SpriteBlendArg,
                         ::testing::Values(StageArgCase{"Current", 0, kDiffuse},
                                           StageArgCase{"Diffuse", 1, kDiffuse},
                                           StageArgCase{"Specular", 3, kSpecular},
                                           StageArgCase{"Texture", 5, kTexelColor},
                                           StageArgCase{"SevenReadsCurrent", 7, kDiffuse},
                                           StageArgCase{"NegativeReadsCurrent", -1, kDiffuse}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
