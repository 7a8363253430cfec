// The class change and name entry windows as a player opens them through the
// headless driver: "New Game", a click on Lamza, then her status window's
// command. Set VELDRUNE_PICTURE_DIR to keep the pictures there for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image.h"
#include "tests/support/driver.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint32_t kWindowBody = 0xff8c4632u; // the windows' dark colour
constexpr uint32_t kGrowthBar = 0xff3cc83cu;  // (60, 200, 60)

// "New Game", then a click on Lamza where she stands after her walk out.
const std::string kToLamza = "40 click 307 354\n400 click 320 296\n";

class TownWindowPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path run = VELDRUNE_RUN_DIR;
        std::filesystem::copy_file(run / "DATA.BIN", dir_.Path() / "DATA.BIN");
        std::filesystem::copy(run / "sound", dir_.Path() / "sound",
                              std::filesystem::copy_options::recursive);
    }
    // Runs the driver with the input to frame `frames` and reads its last picture.
    Image Run(const std::string& input, int frames, const std::string& name) {
        dir_.Write("in.txt", input);
        const std::string n = std::to_string(frames);
        EXPECT_EQ(RunDriver(dir_.Path(), {"--frames", n, "--input", "in.txt", "--state",
                                          n + ":s.json", "--shot", n + ":" + name}),
                  0);
        const std::string png = dir_.Read(name);
        Image img;
        EXPECT_EQ(ImageDecode(png.data(), static_cast<uint32_t>(png.size()), &img), 1);
        if (img.pixels.size() != 640u * 480u) img.pixels.assign(640u * 480u, 0);
        if (const char* keep = std::getenv("VELDRUNE_PICTURE_DIR"))
            std::filesystem::copy_file(dir_.Path() / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return img;
    }
    std::string State() const { return dir_.Read("s.json"); }
    static uint32_t Px(const Image& img, int x, int y) {
        return img.pixels[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] | 0xff000000u;
    }
    // Pixels of a rectangle that are not the window's body colour.
    static int Inked(const Image& img, int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += Px(img, x, y) != kWindowBody ? 1 : 0;
        return n;
    }

  private:
    TempDir dir_;
};

// The window opens at (120, 196) beside the status window; choosing the
// Fighter row shows the class's figure, icons and growth bars.
TEST_F(TownWindowPicture, TheClassChangeWindowShowsTheChosenClass) {
    const Image img = Run(kToLamza + "420 click 467 369\n440 click 204 220\n", 470, "class.png");
    EXPECT_NE(State().find("\"kind\":52,\"open\":1,\"pri\":28,\"x0\":120,\"y0\":196,\"w\":300,"
                           "\"h\":220}"),
              std::string::npos)
        << State();
    EXPECT_GT(Inked(img, 120 + 194, 196 + 28, 24, 32), 150) << "the figure";
    EXPECT_GT(Inked(img, 120 + 178, 196 + 64, 36, 16), 200) << "two skill icons";
    EXPECT_EQ(Px(img, 120 + 220, 196 + 101), kGrowthBar) << "the hit points' growth";
    EXPECT_EQ(Px(img, 120 + 100, 196 + 120), kWindowBody) << "below the list of one";
}

// The name entry shows the name being typed over its key grid.
TEST_F(TownWindowPicture, TheNameEntryWindowShowsTheNameOverItsKeys) {
    const Image img = Run(kToLamza + "420 click 467 387\n440 click 183 253\n", 466, "name.png");
    EXPECT_NE(State().find("\"kind\":47,\"open\":1,\"pri\":28,\"x0\":146,\"y0\":196,\"w\":274,"
                           "\"h\":240}"),
              std::string::npos)
        << State();
    const int x0 = 146, y0 = 196;
    EXPECT_GT(Inked(img, x0 + 64 + 18 * 5, y0 + 26, 16, 16), 20) << "the typed B in its place";
    EXPECT_EQ(Inked(img, x0 + 64 + 18 * 6, y0 + 26, 16, 16), 0) << "the places behind it";
    EXPECT_GT(Inked(img, x0 + 10, y0 + 48, 18 * 13, 20 * 5), 1000) << "the key grid";
    EXPECT_GT(Inked(img, x0 + 112, y0 + 186, 80, 16), 100) << "the price";
}

} // namespace
