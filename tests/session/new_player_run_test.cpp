// A new player's first session through the headless driver, with nothing
// placed by the test: every step is a click or key of the script
// tests/e2e/scripts/new_player.txt, in a game folder as the launcher makes it
// (five empty slots, an empty replay folder). The title, "New Game", the town
// with the starting party and the advertise window, the place window, the
// island's battle with the party dispatched and ordered onto mandrakes until
// kills are booked, the retreat, the town again; more battles until the
// coins pay an advertisement and a recruit, the board, the recruit who walks
// in employed; a save into slot 0, "Return Title", "Continue" and the load of
// slot 0; then the replay folder in headless Chromium. Set
// VELDRUNE_PICTURE_DIR to keep the pictures (new-player-*.png) for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "engine/task.h"
#include "game/mwin_advertise.h"
#include "game/mwin_save.h"
#include "game/save.h"
#include "tests/game/save_fixture.h"
#include "tests/replay/browser.h"
#include "tests/support/driver.h"
#include "tests/support/driver_picture.h"
#include "tests/support/game_folder.h"
#include "tests/support/state_text.h"
#include "tests/support/temp_dir.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

using driver_picture::Px;

constexpr uint32_t kWindowBody = 0xff8c4632u; // the windows' dark colour
constexpr uint32_t kWhite = 0xffffffffu;      // the title's bars

// The frames of the script at which each step has come about
// (tests/e2e/scripts/make_new_player.py prints them as it writes the script).
constexpr int kTitle = 30, kAdvertise = 415, kBattle = 590, kOrdered = 1000, kFought = 1790,
              kRetreat = 10533, kTownAgain = 10740, kRich = 57475, kAdvertised = 57495,
              kRecruitIn = 58456, kEmployed = 58474, kSaved = 58495, kTitleAgain = 58650,
              kLoadWindow = 58774, kLoaded = 58780, kTownLoaded = 59259;
constexpr int kBattles = 5;     // fought until the purse pays an advertisement and a recruit
constexpr int kFighting = 1700; // a banner up, Erica and Syun at the next mandrakes
constexpr int kMandrake = 28;   // the record of the mandrake south-west of the start point

// Enemies fight, die and drop their loot only with their own task.
bool EnemiesFight() { return BattleTaskInit(TASK_ENEMY) != nullptr; }
constexpr const char* kNoEnemyTask =
    "this build has no Enemy task: enemies neither fight nor die, so no kill is booked";
// A kill milestone writes its diary line when its banner rises.
bool BannersRise() { return BattleTaskInit(TASK_BONUS) != nullptr; }
constexpr const char* kNoBonusTask =
    "this build has no Bonus task: a kill milestone raises no banner and writes no diary line";

using save_fixture::KeptInState;
using state_text::Count;
using state_text::Has;
using state_text::Part;

// A task or a character of that name in a state file.
std::string Named(const char* name) { return std::string("\"name\":\"") + name + "\""; }

// One character record of the state file's "chr_game" list.
std::string Record(const std::string& state, int index) {
    const std::string key = "{\"index\":" + std::to_string(index) + ",";
    return Part(state.substr(state.find("\"chr_game\":[")), key, "}");
}

std::string State(int frame) {
    return std::to_string(frame) + ":" + std::to_string(frame) + ".json";
}

// The pictures kept, by the frame after which each is taken.
struct Shot {
    int frame;
    const char* png;
};
constexpr Shot kTitleShot{kTitle, "new-player-title.png"};
constexpr Shot kTownShot{kAdvertise, "new-player-town.png"};
constexpr Shot kBattleShot{kFighting, "new-player-battle.png"};
constexpr Shot kLoadShot{kLoadWindow, "new-player-load.png"};
constexpr Shot kLoadedShot{kTownLoaded, "new-player-loaded.png"};

class NewPlayer : public ::testing::Test {
  protected:
    // The one run of the whole script, shared by the tests of its steps.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        PrepareGameFolder(*dir_);
        save_fixture::MakeSlots(*dir_);
        std::filesystem::create_directory(dir_->Path() / "replay");
        const std::string script = ReadScript("new_player.txt");
        ASSERT_FALSE(script.empty());
        dir_->Write("in.txt", script);
        std::vector<std::string> args = {"--frames", std::to_string(kTownLoaded), "--input",
                                         "in.txt"};
        for (int f : {kTitle, kAdvertise, kBattle, kOrdered, kFought, kRetreat, kTownAgain, kRich,
                      kAdvertised, kRecruitIn, kEmployed, kSaved, kTitleAgain, kLoadWindow, kLoaded,
                      kTownLoaded}) {
            args.push_back("--state");
            args.push_back(State(f));
        }
        for (const Shot& shot : {kTitleShot, kTownShot, kBattleShot, kLoadShot, kLoadedShot}) {
            args.push_back("--shot");
            args.push_back(std::to_string(shot.frame) + ":" + shot.png);
        }
        exit_code_ = RunDriver(dir_->Path(), args);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(exit_code_, 0) << "the driver's run"; }

    static std::string At(int frame) { return dir_->Read(std::to_string(frame) + ".json"); }
    static Image Picture(const Shot& shot) {
        driver_picture::Keep(*dir_, shot.png);
        return driver_picture::Read(*dir_, shot.png);
    }

    static TempDir* dir_;
    static int exit_code_;
};

