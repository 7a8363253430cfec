// The game boots to its title through the headless driver, in a game folder
// prepared from the generated run folder, as a player's launcher starts it.
// Set VELDRUNE_PICTURE_DIR to keep the title's pictures there for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tests/support/driver.h"
#include "tests/support/driver_picture.h"
#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using driver_picture::Keep;
using driver_picture::Px;

constexpr auto* Picture = &driver_picture::Read;

const std::string kSep = "================================================\n";
constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kClearColor = 0xff4054a0u;
constexpr uint32_t kMenuBody = 0xff8c4632u; // the windows' dark colour

// Pixels of a rectangle that are not white.
int Inked(const Image& img, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += Px(img, x, y) != kWhite ? 1 : 0;
    return n;
}

// Pixels of rows y0..y1-1 that differ between two pictures.
int Changed(const Image& a, const Image& b, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 640; ++x) n += Px(a, x, y) != Px(b, x, y) ? 1 : 0;
    return n;
}

size_t At(const std::string& log, const std::string& line) {
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << "missing " << line;
    return at;
}

TEST(TitleRun, TheTitleIsUpWithinASecondAndTheLogReadsAsStartUpWroteIt) {
    TempDir dir;
    PrepareGameFolder(dir);
    ASSERT_EQ(RunDriver(dir.Path(),
                        {"--frames", "60", "--state", "60:s.json", "--shot", "60:title-60.png"}),
              0);

    const std::string log = dir.Read("db.log");
    EXPECT_EQ(
        log.rfind(" \n" + kSep + "VELDRUNE ver1.01\n" + kSep + "\n" + kSep + "first-init OK!\n", 0),
        0u)
        << log;
    const size_t graphics = At(log, ">>>InitGraphics OK\n");
    const size_t input = At(log, ">>>InitInput");
    const size_t audio = At(log, "InitAudio\n\tOK\n");
    const size_t sounds = At(log, "InitAudioSegment OK\n");
    EXPECT_LT(graphics, input);
    EXPECT_LT(input, audio);
    EXPECT_LT(audio, sounds);
    // The log ends with start-up: nothing the title does is logged.
    const std::string tail = kSep + "ALL-OK\nGAME START...\n\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    EXPECT_LT(sounds, log.size() - tail.size());

    const std::string state = dir.Read("s.json");
    EXPECT_NE(state.find("\"name\":\"TitleCtrl\""), std::string::npos);
    EXPECT_NE(state.find("{\"slot\":0,\"kind\":35,\"open\":1,\"pri\":28,\"x0\":240,\"y0\":310,"
                         "\"w\":160,\"h\":80}"),
              std::string::npos)
        << state;
    EXPECT_NE(state.find("\"last\":{\"index\":0,"), std::string::npos) << "the title tune";

    const Image img = Picture(dir, "title-60.png");
    Keep(dir, "title-60.png");
    EXPECT_EQ(Px(img, 10, 10), kWhite);
    EXPECT_EQ(Px(img, 200, 60), kWhite);
    EXPECT_EQ(Px(img, 630, 470), kWhite);
    EXPECT_GT(Inked(img, 300, 12, 290, 31), 1000) << "the name";
    EXPECT_GT(Inked(img, 428, 44, 140, 15), 100) << "the subtitle";
    EXPECT_GT(Inked(img, 568, 44, 31, 15), 20) << "the emblem";
    EXPECT_NE(Px(img, 320, 200), kClearColor) << "the field under the camera";
}

TEST(TitleRun, ExitOnTheStartMenuEndsTheProgramBeforeAnotherFrame) {
    TempDir dir;
    PrepareGameFolder(dir);
    // "Exit" is the third item: (240, 310) + (4, 14 + 40), 126 by 20.
    dir.Write("in.txt", "# press on Exit\n40 click 300 372\n");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "200", "--input", "in.txt", "--state",
                                     "40:quit.json", "--state", "41:after.json"}),
              0);
    const std::string state = dir.Read("quit.json");
    EXPECT_NE(state.find("\"g_quit\":1"), std::string::npos) << state;
    EXPECT_NE(state.find("\"quit\":1"), std::string::npos) << state;
    EXPECT_FALSE(dir.Exists("after.json"));
}

TEST(TitleRun, TheDemoGlidesUnderAFixedOverlayAndMenu) {
    TempDir dir;
    PrepareGameFolder(dir);
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "900", "--shot", "60:title-60.png", "--shot",
                                     "300:title-300.png", "--shot", "900:title-900.png"}),
              0);
    const Image a = Picture(dir, "title-60.png");
    const Image b = Picture(dir, "title-300.png");
    const Image c = Picture(dir, "title-900.png");
    for (const char* name : {"title-60.png", "title-300.png", "title-900.png"}) Keep(dir, name);
    // The bars and the logo lie over everything, the last of the fade in included.
    EXPECT_EQ(Changed(a, b, 0, 64) + Changed(a, b, 460, 480), 0);
    EXPECT_EQ(Changed(b, c, 0, 64) + Changed(b, c, 460, 480), 0);
    // The field between them moves on.
    EXPECT_GT(Changed(a, b, 64, 460), 640 * 396 / 2);
    EXPECT_GT(Changed(b, c, 64, 460), 640 * 396 / 2);
    // The menu stays where it opened, over the field.
    EXPECT_EQ(Px(b, 390, 330), kMenuBody);
    EXPECT_EQ(Px(c, 390, 330), kMenuBody);
}

} // namespace
