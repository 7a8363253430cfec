// The diary page of the battle just fought: its events, the party at its
// start and the enemies met.
#include <cstdint>
#include <cstdio>

#include "replay/btl_log.h"
#include "replay/rpl_page.h"
#include "replay/rpl_write.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/cls_tbl.h"

namespace {

// Indexed by the place number in the start record, so the order must follow those numbers.
constexpr const char* kPlaceNames[kBtlPlaceCount] = {"Island(島）", "Plane（平原）",
                                                     "Desert（砂漠）", "Ruins（遺跡）"};

const char* PlaceName(int32_t place) {
    return place >= 0 && place < kBtlPlaceCount ? kPlaceNames[place] : "";
}

// A character's name as page text.
struct ChrNameText {
    // The text lives inside the object. A temporary lasts until the end of the full Print
    // statement, so its s may be passed there but not kept for later.
    char s[RplEscapedSize(kChrNameSize)];
    explicit ChrNameText(const Chr& chr) { RplEscape(ChrGetName(&chr), s, sizeof(s)); }
};

void EventLine(RplPage& page, const BtlLog& rec) {
    constexpr const char* kIndent = "\t\t　　　　";
    const int32_t arg = rec.arg[0];
    switch (rec.type) {
    case BTL_LOG_START: page.Print("%s戦闘開始！<BR>\n", kIndent); break;
    case BTL_LOG_DISPATCH: {
        // The index is not checked here; RplWriteEvents drops ids out of range first. Name, level
        // and class are those of the unit when the page is written, as the record holds only its
        // id.
        const Chr& unit = chr_game[arg];
        // Class pages are named by at least two hexadecimal digits: class 10 links to cls0a.html.
        page.Print("%s<font size=\"+1\">%s ( Lv %d <A HREF=\"cls%02x.html\">%s</A>)</font>を "
                   "派遣しました<BR>\n",
                   kIndent, ChrNameText(unit).s, unit.lv, static_cast<unsigned>(unit.cls),
                   ClsGetName(unit.cls));
        break;
    }
    case BTL_LOG_KILLS: page.Print("%sモンスター＊ %d 撃破！<BR>\n", kIndent, arg); break;
    case BTL_LOG_CLASS_WIPED:
        page.Print("%s<font size=\"+1\"><A HREF=\"cls%02x.html\">%s</A></font>を 殲滅！<BR>\n",
                   kIndent, static_cast<unsigned>(arg), ClsGetName(arg));
        break;
    case BTL_LOG_ALL_WIPED: page.Print("%sエネミーをすべて 殲滅！<BR>\n", kIndent); break;
    case BTL_LOG_STAGE_CLEAR: page.Print("%sクリアー！<BR>\n", kIndent); break;
    case BTL_LOG_DOWN:
        page.Print("%s<A HREF=\"cls%02x.html\">%s</A> が 戦闘不能！<BR><BR>\n", kIndent,
                   static_cast<unsigned>(arg), ClsGetName(arg));
        break;
    default: break;
    }
}

bool IsListedEvent(int32_t type) {
    // Relies on the numbering of BtlLogType: 1 and 4 to 9 pass, while party (2) and enemy (3)
    // records have sections of their own. A type added within that range also needs a case in
    // EventLine, or its time would be printed without a text.
    return type == BTL_LOG_START || (type >= BTL_LOG_DISPATCH && type <= BTL_LOG_DOWN);
}

void RplWriteEvents(RplPage& page) {
    const int32_t n = BtlLogReadable();
    for (int32_t i = 0; i < n; ++i) {
        const BtlLog& rec = btl_log[i];
        if (!IsListedEvent(rec.type)) continue;
        // A dispatch of a unit id outside the field's records has no line at all.
        if (rec.type == BTL_LOG_DISPATCH && (rec.arg[0] < 0 || rec.arg[0] >= kChrGameCount))
            continue;
        // Printed only after both tests above, so a skipped record leaves no lone time on the
        // page.
        page.Print("\t\t<font size=\"+1\">%d　</font><font size=\"+2\">%d:%d</font>\n", rec.day,
                   rec.hour, rec.minute);
        EventLine(page, rec);
    }
}

// The six bars of a member or an enemy: max_hp, max_mp, str, iq, vit, dex,
// fixed point, shown in whole units.
void BarLines(RplPage& page, const int32_t* v) {
    // v must point to six values in the order given above. 4096 stands for one unit and the
    // division drops any fraction: 409600 gives a bar 100 wide and the number 100.
    page.Print("\t<tt>\n");
    page.Print("\tHP: <img src=\"bfill_b.png\" width=%d height=8> %d<BR>\n", v[0] / 4096,
               v[0] / 4096);
    page.Print("\tMP: <img src=\"bfill_r.png\" width=%d height=8> %d<BR>\n", v[1] / 4096,
               v[1] / 4096);
    constexpr const char* kStatLabels[] = {"STR:", "IQ :", "VIT:", "DEX:"};
    for (int k = 0; k < 4; ++k) {
        // The stats follow the two maxima, hence the offset of 2, and kStatLabels must keep their
        // order. Their bars are drawn at double width: 81920 shows as 20 with a bar of 40.
        const int32_t whole = v[2 + k] / 4096;
        page.Print("\t%s<img src=\"bfill_g.png\" width=%d height=8> %d<BR>\n", kStatLabels[k],
                   2 * whole, whole);
    }
    page.Print("\t</tt>\n");
}

void RplWriteParty(RplPage& page) {
    const int32_t n = BtlLogReadable();
    // Counts the members printed, from 0, so a skipped record leaves no gap in the numbers.
    int32_t number = 0;
    for (int32_t i = 0; i < n; ++i) {
        const BtlLog& rec = btl_log[i];
        if (rec.type != BTL_LOG_PARTY || rec.arg[0] < 0 || rec.arg[0] >= kChrSouCount) continue;
        // Name, level and class come from the roster as it is now, while the bars below use the
        // values logged for the battle.
        const Chr& m = chr_sou[rec.arg[0]];
        const unsigned cls = static_cast<unsigned>(m.cls);
        page.Print("\t<HR>\n");
        page.Print("\t<img src=\"c%02x.png\" align=\"left\">", cls);
        page.Print("\t<font size=\"+2\">%d</font>\n", number);
        page.Print("\t<font size=\"+1\">　%s\n", ChrNameText(m).s);
        page.Print("\t　　Lv%d \n", m.lv);
        page.Print("\t<A HREF=\"cls%02x.html\">　%s</A></font><BR clear=left>", cls,
                   ClsGetName(m.cls));
        // Argument 0 is the roster index, so the six bar values start at 1.
        BarLines(page, &rec.arg[1]);
        ++number;
    }
}

void RplWriteEnemies(RplPage& page) {
    const int32_t n = BtlLogReadable();
    int32_t number = 0;
    for (int32_t i = 0; i < n; ++i) {
        const BtlLog& rec = btl_log[i];
        if (rec.type != BTL_LOG_ENEMY) continue;
        // Unlike a party member, an enemy is described by its record alone, class and level
        // included.
        const unsigned cls = static_cast<unsigned>(rec.arg[0]);
        page.Print("\t<HR>\n");
        page.Print("\t<img src=\"c%02x.png\" align=\"left\">", cls);
        page.Print("\t<font size=\"+2\">%d</font>\n", number);
        page.Print("\t<font size=\"+1\">　　Lv%d  \n", rec.arg[1]);
        page.Print("\t<A HREF=\"cls%02x.html\">　%s</A></font><BR clear=left>", cls,
                   ClsGetName(rec.arg[0]));
        // Class and level come first here, so the bars take arguments 2 to 7, the last ones a
        // record has.
        BarLines(page, &rec.arg[2]);
        ++number;
    }
}

void SectionHeading(RplPage& page, const char* title) {
    page.Print("\t<HR>\n");
    page.Print("\t<CENTER><H1>◆　%s　◆</H1></CENTER>\n", title);
}

} // namespace