TempDir* NewPlayer::dir_ = nullptr;
int NewPlayer::exit_code_ = -1;

TEST_F(NewPlayer, TheTitleLeadsIntoTownWhereAnEmptyPurseBuysNoAdvertisement) {
    const std::string title = At(kTitle);
    EXPECT_TRUE(Has(title, Named("TitleCtrl"))) << title;
    EXPECT_TRUE(Has(title, "\"g_mode\":0,"));
    const Image title_img = Picture(kTitleShot);
    EXPECT_EQ(Px(title_img, 20, 6), kWhite) << "the logo band's top bar";
    EXPECT_EQ(Px(title_img, 320, 470), kWhite) << "its bottom bar";

    const std::string town = At(kAdvertise);
    EXPECT_TRUE(Has(town, Named("TownCtrl"))) << town;
    EXPECT_FALSE(Has(town, Named("TitleCtrl")));
    EXPECT_EQ(Count(town, Named("TownUnit")), 3) << "the starting party walked out";
    for (const char* name : {"Lamza", "Erica", "Syun"}) EXPECT_TRUE(Has(town, Named(name))) << name;
    EXPECT_TRUE(Has(town, "\"kind\":" + std::to_string(TASK_MWIN_ADVERTISE) + ",\"open\":1"))
        << "the advertise window";
    EXPECT_TRUE(Has(town, "\"boards\":[]")) << "\"Advertise\" cannot be paid with no gold";
    EXPECT_TRUE(Has(town, "\"g_gold\":0,"));
    const Image town_img = Picture(kTownShot);
    EXPECT_EQ(Px(town_img, 30, 180), kWindowBody) << "the advertise window";
    EXPECT_EQ(Px(town_img, 600, 216), kWindowBody) << "the status window";
}

TEST_F(NewPlayer, TheBattleIsFoughtUntilKillsAreBookedAndTheRetreatLeadsBackToTown) {
    if (!EnemiesFight()) GTEST_SKIP() << kNoEnemyTask;
    const std::string start = At(kBattle);
    EXPECT_TRUE(Has(start, Named("BattleCtrl"))) << start;
    EXPECT_TRUE(Has(start, "\"battle\":{\"g_btl_place\":0,\"g_btl_lv\":0,"));
    EXPECT_EQ(Count(start, "\"team\":2,"), 35) << "the island's first formation";
    EXPECT_EQ(Count(start, Named("Enemy")), 35) << "each enemy's task";
    EXPECT_TRUE(Has(Record(start, kMandrake), "\"cls\":" + std::to_string(CLS_MANDRAKE) + ","));

    // Lamza and Erica on their way to the mandrake, Syun still appearing.
    const std::string ordered = At(kOrdered);
    const std::string onto =
        "\"tmode\":" + std::to_string(TMODE_UNIT) + ",\"id1\":" + std::to_string(kMandrake) + ",";
    EXPECT_TRUE(Has(Record(ordered, 0), onto)) << Record(ordered, 0);
    EXPECT_TRUE(Has(Record(ordered, 1), onto)) << Record(ordered, 1);
    EXPECT_EQ(Count(ordered, Named("Unit")), 3);

    const std::string fought = At(kFought);
    EXPECT_TRUE(Has(fought, "\"kill_cnt\":2,")) << Part(fought, "\"battle\":{", "}");
    EXPECT_EQ(Count(fought, "\"team\":2,"), 33) << "two enemies killed and gone";
    EXPECT_TRUE(Has(fought, "\"g_gold\":1,")) << "a coin picked up";
    const Image battle = Picture(kBattleShot);
    EXPECT_EQ(Px(battle, 60, 150), kWindowBody) << "the system menu";

    const std::string retreat = At(kRetreat);
    EXPECT_TRUE(Has(retreat, "\"leave\":1")) << Part(retreat, "\"battle\":{", "}");
    EXPECT_TRUE(Has(retreat, "\"g_townin_mode\":2,"));

    const std::string town = At(kTownAgain);
    EXPECT_TRUE(Has(town, Named("TownCtrl"))) << town;
    EXPECT_FALSE(Has(town, Named("BattleCtrl")));
    EXPECT_EQ(Count(town, Named("TownUnit")), 3) << "the party walks into town again";
    EXPECT_TRUE(Has(town, "\"g_clear_cnt\":[[0,0,0,0,0,0,0,0],")) << "enemies were left";
    EXPECT_TRUE(Has(Part(town, "\"chr_sou\":[", "}"), "\"name\":\"Lamza\",")) << "in the roster";
    EXPECT_FALSE(Has(Part(town, "\"chr_sou\":[", "}"), "\"exp\":0,")) << "Lamza's kills paid";
}

