// A class's page in the book of classes: its number, name, portrait and how
// it grows with each level.
#include <cstdio>

#include "replay/rpl_page.h"
#include "replay/rpl_write.h"
#include "world/cls_tbl.h"

// Writes the page alone. The portrait it shows is a separate file, which RplWriteClass copies
// right after this call.
void RplWriteClassPage(int32_t cls) {
    if (cls < 0 || cls >= kClsCount) return;
    char name[kRplPathSize];
    // At least two hex digits, so class 10 is "cls0a.html". The class menu looks for this very
    // name and links to it.
    std::snprintf(name, sizeof(name), "cls%02x.html", static_cast<unsigned>(cls));
    RplPage page(name);
    if (!page.IsOpen()) return;
    page.Head("Class");
    page.Print("<BODY>\n");
    page.Print("<CENTER>\n");
    page.Print("<font face=\"Times New Roman\">\n");
    page.Print("\t<TABLE>\n");
    page.Print("\t\t<TR align=center>\n");
    page.Print("\t\t\t<TD bgcolor=\"#608060\">\n");
    // The number shown is decimal while the file names are hex: class 16 reads "16" on the page
    // stored as "cls10.html".
    page.Print("\t\t\t\t<font size=\"+3\" >%d</font>\n", cls);
    page.Print("\t\t\t</TD>\n");
    page.Print("\t\t\t<TD bgcolor=\"#608060\">\n");
    page.Print("\t\t\t\t<font size=\"+2\" align=\"center\">%s</font>\n", ClsGetName(cls));
    page.Print("\t\t\t</TD>\n");
    page.Print("\t\t</TR>\n");
    page.Print("\t\t<TR>\n");
    page.Print("\t\t\t<TD>\n");
    // The same "c%02x.png" pattern names the copied portrait, so the two must change together.
    page.Print("\t\t\t\t<img src=\"c%02x.png\" width=48 height=64>\n", static_cast<unsigned>(cls));
    page.Print("\t\t\t</TD>\n");
    page.Print("\t\t\t<TD>\n");
    page.Print("\t\t\t\t<DIV align=\"left\">\n");
    page.Print("\t\t\t\t<tt><font size=\"+2\">\n");
    // The enclosing tt element gives fixed-width text, which keeps the padded labels, and so the
    // bars after them, in line. The bars are 12 pixels high here against 8 in the summaries.
    RplGrowthLines(page, ClsGet(cls), "\t\t\t\t", 12);
    page.Print("\t\t\t\t</font></tt></DIV>\n");
    page.Print("\t\t\t</TD>\n");
    page.Print("\t\t</TR>\n");
    page.Print("\t</TABLE>\n");
    page.Print("\t<BR><BR><BR>\n");
    page.Print("\t<HR>\n");
    page.Print("\t<BR><BR><BR>\n");
    page.Print("</font>\n");
    page.Print("</CENTER>\n");
    page.Print("</BODY>\n");
}
