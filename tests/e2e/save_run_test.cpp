// Saves and loads through the real windows and the headless driver, in a game
// folder prepared as a player's launcher prepares it, with the five slots and
// a replay folder. Set VELDRUNE_PICTURE_DIR to keep the pictures for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene.h"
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

// The town's command window at (16, 16): item i at (20, 30 + 20 i), 122 wide.
// Its "Save" opens the save window at the item's corner, (20, 110): row i at
// (24, 130 + 20 i), "Save" at (44, 240), "Cancel" at (114, 240). "Return
// Title" opens the return window at (20, 130), "Title" at (24, 170).
constexpr int kSaveFrame = 268;                      // slot 3
constexpr int kFailedSaveFrame = 276;                // slot 4, whose file is missing
constexpr int kReloadFrame = 407;                    // slot 3, from the title again
const char* const kRoundTrip = "260 click 81 120\n"  // the town's "Save"
                               "264 click 74 200\n"  // row 3
                               "268 click 78 250\n"  // "Save"
                               "272 click 74 220\n"  // row 4
                               "276 click 78 250\n"  // "Save"
                               "280 click 148 250\n" // "Cancel"
                               "284 click 81 140\n"  // "Return Title"
                               "288 click 64 180\n"  // "Title"
                               "400 click 307 334\n" // "Continue"
                               "403 click 354 390\n" // row 3
                               "406 point 200 250\n"
                               "407 click 358 440\n"; // "Load"

TEST(SaveRun, ARoundTripThroughTheTownKeepsRosterGoldCalendarAndClearCounts) {
    if (SceneInit(TASK_TOWN_CTRL) == nullptr) GTEST_SKIP() << "this build has no town";
    TempDir dir;
    PrepareSaveFolder(dir);
    dir.Write(SlotName(1), Bytes(GoodImage()));
    std::filesystem::remove(dir.Path() / SlotName(4));
    dir.Write("in.txt", LoadScript(1) + kRoundTrip);
    const std::string saved = std::to_string(kSaveFrame) + ":saved.json";
    const std::string failed = std::to_string(kFailedSaveFrame) + ":failed.json";
    const std::string reloaded = std::to_string(kReloadFrame) + ":reloaded.json";
    ASSERT_EQ(
        RunDriver(dir.Path(), {"--frames", "420", "--input", "in.txt", "--state", saved, "--state",
                               failed, "--state", reloaded, "--shot", "270:town_save.png"}),
        0);
    const std::string at_save = dir.Read("saved.json");
    ASSERT_NE(at_save.find("\"g_mode\":1,"), std::string::npos) << "saved in town";
    EXPECT_NE(at_save.find("\"g_guide_mes\":46,"), std::string::npos) << "Game saved";
    EXPECT_NE(at_save.find("\"g_gold\":98765,"), std::string::npos);
    EXPECT_NE(at_save.find("\"name\":\"Syunsuke9\""), std::string::npos);
    const std::string slot = dir.Read(SlotName(3));
    ASSERT_EQ(slot.size(), kSlotSize);
    const SaveHeader& head = *reinterpret_cast<const SaveHeader*>(slot.data());
    EXPECT_NE(at_save.find("\"calendar\":{\"g_year\":" + std::to_string(head.year) +
                           ",\"g_month\":" + std::to_string(head.month) + ",\"g_day\":" +
                           std::to_string(head.day) + ",\"g_time\":" + std::to_string(head.time) +
                           ",\"g_minute\":" + std::to_string(head.minute) +
                           ",\"g_second\":" + std::to_string(head.second) + "}"),
              std::string::npos)
        << "the slot holds the moment of the save";
    EXPECT_EQ(head.gold, 98'765);

    EXPECT_EQ(dir.Read("failed.json").find("\"g_guide_mes\":46,"), std::string::npos);
    EXPECT_FALSE(dir.Exists(SlotName(4))) << "a slot file that does not exist is never created";
    EXPECT_EQ(Listing(dir.Path() / "save"), "save00.dat save01.dat save02.dat save03.dat ");
    EXPECT_TRUE(dir.Exists("replay/index.html")) << "the replay pages' base files";

    // Back from the title, the slot gives the game of the save's moment again.
    const std::string at_reload = dir.Read("reloaded.json");
    ASSERT_NE(at_reload.find("\"g_mode\":0,"), std::string::npos) << "loaded on the title";
    EXPECT_EQ(KeptInState(at_reload), KeptInState(at_save));

    // And so does it in a run of its own.
    dir.Write("in.txt", LoadScript(3));
    ASSERT_EQ(
        RunDriver(dir.Path(), {"--frames", "90", "--input", "in.txt", "--state", "88:fresh.json"}),
        0);
    EXPECT_EQ(KeptInState(dir.Read("fresh.json")), KeptInState(at_save));
    driver_picture::Keep(dir, "town_save.png");
}

} // namespace
