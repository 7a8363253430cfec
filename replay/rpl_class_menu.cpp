// A class menu: the portraits of the classes of one set that have a page in
// the folder, four to a row, and "Complete!!" once every class has one.
#include <cstdio>
#include <cstring>

#include "replay/rpl_folder.h"
#include "replay/rpl_page.h"
#include "replay/rpl_write.h"

namespace {

// Compares whole names, case included, against the first n entries of the shared list. n must be
// the count from the latest RplListFolder call, since another listing would replace the names.
bool IsListed(const char* name, int n) {
    for (int i = 0; i < n; ++i) {
        if (std::strcmp(RplListedName(i), name) == 0) return true;
    }
    return false;
}

} // namespace

void RplWriteClassMenu(int menu) {
    if (menu < 0 || menu >= kRplClassMenus) return;
    // The pattern also matches the "cls_menu" pages. They do no harm, as the lookups below ask
    // only for exact class page names.
    const int n = RplListFolder("cls*.html");
    char name[kRplPathSize];
    std::snprintf(name, sizeof(name), "cls_menu%d.html", menu);
    RplPage page(name);
    if (!page.IsOpen()) return;
    page.Head("ClassMenu");
    page.Print("<BODY>\n");
    page.Print("<font face=\"Times New Roman\">\n");
    page.Print("\t<HR><BR><BR><HR>\n");
    const RplClassSet set = rpl_class_menu[menu];
    int shown = 0;
    // The set is a run of consecutive class numbers: first 16 and count 4 would cover 16 to 19.
    for (int32_t c = set.first; c < set.first + set.count; ++c) {
        char page_name[kRplPathSize];
        // This must stay the format RplWriteClassPage names its pages by, or no class would be
        // found. Class 26 gives "cls1a.html".
        std::snprintf(page_name, sizeof(page_name), "cls%02x.html", static_cast<unsigned>(c));
        if (!IsListed(page_name, n)) continue;
        page.Print("\t<A HREF=\"cls%02x.html\" target=\"content\"><img src=\"c%02x.png\" "
                   "align=left></A>\n",
                   static_cast<unsigned>(c), static_cast<unsigned>(c));
        // Counts the portraits shown, not class numbers, so a skipped class leaves no hole in its
        // row.
        if (++shown % 4 == 0) page.Print("\t<BR clear=left><BR>\n");
    }
    page.Print("\t<BR clear=left>\n");
    // Equal only if the loop skipped no class of the set.
    if (shown == set.count)
        page.Print("\t<font size=\"+3\" color=\"#ffff80\" >Complete!!</font><BR>\n");
    page.Print("\t<BR><HR>\n");
    page.Print("\t<A HREF=\"menu.html\" >戻る</A><BR>\n");
    page.Print("\t<HR><BR><BR><BR>\n");
    page.Print("\t<HR>\n");
    page.Print("</font>\n");
    page.Print("</CENTER>\n");
    page.Print("</BODY>\n");
}
