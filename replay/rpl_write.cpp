// The four drivers: which pages and copies each occasion writes, in order.
// The menu follows the battle page and the class menus the class pages, so
// each lists what the same call has just written.
#include "replay/rpl_write.h"

#include "replay/btl_log.h"
#include "world/cls_tbl.h"

namespace {

constexpr int32_t kRplBaseClasses[] = {0, 1, 16, 17}; // the first classes of either sex
constexpr int32_t kRplSklIcons = 64;
constexpr int32_t kRplBars = 4;

void WriteClassMenus() {
    for (int m = 0; m < kRplClassMenus; ++m) RplWriteClassMenu(m);
}

void WriteFramePages() {
    RplWriteIndex();
    RplWriteTitle();
    RplWriteTop();
    RplWriteMenu();
}

void CopySupportFiles() {
    for (int32_t n = 0; n < kRplBars; ++n) RplCopyFile(RPL_COPY_BAR, n);
    RplCopyFile(RPL_COPY_STYLE, 0);
    RplCopyFile(RPL_COPY_TITLE, 0);
    RplCopyFile(RPL_COPY_BANNER, 0);
    RplCopyFile(RPL_COPY_HELP, 0);
}

} // namespace

void RplWriteBattle() {
    RplWriteBtlLog();
    RplWriteMenu();
    bool written[kClsCount] = {};
    const int32_t n = BtlLogReadable();
    for (int32_t i = 0; i < n; ++i) {
        const BtlLog& rec = btl_log[i];
        if (rec.type != BTL_LOG_ENEMY) continue;
        const int32_t cls = rec.arg[0];
        if (cls < 0 || cls >= kClsCount || written[cls]) continue;
        written[cls] = true;
        RplWriteClass(cls);
    }
    WriteClassMenus();
}

void RplWriteBase() {
    WriteFramePages();
    CopySupportFiles();
    for (const int32_t cls : kRplBaseClasses) RplWriteClass(cls);
    WriteClassMenus();
}

void RplWriteClass(int32_t cls) {
    if (cls < 0 || cls >= kClsCount) return;
    RplWriteClassPage(cls);
    RplCopyFile(RPL_COPY_PORTRAIT, cls);
}

void RplWriteAll() {
    WriteFramePages();
    CopySupportFiles();
    for (const RplClassSet& set : rpl_class_menu) {
        for (int32_t c = set.first; c < set.first + set.count; ++c) RplWriteClass(c);
    }
    WriteClassMenus();
    for (int32_t icon = 0; icon < kRplSklIcons; ++icon) RplCopyFile(RPL_COPY_SKL_ICON, icon);
    RplWriteClassSum();
    RplWriteClassSum2();
}
