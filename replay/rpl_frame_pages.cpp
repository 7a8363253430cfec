// The frame set and the two fixed pages it opens with: the title bar and the
// top page.
#include <string_view>

#include "replay/rpl_page.h"
#include "replay/rpl_write.h"

namespace {

// The outside home page the top page's banner links to; none is set, so the
// banner line is left out.
constexpr std::string_view kRplHomePage{};

} // namespace

void RplWriteIndex() {
    RplPage page("index.html");
    page.Head("Flameset");
    page.Print("\t<frameset cols=\"240,*\" border=0 framespacing=0 frameborder=\"no\">\n");
    page.Print("\t\t<frame src=\"menu.html\" name=\"menu\" noresize>\n");
    page.Print("\t\t<frameset rows=\"100,*\" border=0 framespacing=0 frameborder=\"no\">\n");
    page.Print("\t\t\t<frame src=\"title.html\" name=\"title\" noresize>\n");
    page.Print("\t\t\t<frame src=\"top.html\" name=\"content\" noresize>\n");
    page.Print("\t\t</frameset>\n");
    page.Print("\t</frameset>\n");
    page.Print("<BODY></BODY>\n");
    page.Print("</HTML>\n");
}

void RplWriteTitle() {
    RplPage page("title.html");
    page.Head("Title");
    page.Print("<BODY>\n");
    page.Print("<font face=\"Times New Roman\">\n");
    page.Print("<CENTER>\n");
    page.Print("\t<HR>\n");
    page.Print("\t<font size=\"+3\">Veldrune Replay<font><BR>\n");
    page.Print("\t<HR>\n");
    page.Print("</CENTER>\n");
    page.Print("</font>\n");
    page.Print("</BODY>\n");
    page.Print("</HTML>\n");
}

void RplWriteTop() {
    RplPage page("top.html");
    page.Head("Top");
    page.Print("<BODY>\n");
    page.Print("<font face=\"Times New Roman\">\n");
    page.Print("<CENTER>\n");
    page.Print("\t<img src=\"title.jpg\"><BR><BR>\n");
    page.Print("\t<HR>\n");
    page.Print("\t<A HREF=\"help.html\">Replay Html について</A><BR><BR>\n");
    if (!kRplHomePage.empty()) {
        page.Print("\t<A HREF=\"%.*s\"><img src=\"banner.gif\"></A><BR><BR>\n",
                   static_cast<int>(kRplHomePage.size()), kRplHomePage.data());
    }
    page.Print("</CENTER>\n");
    page.Print("</font>\n");
    page.Print("</BODY>\n");
    page.Print("</html>\n");
}