// The recruit for hire among the town's walkers: its character's index and price.
struct Recruit {
    int id = -1;
    int cost = 0;
};
Recruit RecruitWalking(const std::string& state) {
    const std::string walkers = Part(state, "\"walkers\":[", "]");
    const size_t team = walkers.find("\"team\":" + std::to_string(TEAM_RECRUIT) + ",");
    if (team == std::string::npos) return {};
    const size_t id = walkers.rfind("\"id\":", team);
    const size_t cost = walkers.find("\"cost\":", team);
    return {std::stoi(walkers.substr(id + 5)), std::stoi(walkers.substr(cost + 7))};
}

int Gold(const std::string& state) { return std::stoi(Part(state, "\"g_gold\":", ",").substr(9)); }

TEST_F(NewPlayer, TheBattlesCoinsPayAnAdvertisementAndTheRecruitWhoWalksInIsEmployed) {
    if (!EnemiesFight()) GTEST_SKIP() << kNoEnemyTask;
    const std::string rich = At(kRich);
    EXPECT_TRUE(Has(rich, Named("TownCtrl"))) << rich;
    EXPECT_TRUE(Has(rich, "\"boards\":[]"));
    const int gold = Gold(rich);
    EXPECT_GE(gold, kAdvertisePrice + 78) << "an advertisement and the cheapest recruit";

    const std::string advertised = At(kAdvertised);
    EXPECT_EQ(Count(Part(advertised, "\"boards\":[", "]"), "\"slot\":"), 1) << "a board up";
    EXPECT_EQ(Gold(advertised), gold - kAdvertisePrice);
    EXPECT_EQ(RecruitWalking(advertised).id, -1) << "nobody for hire yet";

    const Recruit recruit = RecruitWalking(At(kRecruitIn));
    ASSERT_NE(recruit.id, -1) << "a recruit walked in";
    EXPECT_GE(recruit.cost, 78);

    const std::string employed = At(kEmployed);
    EXPECT_EQ(Gold(employed), gold - kAdvertisePrice - recruit.cost) << "the price paid";
    EXPECT_EQ(RecruitWalking(employed).id, -1) << "the recruit is one of the party now";
    EXPECT_EQ(Count(employed, Named("TownUnit")), 4);
    EXPECT_TRUE(Has(employed, "\"g_sel_chr\":" + std::to_string(recruit.id) + ","));
    EXPECT_TRUE(Has(Record(employed, recruit.id), "\"team\":" + std::to_string(TEAM_PLAYER) + ","))
        << Record(employed, recruit.id);
}

