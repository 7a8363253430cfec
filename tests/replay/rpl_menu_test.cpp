#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "replay/rpl_write.h"
#include "tests/replay/replay_fixture.h"

namespace {

using replay_test::ReplayFolder;

// The battle lines of the menu, in order: what lies between the opening and
// the closing rule.
std::vector<std::string> BattleLines(const std::string& menu) {
    const std::string open = "モンスタークラスの紹介</A><BR>\n\t<HR>\n";
    size_t at = menu.find(open);
    EXPECT_NE(at, std::string::npos) << menu;
    if (at == std::string::npos) return {};
    at += open.size();
    std::vector<std::string> lines;
    while (menu.compare(at, 6, "\t<HR>\n") != 0) {
        const size_t end = menu.find('\n', at);
        if (end == std::string::npos) break;
        lines.push_back(menu.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string Line(const std::string& href, const std::string& y, const std::string& m,
                 const std::string& d) {
    return "\t<A HREF=\"" + href + "\" target=\"content\">" + y + "年" + m + "月" + d +
           "日 の戦闘記録</A><BR>";
}

// The names of replay\btllog*.html in the order the folder lists them.
std::vector<std::string> ListingOrder() {
    std::vector<std::string> names;
    FileSearch* s = FileFindFirst("replay\\btllog*.html");
    while (const char* n = s != nullptr ? FileFindNext(s) : nullptr) names.push_back(n);
    FileFindClose(s);
    return names;
}

TEST_F(ReplayFolder, MenuFramePageIsWrittenAsExpected) {
    Put("btllog0002310700.html");
    Put("btllog0001110800.html");
    RplWriteMenu();
    replay_test::ExpectPage(Page("menu.html"), "menu.html");
}

TEST_F(ReplayFolder, MenuListsBattlesByDateAndHourWithOddNamesSafely) {
    Put("btllog0002310700.html"); // year 2, month 3, day 1, 07:00
    Put("btllog0001110800.html");
    Put("btllog0001121500.html");
    Put("BTLLOG0001120900.HTML"); // the pattern matches without regard to case
    Put("btllog.html");           // no key characters: key 0, no date characters
    Put("btllog  -3xyz.html");    // blanks and a sign before the digits: key -3
    Put("btllog5<&\">\xe9.html"); // markup and a byte that is no text: key 5
    Put("btllog0001110800.htm");  // not the pattern
    Put("cls00.html");
    std::filesystem::create_directory(dir_.Path() / "replay" / "btllog0000000000.html");
    RplWriteMenu();
    const std::vector<std::string> want = {
        Line("btllog  -3xyz.html", "  -3", "x", "y"),
        Line("btllog.html", ".htm", "l", ""),
        Line("btllog5&lt;&amp;&quot;&gt;?.html", "5&lt;&amp;&quot;", "&gt;", "?"),
        Line("btllog0001110800.html", "0001", "1", "1"),
        Line("BTLLOG0001120900.HTML", "0001", "1", "2"),
        Line("btllog0001121500.html", "0001", "1", "2"),
        Line("btllog0002310700.html", "0002", "3", "1"),
    };
    EXPECT_EQ(BattleLines(Page("menu.html")), want);
}

TEST_F(ReplayFolder, MenuListsBattlesOfTheSameKeyInTheReverseOfTheListing) {
    // Same day, hours 10 and 13 share their first digit: equal keys.
    Put("btllog0001111000.html");
    Put("btllog0001111359.html");
    Put("btllog0001111230.html");
    Put("btllog0001110900.html");
    RplWriteMenu();
    const std::vector<std::string> listed = ListingOrder();
    std::vector<std::string> want = {Line("btllog0001110900.html", "0001", "1", "1")};
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        if (*it != "btllog0001110900.html") want.push_back(Line(*it, "0001", "1", "1"));
    }
    EXPECT_EQ(BattleLines(Page("menu.html")), want);
}

TEST_F(ReplayFolder, MenuListsAtMost4096Battles) {
    for (int i = 0; i < 4100; ++i) Put("btllog" + std::to_string(1000000 + i) + ".html", "");
    RplWriteMenu();
    const std::vector<std::string> lines = BattleLines(Page("menu.html"));
    EXPECT_EQ(lines.size(), 4096u);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i - 1], lines[i]) << "ascending";
}

} // namespace
