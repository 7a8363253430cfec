// Page 26: the skill icons, 16 x 16, with their highlighted twins 64 texels lower,
// and the effect signs (31 x 31 badges) that stand over units under a spell.
#pragma once
#include "tools/assetgen/image.h"

Image MakeIconPage();

// Icon 0..63 cut out of the finished page.
Image SkillIconImage(const Image& icon_page, int icon);
