/*
 * Checks the class pages, the four class menus and the two class summaries by writing them to the
 * replay folder and reading them back. A menu depends on which class pages already lie in the
 * folder, so those tests write pages first and the menu afterwards. The summaries are compared
 * with the class table itself: regular expressions pull the entries out of the text, and loops
 * over the table check that none is lacking or extra.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "replay/rpl_write.h"
#include "tests/replay/replay_fixture.h"
#include "world/cls_tbl.h"

namespace {

using replay_test::ReplayFolder;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Moves on by one character, not by the length of the match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(ReplayFolder, ClassPageIsWrittenAsExpected) {
    RplWriteClassPage(0);
    replay_test::ExpectPage(Page("cls00.html"), "cls00.html");
    // The first number past the table and a negative one must write nothing. The names checked
    // below are what they would give in hexadecimal, with -1 printed as ffffffff.
    RplWriteClassPage(kClsCount);
    RplWriteClassPage(-1);
    EXPECT_FALSE(Has("cls80.html"));
    EXPECT_FALSE(Has("clsffffffff.html"));
}

TEST_F(ReplayFolder, ClassMenuOfEveryClassIsCompleteAndWrittenAsExpected) {
    // Classes 32 to 37 are the whole set of menu 2, so this menu is the complete one.
    for (int32_t c = 32; c < 38; ++c) RplWriteClassPage(c);
    RplWriteClassMenu(2);
    replay_test::ExpectPage(Page("cls_menu2.html"), "cls_menu2.html");
}

struct MenuCase {
    const char* name;
    int menu;
    std::vector<int32_t> pages; // classes given a page
    int lines;                  // portraits the menu shows
    bool complete;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class ClassMenu : public ReplayFolder, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ClassMenu, ShowsTheClassesThatHaveAPageFourToARow) {
    const MenuCase& c = GetParam();
    for (const int32_t cls : c.pages) RplWriteClassPage(cls);
    // Class 15 in the wrong case and class 14 with the wrong ending. In the MaleAllBut15 case the
    // first must not fill the gap: 15 portraits and no "Complete!!".
    Put("CLS0f.HTML"); // names are compared exactly
    Put("cls0e.htm");
    RplWriteClassMenu(c.menu);
    const std::string page = Page("cls_menu" + std::to_string(c.menu) + ".html");
    EXPECT_EQ(Count(page, "target=\"content\"><img src=\"c"), c.lines);
    // A break closes a full row only: 39 portraits give 9 breaks and leave three in an open row,
    // 40 give 10.
    EXPECT_EQ(Count(page, "\t<BR clear=left><BR>\n"), c.lines / 4);
    EXPECT_EQ(Count(page, "Complete!!"), c.complete ? 1 : 0);
    const RplClassSet set = rpl_class_menu[c.menu];
    for (const int32_t cls : c.pages) {
        // Pages of other sets are passed over here; the portrait count above already proves that
        // they are not shown.
        if (cls < set.first || cls >= set.first + set.count) continue;
        char line[96];
        std::snprintf(line, sizeof(line),
                      "<A HREF=\"cls%02x.html\" target=\"content\"><img src=\"c%02x.png\"", cls,
                      cls);
        EXPECT_NE(page.find(line), std::string::npos) << line;
    }
}

// The default skip of -1 equals no class number, so nothing is left out. Range(64, 40, 70) gives
// 64 to 103 without 70, which is 39 classes.
std::vector<int32_t> Range(int32_t first, int32_t count, int32_t skip = -1) {
    std::vector<int32_t> v;
    for (int32_t c = first; c < first + count; ++c) {
        if (c != skip) v.push_back(c);
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassMenu,
    ::testing::Values(MenuCase{"MaleAllBut15", 0, Range(0, 15), 15, false},
                      MenuCase{"MaleAll", 0, Range(0, 16), 16, true},
                      MenuCase{"FemaleNone", 1, {}, 0, false},
                      MenuCase{"SummonsAll", 2, Range(32, 6), 6, true},
                      MenuCase{"MonstersAllBut70", 3, Range(64, 40, 70), 39, false},
                      MenuCase{"MonstersAll", 3, Range(64, 40), 40, true},
                      MenuCase{"OtherSetsDoNotCount", 2, Range(0, 32), 0, false}),
    replay_test::CaseName<MenuCase>);

// The growth sum of each listed class, in the order the page lists them.
std::vector<std::pair<int32_t, int32_t>> SumOrder(const std::string& page) {
    // Group 1 is the class, in hexadecimal from the portrait's name, and group 2 the decimal sum
    // in brackets. The name line between them is skipped unread.
    static const std::regex entry(
        "\t<img src=\"c([0-9a-f]{2})\\.png\" width=24 height=32 align=left>\n\t[^\n]*\n"
        "\t\t<font size=\"\\+2\">\\[([0-9]+)\\]</font><BR clear=left>\n");
    std::vector<std::pair<int32_t, int32_t>> v;
    for (std::sregex_iterator it(page.begin(), page.end(), entry), end; it != end; ++it)
        v.emplace_back(std::stoi((*it)[1].str(), nullptr, 16), std::stoi((*it)[2].str()));
    return v;
}

TEST_F(ReplayFolder, FirstSummaryListsClassesByTheirGrowthSum) {
    RplWriteClassSum();
    const std::string page = Page("allclsparmsum.html");
    const auto order = SumOrder(page);
    std::set<int32_t> listed;
    for (size_t i = 0; i < order.size(); ++i) {
        listed.insert(order[i].first);
        // The order is judged by the whole number shown, so two classes at [7] must stand by class
        // number even if their fractions differ. Being strict, it also rules out a class listed
        // twice.
        if (i > 0) {
            EXPECT_TRUE(
                order[i - 1].second < order[i].second ||
                (order[i - 1].second == order[i].second && order[i - 1].first < order[i].first))
                << "by sum, then by class";
        }
    }
    for (int32_t c = 0; c < kClsCount; ++c) {
        const Cls& k = ClsGet(c);
        // Twelve growth values in 4096ths. A class is listed from a sum of one whole point; 4095
        // would show as 0 and is left out.
        const bool grows = k.gr_hp + k.gr_mp + k.gr_hp_r + k.gr_mp_r + k.gr_str + k.gr_iq +
                               k.gr_vit + k.gr_dex + k.gr_str_r + k.gr_iq_r + k.gr_vit_r +
                               k.gr_dex_r >=
                           4096;
        EXPECT_EQ(listed.count(c), grows ? 1u : 0u) << "class " << c;
    }
    // The Fighter: a growth sum of 30720 / 4096 = 7, its HP growth 3686 and 1843 at random.
    EXPECT_NE(page.find("\tFighter\n\t\t<font size=\"+2\">[7]</font><BR clear=left>\n\t\t<tt>\n"
                        "\t\tHP : <img src=\"bfill_b.png\" width=28 height=8><img "
                        "src=\"bfill_y.png\" width=7 height=8> 57+random(0-28)<BR>\n"),
              std::string::npos);
    EXPECT_TRUE(page.ends_with("\t<BR><BR><BR>\n\t<HR>\n\t<BR><BR><BR>\n</font>\n</BODY>\n"));
}

TEST_F(ReplayFolder, SecondSummaryListsEveryDefinedClassWithItsSkillIds) {
    RplWriteClassSum2();
    const std::string page = Page("allclsparmsum2.html");
    // Below the first class number, so that class 0 passes the ascending check.
    int32_t last = -1;
    static const std::regex entry("\t\t<font size=\"\\+2\">　　([0-9]+)</font>\n");
    int listed = 0;
    for (std::sregex_iterator it(page.begin(), page.end(), entry), end; it != end; ++it) {
        const int32_t c = std::stoi((*it)[1].str());
        EXPECT_GT(c, last);
        EXPECT_NE(ClsGet(c).use, 0);
        last = c;
        ++listed;
    }
    int defined = 0;
    for (int32_t c = 0; c < kClsCount; ++c) defined += ClsGet(c).use != 0 ? 1 : 0;
    // Strictly ascending numbers cannot repeat, and each was seen to be defined, so equal counts
    // mean that exactly the defined classes are listed.
    EXPECT_EQ(listed, defined);
    // Every non-empty skill slot of the Fighter (skills 1 and 5) has its line.
    const size_t fighter = page.find("　　Fighter</font>");
    ASSERT_NE(fighter, std::string::npos);
    // Cut at the first closing tag after the heading, or the skill lines of later classes would be
    // counted too.
    const std::string block = page.substr(fighter, page.find("</tt>", fighter) - fighter);
    EXPECT_EQ(Count(block, "\t\t　　　[001]<img src=\"skl"), 1);
    EXPECT_EQ(Count(block, "\t\t　　　[005]<img src=\"skl"), 1);
    // Two lines in all, so the empty slots have left none.
    EXPECT_EQ(Count(block, "　　　["), 2);
}

} // namespace
