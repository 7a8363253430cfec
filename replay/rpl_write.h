// The replay pages: a small web site in the game folder's "replay" folder,
// with a frame set, one diary page per battle and a book of classes. Every
// writer writes at once; a page or copy that cannot be created is skipped and
// the next one is tried. The folder itself is never created.
#pragma once
#include <cstdint>

// At every retreat, before the field units return to the roster: the
// battle's page, the menu, the pages and portraits of the battle's enemy
// classes and the four class menus.
void RplWriteBattle();
// After every save: the frame set's pages, the support files, the pages and
// portraits of classes 0, 1, 16 and 17, and the class menus.
void RplWriteBase();
// At a class change, for the new class and each class it summons: its page
// and its portrait.
void RplWriteClass(int32_t cls);
// The whole site: everything of RplWriteBase, every class page and portrait,
// every skill icon and the two class summaries.
void RplWriteAll();

// The page writers, one file each.
void RplWriteIndex();
void RplWriteTitle();
void RplWriteTop();
void RplWriteMenu();
void RplWriteBtlLog();
void RplWriteClassMenu(int menu);
void RplWriteClassPage(int32_t cls);
void RplWriteClassSum();
void RplWriteClassSum2();

// What RplCopyFile copies out of "DATA.BIN", and n for each.
enum RplCopy : int32_t {
    RPL_COPY_PORTRAIT = 0, // n a class: "c%02x.png"
    RPL_COPY_BAR = 1,      // n 0..3: "bfill_r.png", "bfill_g.png", "bfill_b.png", "bfill_y.png"
    RPL_COPY_STYLE = 2,    // "vd.css"
    RPL_COPY_TITLE = 3,    // "title.jpg"
    RPL_COPY_BANNER = 4,   // "banner.gif"
    RPL_COPY_HELP = 5,     // "help.html"
    RPL_COPY_SKL_ICON = 6, // n an icon number 0..63: "skl%02x.png"
};
// Copies one archive entry byte for byte into the folder. An entry the
// archive does not hold leaves an earlier copy as it is.
void RplCopyFile(int32_t what, int32_t n);

// The classes of the four class menus: the male and the female player
// classes, the summoned creatures and the monsters.
struct RplClassSet {
    int32_t first, count;
};
inline constexpr int kRplClassMenus = 4;
inline constexpr RplClassSet rpl_class_menu[kRplClassMenus] = {
    {0, 16}, {16, 16}, {32, 6}, {64, 40}};
