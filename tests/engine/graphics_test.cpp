// Making the device through its fall-back stages on displays that make the
// first stages fail, read from the start-up log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics.h"
#include "engine/log.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr VideoPixelFormat kX8 = VIDEO_FORMAT_XRGB8888, k565 = VIDEO_FORMAT_RGB565;

// One simulated display. stages must match the log to its very end, so a stage that is added,
// dropped or reordered fails the case.
struct DisplayCase {
    const char* name;
    std::vector<VideoMode> modes;
    VideoMode desktop;
    int made;           // what InitGraphics returns
    std::string stages; // the log from the first stage's error on
};

class DeviceStages : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DeviceStages, FallBackUntilADeviceIsMade) {
    const DisplayCase& c = GetParam();
    TempDir dir;
    ScopedChdir in(dir.Path());
    // LogOpen creates no file by itself, so an empty one has to be there first, in the directory
    // just entered.
    dir.Write("db.log", "");
    LogOpen();
    // The display has to be set before InitGraphics, which chooses its stages by what this display
    // accepts.
    HeadlessSetDisplay(c.modes.data(), static_cast<int>(c.modes.size()), c.desktop);
    EXPECT_EQ(InitGraphics(), c.made);
    // The device pointer must agree with the return value, and has to be checked before
    // ReleaseGraphics.
    EXPECT_EQ(g_device != nullptr, c.made == 1);
    ReleaseGraphics();
    const std::string log = dir.Read("db.log");
    const size_t at = log.find("CreateDevice()");
    ASSERT_NE(at, std::string::npos) << log;
    // Skips the rest of the CreateDevice() line, so the comparison starts with the first stage's
    // error. The log was read after ReleaseGraphics, so a line logged there would count too.
    const size_t stages = log.find('\n', at) + 1;
    EXPECT_EQ(log.substr(stages), c.stages) << log;
}

// Each row gets further down the stages. A display with only 75 Hz fails at 60 Hz and succeeds
// next; one with only 72 Hz needs the default rate. With a 16-bit desktop all stages in the
// desktop's format fail, and BACKBUF_MODE_0 succeeds on its third try, X8-R8-G8-B8. The last row
// has no 640 by 480 mode in that format, so BACKBUF_MODE_1 fails as well and InitGraphics returns
// 0.
INSTANTIATE_TEST_SUITE_P(
    Displays, DeviceStages,
    ::testing::Values(
        DisplayCase{"SeventyFiveHertz",
                    {{640, 480, 75, kX8}},
                    {1024, 768, 75, kX8},
                    1,
                    "\t\tD3DERR_INVALIDCALL\n\t60Hz\tNG\n\t75Hz\tOK\n"},
        DisplayCase{"AnyRate",
                    {{640, 480, 72, kX8}},
                    {1024, 768, 72, kX8},
                    1,
                    "\t\tD3DERR_INVALIDCALL\n\t60Hz\tNG\n\t75Hz\tNG\n\tDef Hz\tOK\n"},
        DisplayCase{"SixteenBitDesktop",
                    {{640, 480, 60, k565}, {640, 480, 60, kX8}},
                    {1024, 768, 60, k565},
                    1,
                    "\t\tD3DERR_NOTAVAILABLE\n\t60Hz\tNG\n\t75Hz\tNG\n\tDef Hz\tNG\n"
                    "\tSOFTWARE_VERTEXPROCESSING\tNG\n\tNO LOCK\tNG\n\tBACKBUF_MODE_0\n"
                    "\t\tD3DERR_NOTAVAILABLE\n\t\tD3DERR_NOTAVAILABLE\n\tOK: X8-R8-G8-B8\n"},
        DisplayCase{"No640By480InTheDevicesFormat",
                    {{640, 480, 60, k565}, {800, 600, 60, kX8}},
                    {800, 600, 60, k565},
                    0,
                    "\t\tD3DERR_NOTAVAILABLE\n\t60Hz\tNG\n\t75Hz\tNG\n\tDef Hz\tNG\n"
                    "\tSOFTWARE_VERTEXPROCESSING\tNG\n\tNO LOCK\tNG\n\tBACKBUF_MODE_0\n"
                    "\t\tD3DERR_NOTAVAILABLE\n\t\tD3DERR_NOTAVAILABLE\n\tBACKBUF_MODE_1\n"
                    "\t\tD3DERR_INVALIDCALL\n\t\tD3DERR_NOTAVAILABLE\n\t\tD3DERR_NOTAVAILABLE\n"
                    "\t\tD3DERR_NOTAVAILABLE\n\t\tD3DERR_NOTAVAILABLE\n\t\tD3DERR_NOTAVAILABLE\n"
                    "\t\tD3DERR_NOTAVAILABLE\n\t\tD3DERR_NOTAVAILABLE\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// Modes of unknown rate and format are listed as such.
TEST(DeviceModes, AnUnknownRateAndFormatAreLoggedAsSuch) {
    TempDir dir;
    ScopedChdir in(dir.Path());
    dir.Write("db.log", "");
    LogOpen();
    // The second mode has rate 0 and a format outside the known ones. The desktop matches the
    // first mode, so device creation is not what is tested here.
    const std::vector<VideoMode> modes = {{640, 480, 60, kX8}, {1024, 768, 0, VIDEO_FORMAT_OTHER}};
    HeadlessSetDisplay(modes.data(), 2, {640, 480, 60, kX8});
    EXPECT_EQ(InitGraphics(), 1);
    ReleaseGraphics();
    const std::string log = dir.Read("db.log");
    EXPECT_NE(log.find("GetAdapterModeCount()\t2\n"), std::string::npos) << log;
    // Modes are numbered from 0, so the second is listed as 1, with Def Hz in place of a rate of
    // 0.
    EXPECT_NE(log.find("\t   1:\t1024 *  768  Def Hz\tATHER\t0\n"), std::string::npos) << log;
    // A result of 0 on this line means the first attempt succeeded and no fall-back stage was
    // needed.
    EXPECT_NE(log.find("CreateDevice()\t\t\t0\n"), std::string::npos) << log;
}

} // namespace
