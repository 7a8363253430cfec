// The real SDL build in a real X session without a window manager (Xvfb),
// full screen, in a window and in a window made larger: the title's logo band
// stands where the picture's fit puts it on the screen, and a quick click on
// "Exit" (xdotool) closes the game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kWhite = 0xffffff;
constexpr uint32_t kMenuBody = 0x8c4632; // the windows' dark colour

// Where the 640x480 picture lies on the screen.
struct Layout {
    int x0, y0, scale;
};

struct SessionCase {
    const char* name;
    bool windowed;
    bool resized;  // the window made as large as the screen once it is up
    Layout layout; // on a screen of 1280 x 960
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

// The screen pixel that shows picture pixel (x, y).
uint32_t Picture(const x_session::Shot& s, const Layout& l, int x, int y) {
    return s.At(l.x0 + x * l.scale + l.scale / 2, l.y0 + y * l.scale + l.scale / 2);
}

// What is wrong with the logo band in the screenshot, or nothing: the top bar
// white across the picture's width above the logo, the logo inked, the bottom
// bar white, and the screen outside the picture black.
std::string LogoBandFault(const x_session::Shot& s, const Layout& l) {
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 640; ++x)
            if (Picture(s, l, x, y) != kWhite)
                return "the top bar is not white at " + std::to_string(x) + "," + std::to_string(y);
    int ink = 0;
    for (int y = 12; y < 43; ++y)
        for (int x = 300; x < 590; ++x) ink += Picture(s, l, x, y) != kWhite ? 1 : 0;
    if (ink < 1000) return "the logo has " + std::to_string(ink) + " inked pixels";
    for (int y = 460; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (Picture(s, l, x, y) != kWhite) return "the bottom bar is not white";
    for (int y = 0; y < l.y0; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.At(x, y) != 0) return "the screen above the picture is not black";
    return {};
}

class XSession : public ::testing::TestWithParam<SessionCase> {
  protected:
    void SetUp() override {
        if (const std::string missing = x_session::MissingTools(); !missing.empty())
            GTEST_SKIP() << missing;
        PrepareGameFolder(dir);
    }
    TempDir dir;
};

TEST_P(XSession, ShowsTheLogoBandInItsPlaceAndAQuickClickOnExitCloses) {
    const SessionCase& c = GetParam();
    x_session::Server server(1280, 960);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    // Under the sanitizers, the D-Bus connection that SDL keeps for the whole
    // process counts as a leak at exit: it is the system library's own.
    dir.Write("lsan.supp", "leak:libdbus-1.so\n");
    std::vector<std::string> env = {"DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy",
                                    "LSAN_OPTIONS=suppressions=" + dir.File("lsan.supp")};
    if (c.windowed) env.push_back("VELDRUNE_WINDOW=1");
    x_session::Process game({VELDRUNE_GAME_PATH}, env, dir.Path());
    const std::vector<std::string> x = {"DISPLAY=" + server.Display()};
    if (c.resized) {
        const std::string id = dir.File("window.txt");
        x_session::Process search({"xdotool", "search", "--sync", "--name", "Veldrune"}, x, {}, id);
        ASSERT_EQ(search.Wait(20s), 0);
        const std::string window =
            dir.Read("window.txt").substr(0, dir.Read("window.txt").find('\n'));
        x_session::Process resize(
            {"xdotool", "windowsize", window, "1280", "960", "windowmove", window, "0", "0"}, x);
        ASSERT_EQ(resize.Wait(10s), 0);
    }

    // The bars and logo are drawn from the first frame, the menu a few frames later.
    const std::string file = dir.File("screen.xwd");
    x_session::Shot shot;
    std::string fault = "no screenshot";
    bool menu = false;
    for (int i = 0; i < 120 && (!fault.empty() || !menu) && game.Running(); ++i) {
        std::this_thread::sleep_for(250ms);
        if (!x_session::Screenshot(server.Display(), file, &shot)) continue;
        fault = LogoBandFault(shot, c.layout);
        menu = Picture(shot, c.layout, 390, 380) == kMenuBody;
    }
    ASSERT_EQ(fault, "");
    ASSERT_TRUE(menu) << "the start menu never opened";

    // The pointer starts at 320, 240 and follows relative movement alone:
    // onto "Exit" (244..369 by 364..383), then a press and release at once.
    x_session::Process move({"xdotool", "mousemove_relative", "--", "-20", "134"}, x);
    ASSERT_EQ(move.Wait(10s), 0);
    std::this_thread::sleep_for(500ms);
    x_session::Process click({"xdotool", "click", "1"}, x);
    ASSERT_EQ(click.Wait(10s), 0);
    EXPECT_EQ(game.Wait(20s), 0) << "the game did not close";
}

INSTANTIATE_TEST_SUITE_P(BareServer, XSession,
                         ::testing::Values(SessionCase{"FullScreen", false, false, {0, 0, 2}},
                                           SessionCase{"Window", true, false, {320, 240, 1}},
                                           SessionCase{"ResizedWindow", true, true, {0, 0, 2}}),
                         [](const ::testing::TestParamInfo<SessionCase>& p) {
                             return p.param.name;
                         });

} // namespace