// Named after the battle's start; without a start record (no battle was set
// up) there is no page.
void RplWriteBtlLog() {
    const int32_t start = BtlLogFindType(0, BTL_LOG_START, kBtlLogCount);
    if (start == kBtlLogNone) return;
    const BtlLog& r = btl_log[start];
    char name[kRplPathSize];
    // The widths are minimums: year 1024, month 3, day 7, 9:05 gives btllog1024370905.html.
    std::snprintf(name, sizeof(name), "btllog%04d%1d%1d%02d%02d.html", r.year, r.month, r.day,
                  r.hour, r.minute);
    RplPage page(name);
    if (!page.IsOpen()) return;
    page.Head("Battle");
    page.Print("<BODY>\n");
    page.Print("\t<font face=\"Times New Roman\">\n");
    page.Print("\t<HR>\n");
    // The logged level counts from 0 and is shown from 1, so 0 to 7 appear as Lv1 to Lv8. Adding
    // 1LL widens the sum to match %lld and keeps it from overflowing.
    page.Print("\t<CENTER><H1>◆　%d年%d月%d日　　%s　Lv%lld　◆</H1></CENTER>\n", r.year, r.month,
               r.day, PlaceName(r.arg[0]), r.arg[1] + 1LL);
    SectionHeading(page, "戦闘の記録");
    // Each of the three writers goes through the log again from record 0, so the sections do not
    // depend on one another.
    RplWriteEvents(page);
    SectionHeading(page, "現在のパーティメンバ");
    RplWriteParty(page);
    SectionHeading(page, "出現エネミー");
    RplWriteEnemies(page);
    page.Print("\t<HR>\n");
    page.Print("\t<BR><BR><BR>\n");
    page.Print("\t</font>\n");
    page.Print("</BODY>\n");
}
