// The SDL window over SDL's dummy video driver, whose one display mode is
// 1024x768: the device still comes up on the first attempt, as on any display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/graphics.h"
#include "platform/video.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SdlVideo, OffersThe640x480Mode60HzAndTheDeviceComesUpFirstTime) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TempDir dir;
    dir.Write("db.log", "");
    ScopedChdir in(dir.Path());
    ASSERT_EQ(VideoOpen("Veldrune"), 1);
    bool found = false;
    for (int i = 0, n = VideoModeCount(); i < n; ++i) {
        VideoMode m{};
        ASSERT_EQ(VideoModeAt(i, &m), 1);
        found = found || (m.width == 640 && m.height == 480 && m.refresh_rate == 60);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(InitGraphics(), 1);
    const std::string log = dir.Read("db.log");
    EXPECT_NE(log.find("CreateDevice()\t\t\t0\n"), std::string::npos) << log;
    ReleaseGraphics();
    VideoClose();
}

} // namespace
