// A battle played end to end through the headless driver from a script
// (tests/e2e/scripts/battle_island.txt): a new game, the island at level 1
// chosen in town, the starting members dispatched and ordered, the map
// dragged, the view switched and the retreat back to town with the replay
// pages written and no clear booked. Set VELDRUNE_PICTURE_DIR to keep the
// pictures of both views with the menus open (battle-top.png,
// battle-close.png) for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/image.h"
#include "tests/support/driver.h"
#include "tests/support/driver_picture.h"
#include "tests/support/game_folder.h"
#include "tests/support/state_text.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint32_t kWindowBody = 0xff8c4632u; // the windows' dark colour
constexpr uint32_t kMapBack = 0xfffae6b4u;    // the map's background

using state_text::Count;
using state_text::Has;

// Keeping comes before reading and before the pixel checks of the test, so a failed colour check
// still leaves the picture for viewing.
Image Picture(const TempDir& dir, const std::string& name) {
    driver_picture::Keep(dir, name);
    return driver_picture::Read(dir, name);
}

// Counts exact colour mismatches in a rectangle whose right and bottom edges are excluded: 380,
// 200, 200, 200 covers columns 380 to 579 and rows 200 to 399, 40000 pixels. The rectangle is not
// clipped here, so it has to lie within both images.
int Differing(const Image& a, const Image& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += driver_picture::Px(a, x, y) != driver_picture::Px(b, x, y) ? 1 : 0;
    return n;
}

// Counts the files directly in replay whose names begin with "btllog"; rfind with position 0 can
// match only at the start. The iterator throws if the folder does not exist.
int BattlePages(const TempDir& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path() / "replay"))
        n += e.path().filename().string().rfind("btllog", 0) == 0 ? 1 : 0;
    return n;
}

TEST(BattleRun, AScriptPlaysABattleFromTheTownToTheRetreatAndBack) {
    TempDir dir;
    PrepareGameFolder(dir);
    // Has to exist before BattlePages walks it, even when the run writes no page.
    std::filesystem::create_directory(dir.Path() / "replay");
    const std::string script = ReadScript("battle_island.txt");
    // Stops here because a run without input would fail the later checks for a misleading reason.
    ASSERT_FALSE(script.empty());
    dir.Write("in.txt", script);
    // Each --state and --shot pairs a frame with an output file. The frames follow the script's
    // timing, so moving an event in the script can mean moving them too. Every check below reads
    // these files, hence the ASSERT on the exit code.
    ASSERT_EQ(RunDriver(dir.Path(), {"--frames", "1150",
                                     "--input",  "in.txt",
                                     "--state",  "590:start.json",
                                     "--state",  "700:sent.json",
                                     "--state",  "790:order.json",
                                     "--state",  "846:map.json",
                                     "--state",  "950:close.json",
                                     "--state",  "1001:retreat.json",
                                     "--state",  "1150:town.json",
                                     "--shot",   "890:battle-top.png",
                                     "--shot",   "950:battle-close.png"}),
              0);

    const std::string start = dir.Read("start.json");
    EXPECT_TRUE(Has(start, "\"name\":\"BattleCtrl\"")) << start;
    // The level is stored from 0, so level 1 reads as g_btl_lv 0.
    EXPECT_TRUE(Has(start, "\"battle\":{\"g_btl_place\":0,\"g_btl_lv\":0,\"g_retreat\":0,"));
    EXPECT_TRUE(Has(start, "\"state\":1,\"leave\":0"));
    // The comma closing the pattern keeps a longer number such as 20 from counting.
    EXPECT_EQ(Count(start, "\"team\":2,"), 35) << "the island's first formation";
    EXPECT_EQ(Count(start, "\"name\":\"Enemy\""), 35) << "an Enemy task for each";
    EXPECT_TRUE(Has(start, "\"kind\":22,\"open\":1,\"pri\":27,\"x0\":16,\"y0\":16,\"w\":110,"
                           "\"h\":140}"))
        << "the system menu";

    const std::string sent = dir.Read("sent.json");
    EXPECT_EQ(Count(sent, "\"name\":\"Unit\""), 3);
    for (const char* name : {"Lamza", "Erica", "Syun"})
        EXPECT_EQ(Count(sent, std::string("\"name\":\"") + name + "\""), 2)
            << name << " in the roster and on the field";
    EXPECT_TRUE(Has(sent, "\"kind\":23,\"open\":1")) << "the dispatch list";
    EXPECT_TRUE(Has(sent, "\"kind\":24,\"open\":1")) << "the status window beside it";
    EXPECT_TRUE(Has(sent, "\"g_sel_chr\":2,")) << "the last one sent out";

    // The click at (440, 170) is world (g_field_x + 440 * 8 - 2560, g_field_z + 70 * 8).
    const std::string order = dir.Read("order.json");
    // With g_field_x -1638 and g_field_z -30720 the click gives -1638 + 3520 - 2560 = -678 and
    // -30720 + 560 = -30160.
    EXPECT_TRUE(Has(order, "\"tmode\":0,\"id1\":8192,\"x1\":-678,\"z1\":-30160,")) << order;

    const std::string map = dir.Read("map.json");
    EXPECT_TRUE(Has(map, "\"g_field_x\":-1536,\"g_field_y\":0,\"g_field_z\":-30336,"))
        << "the camera follows the drag";
    EXPECT_TRUE(Has(map, "\"kind\":94,\"open\":1,\"pri\":28,\"x0\":20,\"y0\":90,"));

    // Taken at frame 950 like battle-close.png, so it also vouches for the view in that picture.
    EXPECT_TRUE(Has(dir.Read("close.json"), "\"g_field_mode\":1,"));

    const std::string retreat = dir.Read("retreat.json");
    EXPECT_TRUE(Has(retreat, "\"leave\":1")) << retreat;
    EXPECT_TRUE(Has(retreat, "\"g_townin_mode\":2,"));
    EXPECT_TRUE(Has(retreat, "\"list\":[]}")) << "every window closed";
    // Counted after the whole run, not at frame 1001; a second page would fail as well as a
    // missing one.
    EXPECT_EQ(BattlePages(dir), 1) << "the battle's diary page";

    const std::string town = dir.Read("town.json");
    EXPECT_TRUE(Has(town, "\"name\":\"TownCtrl\"")) << town;
    EXPECT_FALSE(Has(town, "\"name\":\"BattleCtrl\""));
    // The pattern covers just the first row of the table.
    EXPECT_TRUE(Has(town, "\"g_clear_cnt\":[[0,0,0,0,0,0,0,0],")) << "enemies were left";
    EXPECT_TRUE(Has(town, "\"g_mode\":1,"));
    EXPECT_EQ(Count(town, "\"name\":\"TownUnit\""), 3) << "the members walk into town again";

    const Image top = Picture(dir, "battle-top.png");
    const Image close = Picture(dir, "battle-close.png");
    // The menu spans x 16 to 125 and y 16 to 155, so this pixel lies inside it and must not depend
    // on the view behind.
    EXPECT_EQ(driver_picture::Px(top, 60, 30), driver_picture::Px(close, 60, 30))
        << "the system menu in both";
    EXPECT_EQ(driver_picture::Px(top, 30, 350), kWindowBody) << "the dispatch list";
    EXPECT_EQ(driver_picture::Px(top, 580, 200), kMapBack) << "the map moved aside";
    // More than half of the 40000 pixels must differ; the area ends one column left of the map
    // pixel checked above.
    EXPECT_GT(Differing(top, close, 380, 200, 200, 200), 20000) << "the field seen another way";
}

} // namespace