TEST_F(NewPlayer, TheSaveInSlotZeroIsLoadedThroughTheTitleAsItWasSaved) {
    const std::string saved = At(kSaved);
    ASSERT_TRUE(Has(saved, "\"g_mode\":1,")) << "saved in town";
    EXPECT_TRUE(Has(saved, "\"g_guide_mes\":" + std::to_string(kMesGameSaved) + ","));
    const std::string slot = dir_->Read(save_fixture::SlotName(0));
    ASSERT_EQ(slot.size(), save_fixture::kSlotSize);
    const SaveFile& file = *reinterpret_cast<const SaveFile*>(slot.data());
    EXPECT_EQ(file.head.used, 1);
    EXPECT_EQ(Part(saved, "\"g_gold\":", ","),
              "\"g_gold\":" + std::to_string(file.head.gold) + ",");
    EXPECT_STREQ(file.chr[0].name, "Lamza");
    EXPECT_STREQ(file.chr[2].name, "Syun");
    const std::string recruit_name =
        Part(Record(At(kEmployed), RecruitWalking(At(kRecruitIn)).id), "\"name\":\"", "\",");
    EXPECT_EQ("\"name\":\"" + std::string(file.chr[3].name) + "\",", recruit_name)
        << "the recruit employed";
    EXPECT_EQ(file.chr[4].f, 0) << "four members";
    for (int s = 1; s < kSaveSlotCount; ++s)
        EXPECT_EQ(dir_->Read(save_fixture::SlotName(s)), std::string(save_fixture::kSlotSize, '\0'))
            << "slot " << s << " untouched";

    const std::string title = At(kTitleAgain);
    EXPECT_TRUE(Has(title, Named("TitleCtrl"))) << title;
    EXPECT_FALSE(Has(title, Named("TownCtrl")));
    EXPECT_TRUE(Has(At(kLoadWindow), "\"kind\":" + std::to_string(TASK_MWIN_LOAD) + ",\"open\":1"))
        << "the load window";
    // The title fades in under the window: the outline round the chosen
    // first row is lighter than the body, the same at both ends.
    const Image load = Picture(kLoadShot);
    EXPECT_EQ(Px(load, 304, 320), Px(load, 483, 320));
    EXPECT_GT(Px(load, 304, 320) & 0xff, Px(load, 305, 322) & 0xff) << "the outline of row 0";

    // The roster, calendar, gold and clear counts of the save's moment.
    const std::string loaded = At(kLoaded);
    EXPECT_EQ(KeptInState(loaded), KeptInState(saved));
    EXPECT_TRUE(Has(loaded, "\"calendar\":{\"g_year\":" + std::to_string(file.head.year) +
                                ",\"g_month\":" + std::to_string(file.head.month) +
                                ",\"g_day\":" + std::to_string(file.head.day) +
                                ",\"g_time\":" + std::to_string(file.head.time) +
                                ",\"g_minute\":" + std::to_string(file.head.minute) +
                                ",\"g_second\":" + std::to_string(file.head.second) + "}"))
        << Part(loaded, "\"calendar\":{", "}");

    const std::string town = At(kTownLoaded);
    EXPECT_TRUE(Has(town, Named("TownCtrl"))) << town;
    EXPECT_TRUE(Has(town, "\"g_townin_mode\":0,")) << "continued";
    EXPECT_EQ(Count(town, Named("TownUnit")), 4);
    const Image town_img = Picture(kLoadedShot);
    EXPECT_EQ(Px(town_img, 145, 150), kWindowBody) << "the command window";
}

TEST_F(NewPlayer, TheReplayFolderHoldsTheBattlesDiaryAndClassPagesAndEveryReferenceResolves) {
    const std::filesystem::path replay = dir_->Path() / "replay";
    // The battles' diary pages, named by the calendar: the first is the first battle's.
    int diaries = 0;
    std::string diary;
    for (const auto& e : std::filesystem::directory_iterator(replay)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("btllog", 0) != 0) continue;
        ++diaries;
        if (diary.empty() || name < diary) diary = name;
    }
    ASSERT_EQ(diaries, kBattles) << "each battle's diary page";
    for (const char* page : {"index.html", "menu.html", "cls00.html", "cls01.html", "cls10.html",
                             "cls11.html", "cls64.html", "cls_menu0.html", "cls_menu3.html"})
        EXPECT_TRUE(std::filesystem::exists(replay / page)) << page;

    const std::string exe = browser::Find();
    if (exe.empty()) GTEST_SKIP() << "no chromium here; tools/deps.sh installs Debian's chromium";
    TempDir profile;
    browser::Chromium chrome(exe, profile.Path());
    ASSERT_TRUE(chrome.Running());
    ASSERT_TRUE(chrome.OpenPage()) << "the browser does not answer on its pipe";
    const browser::SiteCheck site = browser::CheckSite(chrome, replay);
    for (const std::string& fault : site.faults) ADD_FAILURE() << fault;
    EXPECT_GT(site.pages, 10);

    // The diary, read as the browser reads its Shift_JIS: the three sent out
    // and the first kill's milestone.
    ASSERT_TRUE(chrome.Load("file://" + (replay / diary).string()));
    const std::string text = chrome.Eval("document.body.innerText");
    for (const char* words :
         {"Lamza ( Lv 1 Fighter)を 派遣しました", "Erica ( Lv 1 Cleric)を 派遣しました",
          "Syun ( Lv 1 Wizard)を 派遣しました"})
        EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
    EXPECT_GT(site.links, 10);
    EXPECT_GT(site.images, 10);
    if (!EnemiesFight()) GTEST_SKIP() << kNoEnemyTask;
    if (!BannersRise()) GTEST_SKIP() << kNoBonusTask;
    EXPECT_NE(text.find("モンスター＊ 1 撃破！"), std::string::npos) << text;
}

} // namespace
