// The replay site as a player sees it: every page loaded in a real browser,
// with nothing it names missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "replay/btl_log.h"
#include "replay/rpl_write.h"
#include "tests/replay/browser.h"
#include "tests/replay/replay_fixture.h"
#include "world/chr.h"

namespace {

using replay_test::ReplayFolder;

// A battle at the desert, level 3, with two members, a dispatch, banners and two enemy classes.
void PlayABattle() {
    const char* names[] = {"Ann", "Bors"};
    const int32_t classes[] = {16, 3};
    for (int i = 0; i < 2; ++i) {
        Chr& m = chr_sou[i];
        m.f = 1;
        m.cls = classes[i];
        m.lv = 4 + 3 * i;
        ChrSetName(&m, names[i]);
    }
    g_time = 9;
    g_minute = 5;
    BtlLogStart(2, 2);
    BtlLogParty(0, 4096 * 20, 4096 * 8, 4096 * 5, 4096 * 9, 4096 * 5, 4096 * 12);
    BtlLogParty(1, 4096 * 40, 4096 * 3, 4096 * 15, 4096 * 4, 4096 * 14, 4096 * 6);
    BtlLogEnemy(64, 3, 4096 * 12, 0, 4096 * 4, 4096, 4096 * 3, 4096 * 2);
    BtlLogEnemy(90, 5, 4096 * 30, 4096 * 10, 4096 * 8, 4096 * 6, 4096 * 7, 4096 * 5);
    chr_game[0] = chr_sou[0];
    g_minute = 8;
    BtlLogDispatch(0);
    g_minute = 20;
    BtlLogKills(1);
    BtlLogClassWiped(64);
    g_time = 10;
    BtlLogAllWiped();
    BtlLogStageClear();
}

// The site of RplWriteAll and a battle, and the browser to load it in.
class ReplayInBrowser : public ReplayFolder {
  protected:
    void SetUp() override {
        exe_ = browser::Find();
        if (exe_.empty())
            GTEST_SKIP() << "no chromium here; tools/deps.sh installs Debian's chromium";
        PlayABattle();
        RplWriteAll();
        RplWriteBattle();
    }

    std::string Url(const std::string& name) const {
        return "file://" + (dir_.Path() / "replay" / name).string();
    }
    // Screenshots are kept in the build folder to be looked at.
    static std::filesystem::path Kept(const std::string& name) {
        return std::filesystem::path(VELDRUNE_RUN_DIR).parent_path() / name;
    }

    std::string exe_;
};

TEST_F(ReplayInBrowser, EveryPageLoadsWithEveryFrameLinkAndImageItNames) {
    TempDir profile;
    browser::Chromium chrome(exe_, profile.Path());
    ASSERT_TRUE(chrome.Running());
    ASSERT_TRUE(chrome.OpenPage()) << "the browser does not answer on its pipe";
    const browser::SiteCheck site = browser::CheckSite(chrome, dir_.Path() / "replay");
    for (const std::string& fault : site.faults) ADD_FAILURE() << fault;
    EXPECT_GT(site.links, 90);
    EXPECT_GT(site.images, 1000);

    // The frame set: the menu, the title and the top page, none an error page.
    ASSERT_TRUE(chrome.Load(Url("index.html")));
    const std::string tree = chrome.Call("Page.getFrameTree", "{}");
    for (const char* frame : {"menu.html", "title.html", "top.html"})
        EXPECT_NE(tree.find(Url(frame) + "\""), std::string::npos) << frame << " in " << tree;
    EXPECT_EQ(tree.find("unreachableUrl"), std::string::npos) << tree;

    // The browser reads the pages as Shift_JIS: the diary's Japanese comes out as written.
    ASSERT_TRUE(chrome.Load(Url("btllog0001110905.html")));
    const std::string text = chrome.Eval("document.body.innerText");
    for (const char* words :
         {"1年1月1日", "Desert（砂漠）", "戦闘の記録", "Ann ( Lv 4 Archer)を 派遣しました",
          "モンスター＊ 1 撃破！", "クリアー！", "出現エネミー"})
        EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;

    // The checks can fail: a portrait taken away is reported.
    std::filesystem::remove(dir_.Path() / "replay" / "c40.png");
    ASSERT_TRUE(chrome.Load(Url("cls_menu3.html")));
    const std::vector<std::string> failed = chrome.FailedRequests();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("c40.png"), std::string::npos) << failed[0];
}

TEST_F(ReplayInBrowser, PicturesOfTheSiteAreKept) {
    const std::pair<const char*, const char*> shots[] = {
        {"index.html", "replay_index.png"},
        {"btllog0001110905.html", "replay_battle.png"},
        {"cls_menu3.html", "replay_class_menu.png"},
        {"cls03.html", "replay_class.png"}};
    for (const auto& [page, png] : shots) {
        TempDir profile;
        std::filesystem::remove(Kept(png));
        EXPECT_TRUE(browser::Screenshot(exe_, profile.Path(), Url(page), Kept(png), 1024, 768))
            << page;
    }
}

} // namespace
