// Saves and loads through the real windows and the headless driver, in a game
// folder prepared as a player's launcher prepares it, with the five slots and
// a replay folder. Set VELDRUNE_PICTURE_DIR to keep the pictures for review.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/save_fixture.h"
#include "tests/support/driver.h"
#include "tests/support/driver_picture.h"
#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace save_fixture;
using driver_picture::Px;

constexpr uint32_t kLight = 0xfffae6b4; // the windows' light colour, the chosen slot's outline

void PrepareSaveFolder(const TempDir& dir) {
    PrepareGameFolder(dir);
    MakeSlots(dir);
    std::filesystem::create_directory(dir.Path() / "replay");
}

// Once the title has faded in: "Continue", then a row of the load window at
// (300, 300) (row i at (304, 320 + 20 i)), the pointer away, then "Load" at
// (324, 430).
std::string LoadScript(int slot) {
    return "80 click 307 334\n"
           "83 click 354 " +
           std::to_string(330 + 20 * slot) +
           "\n"
           "84 point 200 250\n"
           "87 click 358 440\n";
}

TEST(SaveRun, ContinueLoadsASlotAndTheTitleHandsTheGameOn) {
    TempDir dir;
    PrepareSaveFolder(dir);
    dir.Write(SlotName(2), Bytes(GoodImage()));
    dir.Write("in.txt", LoadScript(2));
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "140", "--input", "in.txt", "--shot",
                                     "86:load.png", "--state", "86:before.json", "--state",
                                     "88:loaded.json", "--state", "140:after.json"}),
              0);
    const std::string before = dir.Read("before.json");
    EXPECT_NE(before.find("\"kind\":46,\"open\":1,\"pri\":28,\"x0\":300,\"y0\":300"),
              std::string::npos)
        << before;
    EXPECT_NE(before.find("\"g_year\":1,"), std::string::npos) << "the title's calendar";

    const std::string loaded = dir.Read("loaded.json");
    EXPECT_NE(loaded.find("\"calendar\":{\"g_year\":1234,\"g_month\":3,\"g_day\":7,\"g_time\":23,"
                          "\"g_minute\":59,\"g_second\":11}"),
              std::string::npos)
        << loaded;
    EXPECT_NE(loaded.find("\"g_gold\":98765"), std::string::npos);
    EXPECT_NE(loaded.find("\"g_clear_cnt\":[[0,1,2,3,4,0,1,2],[3,4,0,1,2,3,4,0],"
                          "[1,2,3,4,0,1,2,3],[4,0,1,2,3,4,0,1]]"),
              std::string::npos);
    for (const char* name : {"Lamza", "Erica", "Syunsuke9", "Ab", "Last"})
        EXPECT_NE(loaded.find(std::string("\"name\":\"") + name + "\""), std::string::npos) << name;
    EXPECT_EQ(loaded.find("\"kind\":46,"), std::string::npos) << "the load window closed";

    const std::string after = dir.Read("after.json");
    EXPECT_EQ(after.find("\"name\":\"TitleCtrl\""), std::string::npos) << "the title handed over";
    EXPECT_NE(after.find("\"g_townin_mode\":0"), std::string::npos);
    EXPECT_TRUE(SameBytes(dir.Read(SlotName(2)), Bytes(GoodImage()))) << "a load writes nothing";

    const Image img = driver_picture::Read(dir, "load.png");
    driver_picture::Keep(dir, "load.png");
    EXPECT_EQ(Px(img, 304, 360), kLight) << "the outline round the chosen row";
    EXPECT_EQ(Px(img, 483, 360), kLight);
}

} // namespace
