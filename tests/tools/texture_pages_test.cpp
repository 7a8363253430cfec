#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/font.h"
#include "tests/tools/generated_data.h"

namespace {

struct Region {
    const char* name;
    int page, u, v, w, h;
};

// A suite-wide copy of the 32 decoded pages: each test process generates them once.
const std::vector<Picture>& Pages() {
    static const std::vector<Picture> pages = [] {
        GeneratedData data;
        std::vector<Picture> out;
        for (int p = 0; p < 32; ++p) out.push_back(data.Page(p));
        return out;
    }();
    return pages;
}

bool IsClear(const uint8_t* px) { return px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 0; }

TEST(GeneratedPages, EveryPageDecodesTo256By256) {
    for (int p = 0; p < 32; ++p) {
        EXPECT_EQ(Pages()[static_cast<size_t>(p)].width, 256) << "page " << p;
        EXPECT_EQ(Pages()[static_cast<size_t>(p)].height, 256) << "page " << p;
    }
}

// The alpha test draws any alpha but 0 at full strength, and what shows nothing must be
// (0, 0, 0, 0) to be safe under every blend. Page 18 is the exception: its shore tiles
// give their transparent texels the colour of foam for linear filtering.
TEST(GeneratedPages, EveryTexelIsOpaqueOrClear) {
    for (int p = 0; p < 32; ++p) {
        if (p == 18) continue;
        const Picture& pic = Pages()[static_cast<size_t>(p)];
        ASSERT_FALSE(pic.rgba.empty()) << "page " << p;
        int soft = 0, tinted = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const uint8_t* px = pic.At(x, y);
                if (px[3] != 0 && px[3] != 255) ++soft;
                if (px[3] == 0 && !IsClear(px)) ++tinted;
            }
        }
        EXPECT_EQ(soft, 0) << "page " << p;
        EXPECT_EQ(tinted, 0) << "page " << p;
    }
}

void PrintTo(const Region& r, std::ostream* os) { *os << r.name; }

class ClearRegion : public testing::TestWithParam<Region> {};

