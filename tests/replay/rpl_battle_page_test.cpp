/*
 * Records battles through the BtlLog calls and checks the page, class pages and menu entry written
 * from them. A play function fills the global roster, units and clock, logs the start and then the
 * events. RplWriteBattle turns that log into files, and the battle page is compared with a stored
 * one. Further tests cover a name full of markup, two battles in the same minute and no battle at
 * all.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "replay/btl_log.h"
#include "replay/rpl_write.h"
#include "tests/replay/replay_fixture.h"
#include "world/chr.h"

namespace {

using replay_test::ReplayFolder;

// A roster member as the battle start found it: level, class and stats.
void Member(int sou, const char* name, int32_t cls, int32_t lv, int32_t stat) {
    Chr& m = chr_sou[sou];
    m.f = 1;
    m.team = TEAM_PLAYER;
    ChrSetName(&m, name);
    m.cls = cls;
    m.lv = lv;
    // Stats are counted in 4096ths. 40 * 4096 + 4095 is one step short of 41, so a page that
    // rounds and one that truncates would show different numbers.
    m.max_hp = 40 * 4096 + 4095;
    m.max_mp = 12 * 4096;
    m.str = m.iq = m.vit = m.dex = stat * 4096;
}

void LogMember(int sou) {
    const Chr& m = chr_sou[sou];
    // Name, class and level are not passed, only the roster index, so chr_sou must be filled
    // before this call.
    BtlLogParty(sou, m.max_hp, m.max_mp, m.str, m.iq, m.vit, m.dex);
}

// The log a battle start writes for the roster and chr_game as they are.
void LogStart(int32_t place, int32_t lv) {
    BtlLogStart(place, lv);
    for (int i = 0; i < kChrSouCount; ++i) {
        if (chr_sou[i].f != 0 && chr_sou[i].team == TEAM_PLAYER) LogMember(i);
    }
    for (int i = 0; i < kChrGameCount; ++i) {
        const Chr& e = chr_game[i];
        if (e.f != 0 && e.team == TEAM_ENEMY)
            BtlLogEnemy(e.cls, e.lv, e.max_hp, e.max_mp, e.str, e.iq, e.vit, e.dex);
    }
}

void Enemy(int id, int32_t cls, int32_t lv) {
    Chr& e = chr_game[id];
    e.f = 1;
    e.team = TEAM_ENEMY;
    e.cls = cls;
    e.lv = lv;
    e.max_hp = (10 + lv) * 4096;
    e.max_mp = 3 * 4096 + 100;
    e.str = 5 * 4096;
    e.iq = 2 * 4096 - 1;
    e.vit = 7 * 4096;
    e.dex = 4096;
}

void EmptyBattle(ReplayFolder*) { LogStart(0, 0); }

void DispatchesAndBanners(ReplayFolder*) {
    Member(0, "Aldo", 0, 5, 9);
    Member(3, "Mira", 17, 2, 6);
    for (int i = 0; i < 3; ++i) Enemy(100 + i, 64, 3);
    g_time = 9;
    g_minute = 5;
    // Logged at 09:05, which gives the page name its last four digits, 0905. The clock and the
    // roster change after this, and neither may alter the name or the starting bars.
    LogStart(2, 4);
    // The bars show the start; Mira's later growth is not on the page.
    chr_sou[3].max_hp = 99 * 4096;
    chr_sou[3].dex = 99 * 4096;
    // Aldo goes out as unit 0 and gains a level before the retreat.
    chr_game[0] = chr_sou[0];
    chr_game[0].lv = 6;
    chr_sou[0].lv = 6;
    g_minute = 7;
    BtlLogDispatch(0);
    g_minute = 30;
    BtlLogKills(1);
    g_time = 10;
    g_minute = 0;
    BtlLogClassWiped(64);
    BtlLogAllWiped();
    BtlLogStageClear();
    BtlLogDown(17);
}

void ManyEnemyClasses(ReplayFolder*) {
    g_year = 12;
    g_month = 3;
    g_day = 7;
    g_time = 23;
    g_minute = 59;
    Member(1, "Zed", 7, 30, 40);
    // Six enemies but four classes: 64 comes at levels 2 and 4, 70 at levels 3 and 6, and the
    // expected set still holds each class once.
    const int32_t classes[] = {64, 70, 64, 100, 70, 103};
    for (int i = 0; i < 6; ++i) Enemy(20 + i, classes[i], 2 + i);
    LogStart(3, 7);
    BtlLogKills(10);
}

struct BattleCase {
    const char* name;
    std::function<void(ReplayFolder*)> play;
    const char* page;              // the battle page's file name
    std::set<int32_t> class_pages; // the classes whose pages the battle writes
};

void PrintTo(const BattleCase& c, std::ostream* os) { *os << c.name; }

class BattlePage : public ReplayFolder, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattlePage, IsWrittenAsExpectedWithTheClassesOfItsEnemies) {
    const BattleCase& c = GetParam();
    c.play(this);
    RplWriteBattle();
    replay_test::ExpectPage(Page(c.page), std::string(c.name) + ".html");
    // Runs over all 128 numbers, not just the expected ones, so a page too many fails as well. The
    // members' own classes, such as 0 and 17, are absent from class_pages: only enemies bring
    // pages.
    for (int32_t cls = 0; cls < 128; ++cls) {
        char page[16], portrait[16];
        std::snprintf(page, sizeof(page), "cls%02x.html", cls);
        std::snprintf(portrait, sizeof(portrait), "c%02x.png", cls);
        const bool met = c.class_pages.count(cls) != 0;
        EXPECT_EQ(Has(page), met) << page;
        EXPECT_EQ(Has(portrait), met) << portrait;
    }
    for (int m = 0; m < 4; ++m) EXPECT_TRUE(Has("cls_menu" + std::to_string(m) + ".html"));
    EXPECT_NE(Page("menu.html").find(std::string("HREF=\"") + c.page + "\""), std::string::npos)
        << "the menu lists the page just written";
}

// The digits of a page name are year (4), month, day, hour (2) and minute (2): 0012 3 7 23 59 for
// the last case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattlePage,
    ::testing::Values(
        BattleCase{"EmptyBattle", EmptyBattle, "btllog0001110800.html", {}},
        BattleCase{"DispatchesAndBanners", DispatchesAndBanners, "btllog0001110905.html", {64}},
        BattleCase{
            "ManyEnemyClasses", ManyEnemyClasses, "btllog0012372359.html", {64, 70, 100, 103}}),
    replay_test::CaseName<BattleCase>);

TEST_F(ReplayFolder, AHostileNameIsEscapedAndKeptToItsField) {
    Chr& m = chr_sou[0];
    m.f = 1;
    m.cls = 0;
    // Markup characters turn into entities, while 0x01 and 0xe9 become one question mark each, and
    // the x after 0xe9 must survive.
    const char hostile[kChrNameSize] = {'<', 'b', '>', '&', '"', '\x01', '\xe9', 'x', 'y', 'z'};
    std::memcpy(m.name, hostile, kChrNameSize); // all ten bytes used: no terminator
    m.lv = 1;
    BtlLogStart(0, 0);
    LogMember(0);
    chr_game[4] = m;
    BtlLogDispatch(4);
    RplWriteBtlLog();
    const std::string page = Page("btllog0001110800.html");
    const std::string safe = "&lt;b&gt;&amp;&quot;??xyz";
    EXPECT_NE(page.find("<font size=\"+1\">" + safe + " ( Lv 1 "), std::string::npos) << page;
    EXPECT_NE(page.find("\t<font size=\"+1\">　" + safe + "\n"), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST_F(ReplayFolder, ABattleAtTheSameMinuteReplacesTheEarlierPage) {
    Member(0, "Aldo", 0, 5, 9);
    LogStart(1, 0);
    RplWriteBattle();
    // The clock does not move between the two battles, so both get the same file name. The level
    // passed in is shown one higher, 0 as Lv1 and 5 as Lv6, which tells the pages apart.
    BtlLogReset();
    LogStart(1, 5);
    RplWriteBattle();
    const std::string page = Page("btllog0001110800.html");
    EXPECT_NE(page.find("Lv6　◆"), std::string::npos);
    EXPECT_EQ(page.find("Lv1　◆"), std::string::npos);
    EXPECT_EQ(Page("menu.html").find("btllog0001110800.html\" target"),
              Page("menu.html").rfind("btllog0001110800.html\" target"))
        << "listed once";
}

TEST_F(ReplayFolder, WithoutABattleNoBattlePageIsWritten) {
    RplWriteBattle();
    EXPECT_TRUE(Has("menu.html"));
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path() / "replay"))
        EXPECT_NE(e.path().filename().string().rfind("btllog", 0), 0u) << e.path();
}

} // namespace
