// "New Game" through the headless driver leads into the town: the three
// starting members walk out from the centre, the windows open, a click on a
// walker shows it in the status window. Set VELDRUNE_PICTURE_DIR to keep the
// pictures there for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image.h"
#include "tests/support/driver.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint32_t kWindowBody = 0xff8c4632u; // the windows' dark colour

// Works on copies, so that what the run writes stays in the temporary folder. The copy calls throw
// if the generated run folder lacks either source, which ends the test before the driver starts.
void PrepareGameFolder(const TempDir& dir) {
    const std::filesystem::path run = VELDRUNE_RUN_DIR;
    std::filesystem::copy_file(run / "DATA.BIN", dir.Path() / "DATA.BIN");
    std::filesystem::copy(run / "sound", dir.Path() / "sound",
                          std::filesystem::copy_options::recursive);
}

Image Picture(const TempDir& dir, const std::string& name) {
    const std::string png = dir.Read(name);
    Image img;
    EXPECT_EQ(ImageDecode(png.data(), static_cast<uint32_t>(png.size()), &img), 1) << name;
    // A failed decode is recorded but doesn't stop the test, so a blank picture of full size takes
    // its place and keeps the indexing in Px within the vector.
    if (img.pixels.size() != 640u * 480u) img.pixels.assign(640u * 480u, 0);
    // Overwriting lets a second run keep its pictures in the same folder; without it copy_file
    // would throw on the existing name.
    if (const char* keep = std::getenv("VELDRUNE_PICTURE_DIR"))
        std::filesystem::copy_file(dir.Path() / name, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return img;
}

// The alpha is forced to opaque so that pixels compare by colour alone and can equal kWindowBody.
// There is no range check: x must be below 640 and y below 480.
uint32_t Px(const Image& img, int x, int y) {
    return img.pixels[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] | 0xff000000u;
}

int Changed(const Image& a, const Image& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += Px(a, x, y) != Px(b, x, y) ? 1 : 0;
    return n;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(TownRun, NewGameWalksTheStartingMembersIntoTownAndAClickShowsOneInTheStatusWindow) {
    TempDir dir;
    PrepareGameFolder(dir);
    // "New Game" on the start menu, then a click on Lamza, who walked south
    // from the centre and stands at (0, -485): her feet at (320, 300).
    dir.Write("in.txt", "40 click 307 354\n460 click 320 296\n");
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "520", "--input", "in.txt", "--state",
                                     "420:walk.json", "--state", "520:status.json", "--shot",
                                     "150:centre.png", "--shot", "520:town.png"}),
              0);

    const std::string walk = dir.Read("walk.json");
    EXPECT_TRUE(Has(walk, "\"name\":\"TownCtrl\"")) << walk;
    EXPECT_TRUE(Has(walk, "\"town\":{\"state\":8,")) << walk;
    // The comma after the number keeps id 1 from being found in an id such as 10.
    for (int id = 0; id < 3; ++id)
        EXPECT_TRUE(Has(walk, "\"id\":" + std::to_string(id) + ",")) << id;
    EXPECT_TRUE(Has(walk, "\"mode\":4,\"m0\":0,\"team\":0")) << "standing after the walk out";
    EXPECT_TRUE(Has(walk, "\"name\":\"Lamza\",\"cls\":0,\"team\":0,\"lv\":1,\"exp\":0,"));
    EXPECT_TRUE(Has(walk, "\"kind\":24,\"open\":1")) << "the status window";
    EXPECT_TRUE(Has(walk, "\"kind\":30,\"open\":1")) << "the guide";
    EXPECT_TRUE(Has(walk, "\"kind\":37,\"open\":1,\"pri\":28,\"x0\":16,\"y0\":16,\"w\":140,"
                          "\"h\":140}"))
        << "the command window, opened last";

    const std::string status = dir.Read("status.json");
    EXPECT_TRUE(Has(status, "\"g_sel_chr\":0,")) << status;
    EXPECT_TRUE(Has(status, "\"x0\":420,\"y0\":180,\"w\":220,\"h\":240}"))
        << "the status window's full town layout";

    const Image centre = Picture(dir, "centre.png");
    const Image town = Picture(dir, "town.png");
    // At 8 world units to the pixel, 485 south is 60 pixels below the middle row 240, which puts
    // her feet at y 300. The box is 24 wide around x 320 and ends at row 299, so it holds her
    // body; the next box does the same around the centre, where the walkers were at frame 150.
    EXPECT_GT(Changed(centre, town, 308, 268, 24, 32), 150) << "Lamza stands where she walked";
    EXPECT_GT(Changed(centre, town, 308, 220, 24, 24), 100) << "nobody is left at the centre";
    // The window covers x 420 to 639 and y 180 to 419, so this point is 4 pixels in from its left
    // edge and near its bottom, while the next lies 20 in and 40 down.
    EXPECT_EQ(Px(town, 424, 410), kWindowBody) << "the status window's command rows";
    EXPECT_NE(Px(town, 440, 220), kWindowBody) << "the panel behind the numbers";
}

} // namespace
