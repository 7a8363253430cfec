/*
 * Cuts single pictures out of the finished texture pages and enlarges them by whole factors, which
 * keeps the pixels sharp.
 */
#include "tools/assetgen/portraits.h"

#include "tools/assetgen/character_sheets.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/texture_pages.h"

bool HasPortrait(int cls) { return (cls >= 0 && cls <= 37) || (cls >= 64 && cls <= 103); }

Image ClassPortrait(const std::vector<Image>& pages, int cls) {
    const SpritePlace p = ClassSpritePlace(cls);
    const Image& sheet = pages[static_cast<size_t>(kFirstSheetPage + p.sheet)];
    Image cell(p.w, p.h);
    cell.Blit(sheet, p.u, p.v, p.w, p.h, 0, 0);
    Image out(48, 64);
    // 64 - 48 puts the large cell at row 16; a 24 x 32 cell doubled fills the picture exactly.
    if (p.w == 48)
        out.Blit(cell, 0, 64 - 48);
    else
        out.Blit(ScaleNearest(cell, 2), 0, 0);
    return out;
}

Image SkillIconFile(const std::vector<Image>& pages, int icon) {
    return ScaleNearest(SkillIconImage(pages[kSkillIconPage], icon), 3);
}