TEST_P(ClearRegion, ShowsNothing) {
    const Region& r = GetParam();
    const Picture& pic = Pages()[static_cast<size_t>(r.page)];
    ASSERT_FALSE(pic.rgba.empty());
    int shown = 0;
    for (int y = r.v; y < r.v + r.h; ++y) {
        for (int x = r.u; x < r.u + r.w; ++x) shown += IsClear(pic.At(x, y)) ? 0 : 1;
    }
    EXPECT_EQ(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ClearRegion,
    testing::Values(
        Region{"Font0Blank", 0, 0, 32, 16, 16}, Region{"Font1Blank", 2, 240, 0, 10, 16},
        Region{"Font2Blank", 2, 240, 80, 10, 16}, Region{"ClockBlank", 2, 220, 160, 16, 24},
        Region{"FontPageBelowTheClock", 2, 0, 184, 256, 72},
        Region{"SecondFont0Page", 1, 0, 0, 256, 256}, Region{"UnnamedSheet5", 9, 0, 0, 256, 256},
        Region{"UnnamedPage23", 23, 0, 0, 256, 256}, Region{"UnnamedPage25", 25, 0, 0, 256, 256},
        Region{"UnnamedPage31", 31, 0, 0, 256, 256}, Region{"OpenWaterTile", 18, 0, 128, 32, 32},
        Region{"NeverDrawnTiles", 18, 0, 192, 256, 64}, Region{"WeaponPageTop", 20, 0, 0, 256, 32},
        Region{"GlowPageTopLeft", 21, 0, 0, 112, 64},
        Region{"GlowPageTopRight", 21, 128, 0, 128, 64},
        Region{"GlowPageBottom", 21, 0, 192, 256, 64},
        Region{"FlamePageBottom", 22, 0, 128, 256, 128},
        Region{"ExplosionPageBottom", 24, 0, 128, 256, 128},
        Region{"UnusedIcon0", 26, 0, 0, 16, 16},
        Region{"UnusedHighlightedIcon0", 26, 0, 64, 16, 16},
        Region{"IconPageBottom", 26, 0, 192, 256, 64},
        Region{"PointerFrame0BesideTheArrow", 27, 14, 192, 18, 16},
        Region{"PointerFrame1BesideTheArrow", 27, 46, 192, 18, 16},
        Region{"PointerFrame2BesideTheArrow", 27, 78, 192, 18, 16},
        Region{"PointerLowerPartBesideTheArrow", 27, 110, 192, 18, 16},
        Region{"PointerPageTop", 27, 0, 0, 256, 128},
        Region{"TitlePageBelowTheLogo", 29, 0, 100, 256, 156},
        Region{"SceneryRightColumn", 30, 240, 0, 16, 192}),
    [](const testing::TestParamInfo<Region>& i) { return i.param.name; });

class PanelHole : public testing::TestWithParam<Region> {};

// The panel is drawn after the status window's numbers, bars and figure in the same
// bucket, so wherever they appear it must be transparent.
TEST_P(PanelHole, LeavesTheWindowsDrawingVisible) {
    const Region& r = GetParam();
    const Picture& pic = Pages()[28];
    int covered = 0;
    for (int y = r.v; y < r.v + r.h; ++y) {
        for (int x = r.u; x < r.u + r.w; ++x) covered += pic.At(x, y)[3] != 0 ? 1 : 0;
    }
    EXPECT_EQ(covered, 0);
}

INSTANTIATE_TEST_SUITE_P(StatusPanel, PanelHole,
                         testing::Values(Region{"HitPoints", 28, 25, 8, 30, 16},
                                         Region{"MaxHitPoints", 28, 65, 8, 30, 16},
                                         Region{"MagicPoints", 28, 25, 20, 30, 16},
                                         Region{"MaxMagicPoints", 28, 65, 20, 30, 16},
                                         Region{"HitPointBar", 28, 100, 13, 110, 8},
                                         Region{"MagicPointBar", 28, 100, 25, 110, 8},
                                         Region{"Level", 28, 175, 0, 30, 12},
                                         Region{"ClassName", 28, 5, 42, 110, 16},
                                         Region{"Experience", 28, 35, 78, 30, 16},
                                         Region{"Stats", 28, 145, 42, 65, 49},
                                         Region{"ClassFigure", 28, 83, 56, 24, 32},
                                         Region{"RowsBelowTheBattleBody", 28, 0, 96, 210, 12}),
                         [](const testing::TestParamInfo<Region>& i) { return i.param.name; });

// The selection rings are alpha blended: a dark texel would darken the ground under them.
// The title switches the emblem's cell when the game starts: the emblem must
// look the same in both, or it changes colour in the fade while the letters do not.
TEST(GeneratedPages, TheTitleEmblemsTwoCellsAreAlike) {
    const Picture& logo = Pages()[29];
    int inked = 0;
    for (int y = 81; y < 81 + 15; ++y) {
        for (int x = 0; x < 31; ++x) {
            ASSERT_EQ(std::memcmp(logo.At(x, y), logo.At(32 + x, y), 4), 0) << x << "," << y;
            inked += logo.At(x, y)[3] != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 40);
}

TEST(GeneratedPages, SelectionRingStripsAreLightEverywhere) {
    const Region strips[] = {{"Ring0", 20, 16, 192, 16, 3},
                             {"Ring1", 20, 32, 197, 16, 6},
                             {"Ring2", 20, 48, 205, 16, 2}};
    for (const Region& r : strips) {
        for (int y = r.v; y < r.v + r.h; ++y) {
            for (int x = r.u; x < r.u + r.w; ++x) {
                const uint8_t* px = Pages()[20].At(x, y);
                EXPECT_GE(std::min({px[0], px[1], px[2]}), 160)
                    << r.name << " at " << x << "," << y;
            }
        }
    }
}

// The shock rings and the portal stretch u 64 to 80 over each segment: every
// texel they can sample, the one at 80 on a segment's edge included, shows the
// same row, so no seam runs along the segments.
TEST(GeneratedPages, RadialRingStripIsEvenUpToItsEdgeTexel) {
    int lit = 0;
    for (int y = 192; y < 224; ++y) {
        const uint8_t* first = Pages()[20].At(64, y);
        lit += first[3] != 0 ? 1 : 0;
        for (int x = 65; x <= 80; ++x)
            ASSERT_EQ(std::memcmp(Pages()[20].At(x, y), first, 4), 0) << x << "," << y;
    }
    EXPECT_GT(lit, 16);
}

// The hyphen is a bar nearly as wide as its cell, in font 1 (light ink in a dark rim) and
// in its highlighted twin 80 texels lower (dark ink, no rim), so that "----" reads as a
// row of dashes and not as "....".
TEST(GeneratedPages, TheHyphenIsABarInBothSetsOfTheProportionalFont) {
    const Glyph cell = font_glyph_tbl['-'];
    struct Set {
        const char* name;
        int v;
        bool rimmed; // light ink inside a dark rim
    };
    for (const Set& set : {Set{"font 1", cell.v, true}, Set{"font 2", cell.v + 80, false}}) {
        int left = cell.w, right = -1, top = cell.h, bottom = -1;
        for (int y = 0; y < cell.h; ++y) {
            for (int x = 0; x < cell.w; ++x) {
                const uint8_t* px = Pages()[2].At(cell.u + x, set.v + y);
                if (px[3] == 0 || (set.rimmed && px[0] < 128)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_GE(right - left + 1, cell.w - 1) << set.name;
        EXPECT_GE(bottom - top + 1, 1) << set.name;
        EXPECT_LE(bottom - top + 1, 2) << set.name;
    }
}

// Ground tiles and the water are drawn without anything under them (a hole would show
// the clear colour), and the decorated tiles as well.
TEST(GeneratedPages, GroundTilesAndWaterAreOpaque) {
    const Region ground[] = {{"Tiles0To63", 16, 0, 0, 256, 256},
                             {"Tiles64To127", 17, 0, 0, 256, 256},
                             {"Tiles128To159", 18, 0, 0, 256, 128},
                             {"Water", 19, 0, 0, 256, 256}};
    for (const Region& r : ground) {
        int holes = 0;
        for (int y = r.v; y < r.v + r.h; ++y) {
            for (int x = r.u; x < r.u + r.w; ++x)
                holes += Pages()[static_cast<size_t>(r.page)].At(x, y)[3] != 255 ? 1 : 0;
        }
        EXPECT_EQ(holes, 0) << r.name;
    }
}

// Linear filtering over a tile's inner 30 x 30 also reads half of its border texels:
// they must repeat the texel inside them, not the neighbouring tile's.
TEST(GeneratedPages, TileBordersRepeatTheTexelInside) {
    auto same = [](const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 4) == 0; };
    for (int page = 16; page <= 19; ++page) {
        for (int t = 0; t < 64; ++t) {
            if (page == 18 && t >= 48) continue; // tiles 176-191 are never drawn
            const int u = (t % 8) * 32, v = (t / 8) * 32;
            const Picture& pic = Pages()[static_cast<size_t>(page)];
            for (int i = 0; i < 32; ++i) {
                EXPECT_TRUE(same(pic.At(u, v + i), pic.At(u + 1, v + i)))
                    << "page " << page << " tile " << t;
                EXPECT_TRUE(same(pic.At(u + 31, v + i), pic.At(u + 30, v + i)))
                    << "page " << page << " tile " << t;
                EXPECT_TRUE(same(pic.At(u + i, v), pic.At(u + i, v + 1)))
                    << "page " << page << " tile " << t;
                EXPECT_TRUE(same(pic.At(u + i, v + 31), pic.At(u + i, v + 30)))
                    << "page " << page << " tile " << t;
            }
        }
    }
}

// The water shows frame s = counter / 4, 64 frames in a loop: the step from the last frame
// back to the first must be no bigger than the steps between the others.
TEST(GeneratedPages, WaterAnimationLoopsWithoutAJump) {
    const Picture& water = Pages()[19];
    auto frame_origin = [](int s) { return std::pair{(s % 8) * 32, ((s / 8 + 1) % 8) * 32}; };
    auto step = [&](int a, int b) {
        const auto [ua, va] = frame_origin(a);
        const auto [ub, vb] = frame_origin(b);
        double sum = 0;
        for (int y = 1; y < 31; ++y) {
            for (int x = 1; x < 31; ++x) {
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(water.At(ua + x, va + y)[c] - water.At(ub + x, vb + y)[c]);
            }
        }
        return sum;
    };
    double largest = 0;
    for (int s = 0; s < 63; ++s) {
        largest = std::max(largest, step(s, s + 1));
        EXPECT_GT(step(s, s + 1), 0.0) << "frame " << s << " does not move";
    }
    EXPECT_LE(step(63, 0), largest * 1.25);
}

} // namespace
