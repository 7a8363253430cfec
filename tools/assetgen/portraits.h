// Pictures copied into the replay pages: class portraits "c%02x.png" (entries 48 + c)
// and skill icons "skl%02x.png" (entries 160 + i).
#pragma once
#include <vector>

#include "tools/assetgen/image.h"

constexpr int kFirstPortraitEntry = 48;
constexpr int kFirstSkillIconEntry = 160;
constexpr int kSkillIcons = 64;

// The portrait of class row cls, 48 x 64: its front-facing first frame at twice its size
// (a dragon's 48 x 48 cell as it is, on the portrait's lower part).
Image ClassPortrait(const std::vector<Image>& pages, int cls);

// Whether the replay pages ever ask for the portrait of class row cls.
bool HasPortrait(int cls);

// Icon i, three times its size, for pages that show it at 24 x 24.
Image SkillIconFile(const std::vector<Image>& pages, int icon);
