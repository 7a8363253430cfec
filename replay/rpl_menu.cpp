// The menu frame: the links to the top page and the class menus, then one
// link per battle page in the folder, oldest first.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "replay/rpl_folder.h"
#include "replay/rpl_page.h"
#include "replay/rpl_write.h"

namespace {

// A battle page's name is "btllog" and then its start: year, month, day,
// hour and minute, "btllog%04d%1d%1d%02d%02d.html".
constexpr size_t kDateAt = 6;
constexpr size_t kKeyDigits = 7; // year, month, day and the hour's first digit
constexpr int32_t kKeyStart = 9'999'999;

int32_t rpl_menu_taken[kRplListMax];
int32_t rpl_menu_order[kRplListMax];
int32_t rpl_menu_key[kRplListMax];

// The value of the key characters as the C library reads a number: leading
// blanks, a sign, then digits up to the first other character. Only the
// characters the name has are read.
int32_t MenuKey(std::string_view name) {
    const std::string_view key = name.substr(std::min(kDateAt, name.size()), kKeyDigits);
    size_t i = 0;
    while (i < key.size() && std::isspace(static_cast<unsigned char>(key[i]))) ++i;
    int32_t sign = 1;
    if (i < key.size() && (key[i] == '+' || key[i] == '-')) {
        if (key[i] == '-') sign = -1;
        ++i;
    }
    int32_t value = 0;
    for (; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i)
        value = value * 10 + (key[i] - '0');
    return sign * value;
}

// Takes, again and again, the smallest key not yet taken; among equal keys
// the name listed last wins, as the search keeps any key not above the best.
void MenuSort(int n) {
    for (int i = 0; i < n; ++i) {
        rpl_menu_taken[i] = 0;
        rpl_menu_key[i] = MenuKey(RplListedName(i));
    }
    for (int k = 0; k < n; ++k) {
        int32_t best = kKeyStart;
        int pick = 0;
        for (int i = 0; i < n; ++i) {
            if (rpl_menu_taken[i] == 0 && rpl_menu_key[i] <= best) {
                best = rpl_menu_key[i];
                pick = i;
            }
        }
        rpl_menu_taken[pick] = 1;
        rpl_menu_order[k] = pick;
    }
}

// Characters [at, at + n) of the name, as far as it has them, as page text.
void MenuPart(std::string_view name, size_t at, size_t n, char* out, size_t out_size) {
    RplEscape(name.substr(std::min(at, name.size()), n), out, out_size);
}

// Two listed names as page text and the line's own text fit one line.
static_assert(2 * RplEscapedSize(kRplNameSize) + 256 < RplPage::kLineSize);

void MenuBattleLine(RplPage& page, std::string_view name) {
    char file[RplEscapedSize(kRplNameSize)];
    char year[RplEscapedSize(4)];
    char month[RplEscapedSize(1)];
    char day[RplEscapedSize(1)];
    RplEscape(name, file, sizeof(file));
    MenuPart(name, kDateAt, 4, year, sizeof(year));
    MenuPart(name, kDateAt + 4, 1, month, sizeof(month));
    MenuPart(name, kDateAt + 5, 1, day, sizeof(day));
    page.Print("\t<A HREF=\"%s\" target=\"content\">%s年%s月%s日 の戦闘記録</A><BR>\n", file, year,
               month, day);
}

} // namespace

void RplWriteMenu() {
    const int n = RplListFolder("btllog*.html");
    MenuSort(n);
    RplPage page("menu.html");
    page.Head("Menu");
    page.Print("<BODY>\n");
    page.Print("<font face=\"Times New Roman\">\n");
    page.Print("\t<HR><BR><BR><HR>\n");
    page.Print("\t<BR><BR>\n");
    page.Print("\t<A HREF=\"top.html\" target=\"content\">ＴＯＰページ</A><BR>\n");
    page.Print("\t<A HREF=\"cls_menu0.html\" >人間クラス(男性)の紹介</A><BR>\n");
    page.Print("\t<A HREF=\"cls_menu1.html\" >人間クラス(女性)の紹介</A><BR>\n");
    page.Print("\t<A HREF=\"cls_menu2.html\" >召還クラスの紹介</A><BR>\n");
    page.Print("\t<A HREF=\"cls_menu3.html\" >モンスタークラスの紹介</A><BR>\n");
    page.Print("\t<HR>\n");
    for (int k = 0; k < n; ++k) MenuBattleLine(page, RplListedName(rpl_menu_order[k]));
    page.Print("\t<HR>\n");
    for (int i = 0; i < 3; ++i) page.Print("<BR>\n");
    page.Print("</font>\n");
    page.Print("</BODY>\n");
    page.Print("</html>\n");
}
