// A new player's first session in the real SDL build, in a window on a bare
// X server (Xvfb): the clicks of tests/e2e/scripts/new_player_x.txt, the
// short session (one battle, then the save) that the driver's whole session
// new_player.txt opens with, given by xdotool as a player's mouse gives them,
// at the times of their frames: 60 a second, the clock set again whenever a
// scene shows. Screenshots through xwd at the title, in town, in the battle
// and in town after the load are kept as PNG files in VELDRUNE_PICTURE_DIR
// when that is set. The game's random draws start from the local time and
// follow every frame of the town, and a click lands a frame or two off its
// frame, so the battle's field is not the driver's, nor are the recruits that
// walk in (the hire is the driver's run's): this run checks what holds
// whatever the draws give, each scene on the screen, the save in slot 0 with
// the party and its load back into town.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/save.h"
#include "platform/image.h"
#include "tests/game/save_fixture.h"
#include "tests/support/driver.h"
#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_session.h"
#include "tools/headless/script.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 960;
constexpr int kPictureX = 320, kPictureY = 240; // the centred 640x480 window
constexpr uint32_t kWhite = 0xffffff;
constexpr uint32_t kWindowBody = 0x8c4632; // the windows' dark colour
constexpr int kFramesPerSecond = 60;
constexpr int kLastFrame = 2700;

// Where the screenshots are taken, by frame, and the file each becomes.
struct Moment {
    int frame;
    const char* png;
};
constexpr Moment kTitleShot{38, "new-player-x-title.png"};
constexpr Moment kTownShot{415, "new-player-x-town.png"};
constexpr Moment kBattleShot{1700, "new-player-x-battle.png"};
constexpr Moment kLoadedShot{kLastFrame, "new-player-x-loaded.png"};

uint32_t Picture(const x_session::Shot& s, int x, int y) {
    return s.At(kPictureX + x, kPictureY + y);
}

// Scenes as the screen shows them, and the frame of the script from which
// the driver's pictures show each: the real game's frames are not exactly
// 1/60 s apart, so the script's clock is set again at each of them.
bool TitleBars(const x_session::Shot& s) {
    return Picture(s, 20, 6) == kWhite && Picture(s, 320, 470) == kWhite;
}
bool TownWindows(const x_session::Shot& s) { return Picture(s, 150, 60) == kWindowBody; }
bool BattleMenu(const x_session::Shot& s) {
    return Picture(s, 60, 150) == kWindowBody && !TownWindows(s);
}
struct Sync {
    int frame;
    const char* scene;
    bool (*shown)(const x_session::Shot&);
};
constexpr Sync kSyncs[] = {{0, "the title", TitleBars},
                           {200, "the town's windows", TownWindows},
                           {566, "the battle's system menu", BattleMenu},
                           {1986, "the town's windows again", TownWindows},
                           {2150, "the title again", TitleBars},
                           {2380, "the town's windows after the load", TownWindows}};

// The window's picture as a PNG file, opaque.
bool WritePicture(const x_session::Shot& s, const std::string& file) {
    std::vector<uint32_t> px(640u * 480u);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            px[static_cast<size_t>(y) * 640 + x] = Picture(s, x, y) | 0xff000000u;
    return ImageWritePng(file.c_str(), px.data(), 640, 480) == 1;
}

// The mouse of the X server, moved by relative steps alone as the game
// follows it: the game's pointer starts at the picture's centre.
class Mouse {
  public:
    explicit Mouse(const std::string& display) : env_{"DISPLAY=" + display} {}

    bool Play(const ScriptEvent& e) {
        switch (e.kind) {
        case SCRIPT_POINT: return MoveBy(e.a - x_, e.b - y_);
        case SCRIPT_MOVE: return MoveBy(e.a, e.b);
        case SCRIPT_BUTTON:
            return Run({"xdotool", e.b != 0 ? "mousedown" : "mouseup", e.a == 0 ? "1" : "3"});
        default: return false; // the script has no keys
        }
    }

  private:
    bool MoveBy(int dx, int dy) {
        x_ += dx;
        y_ += dy;
        if (dx == 0 && dy == 0) return true;
        return Run({"xdotool", "mousemove_relative", "--", std::to_string(dx), std::to_string(dy)});
    }
    bool Run(const std::vector<std::string>& argv) {
        x_session::Process p(argv, env_);
        return p.Wait(10s) == 0;
    }

    std::vector<std::string> env_;
    int x_ = 320, y_ = 240;
};

class NewPlayerX : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string missing = x_session::MissingTools(); !missing.empty())
            GTEST_SKIP() << missing;
        server_ = std::make_unique<x_session::Server>(kScreenW, kScreenH);
        if (server_->Display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
        PrepareGameFolder(dir_);
        save_fixture::MakeSlots(dir_);
        std::filesystem::create_directory(dir_.Path() / "replay");
    }

    // The screen, kept as the moment's PNG; false when xwd gave nothing readable.
    bool Shoot(const Moment& m, x_session::Shot* shot) {
        if (!x_session::Screenshot(server_->Display(), dir_.File("screen.xwd"), shot)) return false;
        const std::string png = dir_.File(m.png);
        EXPECT_TRUE(WritePicture(*shot, png)) << m.png;
        if (const char* keep = std::getenv("VELDRUNE_PICTURE_DIR"))
            std::filesystem::copy_file(png, std::filesystem::path(keep) / m.png,
                                       std::filesystem::copy_options::overwrite_existing);
        return true;
    }

    TempDir dir_;
    std::unique_ptr<x_session::Server> server_;
};

