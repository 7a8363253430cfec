// The SDL window over SDL's dummy video driver, whose one display mode is
// 1024x768: the device still comes up on the first attempt, as on any display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/graphics.h"
#include "platform/sdl/sdl_present.h"
#include "platform/video.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SdlVideo, OffersThe640x480Mode60HzAndTheDeviceComesUpFirstTime) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TempDir dir;
    dir.Write("db.log", "");
    // The log is read back through dir further down, so the working directory has to be dir before
    // the device is created.
    ScopedChdir in(dir.Path());
    ASSERT_EQ(VideoOpen("Veldrune"), 1);
    bool found = false;
    // The scan goes on after a match, so each index below the count must yield a mode.
    for (int i = 0, n = VideoModeCount(); i < n; ++i) {
        VideoMode m{};
        ASSERT_EQ(VideoModeAt(i, &m), 1);
        found = found || (m.width == 640 && m.height == 480 && m.refresh_rate == 60);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(InitGraphics(), 1);
    const std::string log = dir.Read("db.log");
    // The tabs before and the newline after pin the whole field to 0: a 10 would not match.
    EXPECT_NE(log.find("CreateDevice()\t\t\t0\n"), std::string::npos) << log;
    ReleaseGraphics();
    VideoClose();
}

struct FitCase {
    // Also the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    int w, h;      // the window's output
    SDL_Rect want; // where the picture goes
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FitCase's namespace.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, TakesTheLargestWholeMultipleCentredOrShrinksKeepingTheShape) {
    const FitCase& c = GetParam();
    const SDL_Rect got = SdlFitPicture(c.w, c.h);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.w, c.want.w);
    EXPECT_EQ(got.h, c.want.h);
}

// For 1919x1440 the width holds 640 twice and the height 480 three times; the smaller count gives
// 1280x960, and the odd spare width of 639 halves down to x 319. For 600x300 no whole multiple
// fits, so the height sets the scale: 300/480 of 640 is 400, leaving 100 on each side.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PictureFit,
    ::testing::Values(FitCase{"Exact", 640, 480, {0, 0, 640, 480}},
                      FitCase{"Twice", 1280, 960, {0, 0, 1280, 960}},
                      FitCase{"WideScreen", 1920, 1080, {320, 60, 1280, 960}},
                      FitCase{"FourK", 3840, 2160, {640, 120, 2560, 1920}},
                      FitCase{"JustShortOfThreeTimes", 1919, 1440, {319, 240, 1280, 960}},
                      FitCase{"LittleLarger", 700, 500, {30, 10, 640, 480}},
                      FitCase{"HalfSize", 320, 240, {0, 0, 320, 240}},
                      FitCase{"SmallAndWide", 600, 300, {100, 0, 400, 300}},
                      FitCase{"SmallAndTall", 400, 600, {0, 150, 400, 300}}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return p.param.name; });

} // namespace
