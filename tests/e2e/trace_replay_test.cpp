// The driver keeps the trace of a range's busiest frame with its textures,
// and the trace drawn again through the device gives the game's own picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx.h"
#include "platform/gfx_replay.h"
#include "tests/support/driver.h"
#include "tests/support/driver_picture.h"
#include "tests/support/game_folder.h"
#include "tests/support/gfx_device.h"
#include "tests/support/temp_dir.h"

namespace {

// The busiest frame of first..last, kept in the folder `name`.
void TraceBusiest(const TempDir& dir, int first, int last, const std::string& name,
                  std::vector<std::string> more = {}) {
    // The trace goes into this folder, so it is made before the driver starts.
    std::filesystem::create_directory(dir.Path() / name);
    // The run is one frame longer than the range. For 40 to 120 it is 121 frames, and for the
    // single frame 150 it is 151, which also leaves room for a shot of frame 151.
    std::vector<std::string> args = {"--frames", std::to_string(last + 1), "--busiest",
                                     std::to_string(first) + "-" + std::to_string(last) + ":" +
                                         name};
    args.insert(args.end(), more.begin(), more.end());
    // A failure here leaves only this helper; the calling test goes on to its own checks.
    ASSERT_EQ(RunDriver(dir.Path(), args), 0);
}

// Gives each test its own game folder, where TraceBusiest writes traces and Load reads them back.
// The device is made by the first Load and shared by the later ones, while the replay belongs to
// the latest Load alone.
class TraceReplay : public ::testing::Test {
  protected:
    void SetUp() override { PrepareGameFolder(dir_); }
    void TearDown() override {
        // The replay was loaded on the device, so it goes before the device does. A test that
        // never called Load has neither.
        replay_.reset();
        if (device_ != nullptr) GfxReleaseDevice(device_);
    }
    // Work and Play refer to the trace loaded last, so a test takes what it needs before it loads
    // another. On failure the result is false and the reason is in `error`.
    bool Load(const std::string& name, std::string* error) {
        if (device_ == nullptr) device_ = MakeTestDevice();
        replay_ = std::make_unique<GfxReplay>();
        const std::filesystem::path folder = dir_.Path() / name;
        return replay_->Load(device_, (folder / "trace.txt").string(), folder.string(), error);
    }
    TempDir dir_;
    GfxDevice* device_ = nullptr;
    std::unique_ptr<GfxReplay> replay_;
};

// Frame 150 is the title's demo under the start menu: the field, its trees,
// the bars, the logo and a window. Its picture is shown on the next frame.
TEST_F(TraceReplay, DrawsTheFrameAsTheGameDrewIt) {
    TraceBusiest(dir_, 150, 150, "t", {"--shot", "151:shown.png"});
    // Searching backward from position 0 can match only at the start, so this checks the two head
    // lines as a prefix.
    EXPECT_EQ(dir_.Read("t/trace.txt").rfind("# veldrune device trace\n# frame 150\n", 0), 0u);
    std::string error;
    ASSERT_TRUE(Load("t", &error)) << error;
    EXPECT_GT(replay_->Work().draws, 10u);
    const Image shown = driver_picture::Read(dir_, "shown.png");
    // The picture must not depend on how many threads share the drawing.
    for (int threads : {1, 8}) {
        GfxSetThreadCount(device_, threads);
        for (int pass = 0; pass < 2; ++pass) { // again from the state the last pass left
            replay_->Play();
            const uint32_t* target = GfxTarget(device_);
            int differing = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    differing +=
                        (target[y * 640 + x] | 0xff000000u) != driver_picture::Px(shown, x, y) ? 1
                                                                                               : 0;
            EXPECT_EQ(differing, 0) << threads << " threads, pass " << pass;
        }
    }
}

// The trace of a range is that of the busier of its two halves.
TEST_F(TraceReplay, KeepsTheFrameThatCoversTheMostPixels) {
    // The halves 40 to 80 and 81 to 120 meet without a gap or an overlap, so the busiest frame of
    // the whole range must be the busiest frame of one of them.
    TraceBusiest(dir_, 40, 120, "all");
    TraceBusiest(dir_, 40, 80, "first");
    TraceBusiest(dir_, 81, 120, "second");
    uint64_t pixels[3] = {};
    const char* names[3] = {"all", "first", "second"};
    for (int i = 0; i < 3; ++i) {
        std::string error;
        ASSERT_TRUE(Load(names[i], &error)) << error;
        pixels[i] = replay_->Work().pixels;
        EXPECT_GT(pixels[i], 0u);
        EXPECT_FALSE(std::filesystem::exists(dir_.Path() / names[i] / "next.txt"));
    }
    EXPECT_EQ(pixels[0], std::max(pixels[1], pixels[2]));
    const std::string all = dir_.Read("all/trace.txt");
    // On a tie the first half is taken, so among equally busy frames the earliest is expected to
    // be kept.
    const std::string from = pixels[1] >= pixels[2] ? "first" : "second";
    // Forty characters reach past both head lines: 24 for the title line and 11 or 12 for "# frame
    // N", so the frame numbers are compared too.
    EXPECT_EQ(all.substr(0, 40), dir_.Read(from + "/trace.txt").substr(0, 40)) << "the same frame";
}

// One way to spoil a good trace folder. `apply` is a plain function pointer, so its lambdas can
// capture nothing and get the folder as an argument.
struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& folder);
    const char* message; // a part of the error
};

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next Load reads it.
void Append(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::app) << text;
}