TEST_F(NewPlayerX, TheScriptedSessionPlaysInTheRealGameFromTheTitleToTheLoadOfItsSave) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ScriptParse(ReadScript("new_player_x.txt"), &events, &error)) << error;
    ASSERT_FALSE(events.empty());

    // Under the sanitizers, the D-Bus connection that SDL keeps for the whole
    // process counts as a leak at exit: it is the system library's own.
    dir_.Write("lsan.supp", "leak:libdbus-1.so\n");
    const std::string display = server_->Display();
    x_session::Process game({VELDRUNE_GAME_PATH},
                            {"DISPLAY=" + display, "VELDRUNE_WINDOW=1", "SDL_AUDIODRIVER=dummy",
                             "LSAN_OPTIONS=suppressions=" + dir_.File("lsan.supp")},
                            dir_.Path());

    // The script's steps in frame order, a scene's wait before the clicks
    // of its frame, the clicks before a screenshot of theirs.
    enum StepKind { STEP_SYNC, STEP_EVENT, STEP_SHOT };
    struct Step {
        int frame;
        StepKind kind;
        size_t index;
    };
    const std::vector<Moment> moments = {kTitleShot, kTownShot, kBattleShot, kLoadedShot};
    std::vector<Step> steps;
    for (size_t i = 0; i < std::size(kSyncs); ++i) steps.push_back({kSyncs[i].frame, STEP_SYNC, i});
    for (size_t i = 0; i < events.size(); ++i) steps.push_back({events[i].frame, STEP_EVENT, i});
    for (size_t i = 0; i < moments.size(); ++i) steps.push_back({moments[i].frame, STEP_SHOT, i});
    std::stable_sort(steps.begin(), steps.end(), [](const Step& l, const Step& r) {
        return l.frame != r.frame ? l.frame < r.frame : l.kind < r.kind;
    });

    Mouse mouse(display);
    std::vector<x_session::Shot> shots(moments.size());
    Clock::time_point start = Clock::now();
    auto until = [&](int frame) {
        std::this_thread::sleep_until(start +
                                      std::chrono::milliseconds(1000LL * frame / kFramesPerSecond));
    };
    size_t shots_taken = 0;
    for (const Step& step : steps) {
        ASSERT_TRUE(game.Running()) << "the game ended early, before frame " << step.frame;
        if (step.kind == STEP_SYNC) {
            const Sync& sync = kSyncs[step.index];
            x_session::Shot screen;
            const Clock::time_point limit = Clock::now() + 60s;
            bool shown = false;
            while (!shown && Clock::now() < limit && game.Running())
                shown = x_session::Screenshot(display, dir_.File("screen.xwd"), &screen) &&
                        sync.shown(screen);
            ASSERT_TRUE(shown) << sync.scene << " never showed";
            start =
                Clock::now() - std::chrono::milliseconds(1000LL * sync.frame / kFramesPerSecond);
        } else if (step.kind == STEP_EVENT) {
            until(step.frame);
            ASSERT_TRUE(mouse.Play(events[step.index])) << "xdotool, event " << step.index;
        } else {
            until(step.frame);
            ASSERT_TRUE(Shoot(moments[step.index], &shots[step.index])) << moments[step.index].png;
            ++shots_taken;
        }
    }
    ASSERT_EQ(shots_taken, moments.size());

    const x_session::Shot& title = shots[0];
    EXPECT_EQ(Picture(title, 20, 6), kWhite) << "the logo band";
    int ink = 0;
    for (int y = 12; y < 43; ++y)
        for (int x = 300; x < 590; ++x) ink += Picture(title, x, y) != kWhite ? 1 : 0;
    EXPECT_GT(ink, 1000) << "the logo";
    const x_session::Shot& town = shots[1];
    EXPECT_EQ(Picture(town, 30, 180), kWindowBody) << "the advertise window";
    EXPECT_EQ(Picture(town, 600, 216), kWindowBody) << "the status window";
    const x_session::Shot& battle = shots[2];
    EXPECT_EQ(Picture(battle, 60, 150), kWindowBody) << "the battle's system menu";
    const x_session::Shot& loaded = shots[3];
    EXPECT_EQ(Picture(loaded, 145, 150), kWindowBody) << "the town's command window";

    // Slot 0 holds the party of the new game; the other slots are as made.
    const std::string slot = dir_.Read(save_fixture::SlotName(0));
    ASSERT_EQ(slot.size(), save_fixture::kSlotSize);
    const SaveFile& file = *reinterpret_cast<const SaveFile*>(slot.data());
    EXPECT_EQ(file.head.used, 1) << "saved";
    EXPECT_EQ(file.head.year, 1);
    EXPECT_STREQ(file.chr[0].name, "Lamza");
    EXPECT_STREQ(file.chr[1].name, "Erica");
    EXPECT_STREQ(file.chr[2].name, "Syun");
    for (int s = 1; s < kSaveSlotCount; ++s)
        EXPECT_EQ(dir_.Read(save_fixture::SlotName(s)), std::string(save_fixture::kSlotSize, '\0'))
            << "slot " << s;
    int diaries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path() / "replay"))
        diaries += e.path().filename().string().rfind("btllog", 0) == 0 ? 1 : 0;
    EXPECT_EQ(diaries, 1) << "the battle's diary page";

    // Esc quits at once.
    x_session::Process esc({"xdotool", "key", "Escape"}, {"DISPLAY=" + display});
    EXPECT_EQ(esc.Wait(10s), 0);
    EXPECT_EQ(game.Wait(20s), 0) << "the game did not close";
}

} // namespace
