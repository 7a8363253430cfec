// Two summaries of the class table for checking its balance: every class by
// the sum of its growth, and every defined class by number, each with its
// growth and its skills.
#include <algorithm>

#include "replay/rpl_page.h"
#include "replay/rpl_write.h"
#include "world/cls_tbl.h"
#include "world/skl_tbl.h"

namespace {

// The twelve growth values in whole units.
int32_t GrowthSum(const Cls& c) {
    // Adds the raw values first and divides once, so fractions count together: two values of 2048
    // make 1, where dividing each by itself would give 0. What is left below a whole unit is
    // dropped.
    return (c.gr_hp + c.gr_mp + c.gr_hp_r + c.gr_mp_r + c.gr_str + c.gr_iq + c.gr_vit + c.gr_dex +
            c.gr_str_r + c.gr_iq_r + c.gr_vit_r + c.gr_dex_r) /
           4096;
}

// Begins a summary page. SumClose ends it by closing the font and body elements opened here, so
// each summary calls both, in this order.
void SumOpen(RplPage& page, const char* title) {
    page.Head(title);
    page.Print("<BODY>\n");
    page.Print("<font face=\"Times New Roman\">\n");
}

void SumClose(RplPage& page) {
    page.Print("\t<BR><BR><BR>\n");
    page.Print("\t<HR>\n");
    page.Print("\t<BR><BR><BR>\n");
    page.Print("</font>\n");
    page.Print("</BODY>\n");
}

} // namespace

void RplWriteClassSum() {
    RplPage page("allclsparmsum.html");
    if (!page.IsOpen()) return;
    // Each class's sum is worked out once here, as the loops below compare it again for every
    // value up to the highest.
    int32_t sum[kClsCount];
    int32_t top = 0;
    for (int32_t c = 0; c < kClsCount; ++c) {
        sum[c] = GrowthSum(ClsGet(c));
        top = std::max(top, sum[c]);
    }
    SumOpen(page, "ClassDebug");
    // Orders the classes without a sort, by one pass over the table for each possible sum. Sums of
    // 3, 1 and 3 for classes 0, 1 and 2 list them as 1, 0, 2, so ties stay in class order.
    // Starting at 1 leaves out a class whose sum is 0 or less.
    for (int32_t s = 1; s <= top; ++s) {
        for (int32_t c = 0; c < kClsCount; ++c) {
            if (sum[c] != s) continue;
            const Cls& cls = ClsGet(c);
            page.Print("\t<img src=\"c%02x.png\" width=24 height=32 align=left>\n",
                       static_cast<unsigned>(c));
            page.Print("\t%s\n", ClsGetName(c));
            page.Print("\t\t<font size=\"+2\">[%d]</font><BR clear=left>\n", s);
            page.Print("\t\t<tt>\n");
            RplGrowthLines(page, cls, "\t\t", 8);
            for (const int32_t id : cls.skill) {
                // A slot of 0 is passed over rather than ending the list, so skills in later slots
                // still appear.
                if (id == 0) continue;
                const Skl& k = SklGet(id);
                // The picture is chosen by icon number, not skill id, in the two-digit hex form
                // that RplCopyFile gives the icon files.
                page.Print(
                    "\t\t　　　<img src=\"skl%02x.png\" width=24 height=24> %d %d %d %d<BR>\n",
                    static_cast<unsigned>(SklIconNumber(k)), k.range, k.cool, k.cost, k.power);
            }
            page.Print("\t\t</tt>\n");
        }
    }
    SumClose(page);
}

void RplWriteClassSum2() {
    RplPage page("allclsparmsum2.html");
    if (!page.IsOpen()) return;
    SumOpen(page, "ClassDebug2");
    for (int32_t c = 0; c < kClsCount; ++c) {
        const Cls& cls = ClsGet(c);
        // The test here is the use field, not the growth sum, so a class in use that grows by
        // nothing is listed here though the other summary leaves it out.
        if (cls.use == 0) continue;
        page.Print("\t<img src=\"c%02x.png\" width=24 height=32 align=left>\n",
                   static_cast<unsigned>(c));
        page.Print("\t\t<font size=\"+2\">　　%d</font>\n", c);
        page.Print("\t\t<font size=\"+1\">　　%s</font><BR clear=left>\n", ClsGetName(c));
        page.Print("\t\t<tt>\n");
        RplGrowthLines(page, cls, "\t\t", 8);
        for (const int32_t id : cls.skill) {
            if (id == 0) continue;
            const Skl& k = SklGet(id);
            // Unlike the other summary, this one shows the skill id as well, padded to three
            // decimal digits: 7 appears as [007].
            page.Print("\t\t　　　[%03d]<img src=\"skl%02x.png\" width=24 height=24> %d %d %d "
                       "%d<BR>\n",
                       id, static_cast<unsigned>(SklIconNumber(k)), k.range, k.cool, k.cost,
                       k.power);
        }
        page.Print("\t\t</tt>\n");
    }
    SumClose(page);
}
