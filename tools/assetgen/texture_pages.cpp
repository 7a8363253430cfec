/*
 * Assembles the full set of texture pages by calling one builder per page, or one per run of
 * pages, and storing each result at its index. A page that no builder fills stays a blank 256 x
 * 256 image, so the vector has kTexturePages entries either way.
 */
#include "tools/assetgen/texture_pages.h"

#include "tools/assetgen/character_sheets.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/glyphs.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/numbers.h"
#include "tools/assetgen/pointer_items.h"
#include "tools/assetgen/scenery.h"
#include "tools/assetgen/status_panel.h"
#include "tools/assetgen/terrain.h"
#include "tools/assetgen/title_logo.h"

std::vector<Image> MakeTexturePages() {
    std::vector<Image> pages(kTexturePages, Image(256, 256));
    pages[0] = MakeFontPage0();
    pages[1] = MakeFontPage1();
    pages[2] = MakeFontPage2();
    // Takes the finished page 2 as input, so it must follow that assignment; any earlier, pages[2]
    // would still be blank.
    pages[3] = MakeNumberPage(pages[2]);
    std::array<Image, kCharacterSheets> sheets = MakeCharacterSheets();
    for (int s = 0; s < kCharacterSheets; ++s)
        pages[static_cast<size_t>(kFirstSheetPage + s)] = std::move(sheets[static_cast<size_t>(s)]);
    std::array<Image, kTerrainPages> terrain = MakeTerrainPages();
    for (int p = 0; p < kTerrainPages; ++p)
        pages[static_cast<size_t>(kFirstTerrainPage + p)] =
            std::move(terrain[static_cast<size_t>(p)]);
    pages[20] = MakeWeaponPage();
    pages[21] = MakeGlowPage();
    pages[22] = MakeFlamePage();
    pages[24] = MakeExplosionPage();
    pages[kSkillIconPage] = MakeIconPage();
    pages[27] = MakePointerPage();
    pages[28] = MakeStatusPanelPage();
    pages[29] = MakeTitleLogoPage();
    pages[30] = MakeSceneryPage();
    return pages;
}