const Damage kDamages[] = {
    {"a texture file missing",
     [](const std::filesystem::path& f) { std::filesystem::remove(f / "texture-1.png"); },
     "cannot make the texture from"},
    {"another picture in a texture file",
     [](const std::filesystem::path& f) {
         // The replacement is itself a picture from the trace, so the refusal has to come from
         // comparing its contents, not from a failed read.
         std::filesystem::copy_file(f / "texture-2.png", f / "texture-1.png",
                                    std::filesystem::copy_options::overwrite_existing);
     },
     "is not the texture the trace saw"},
    {"a call nobody knows",
     [](const std::filesystem::path& f) { Append(f / "trace.txt", "Fly\n"); },
     "cannot read \"Fly\""},
    {"a draw cut short",
     [](const std::filesystem::path& f) { Append(f / "trace.txt", "Draw TRIANGLELIST 1 3\n"); },
     "ends inside a draw"},
    {"a texture bound that the trace never had",
     [](const std::filesystem::path& f) { Append(f / "trace.txt", "Texture 999\n"); },
     "texture 999 is not in the trace"},
};

TEST_F(TraceReplay, RefusesADamagedTraceOrTextureWithWhatIsWrong) {
    TraceBusiest(dir_, 150, 150, "t");
    for (const Damage& d : kDamages) {
        // The loop variable is a reference into the array, so the subtraction gives the case's
        // index. Each case gets a fresh copy of the folder, which keeps one damage from hiding
        // behind another.
        const std::string copy = std::string("damaged-") + std::to_string(&d - kDamages);
        std::filesystem::copy(dir_.Path() / "t", dir_.Path() / copy);
        d.apply(dir_.Path() / copy);
        std::string error;
        EXPECT_FALSE(Load(copy, &error)) << d.name;
        EXPECT_NE(error.find(d.message), std::string::npos) << d.name << ": " << error;
    }
    std::string error;
    // No folder of this name was made, so even the trace's text is absent.
    EXPECT_FALSE(Load("none", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// Exit code 2 stands for arguments that are refused, 1 for a run that fails with well-formed ones.
TEST(BusiestTrace, TheDriverRefusesBadRangesAndTwoTraces) {
    TempDir dir;
    // In turn: the end before the start, a start that is no number, no dash, a start of frame 0,
    // and no folder name.
    for (const char* range : {"5-4:d", "x-5:d", "5:d", "0-3:d", "3-5:"})
        EXPECT_EQ(RunDriver(dir.Path(), {"--busiest", range}), 2) << range;
    EXPECT_EQ(RunDriver(dir.Path(), {"--busiest", "2-3:d", "--trace", "2:t.txt"}), 2);
    EXPECT_EQ(RunDriver(dir.Path(), {"--frames", "3", "--busiest", "2-3:missing"}), 1);
}

} // namespace
