// The 32 texture pages, archive entries 4 to 35, each 256 x 256.
#pragma once
#include <vector>

#include "tools/assetgen/image.h"

constexpr int kTexturePages = 32;
constexpr int kFirstPageEntry = 4;
constexpr int kFirstSheetPage = 4; // character sheet s is page s + 4
constexpr int kSkillIconPage = 26;

std::vector<Image> MakeTexturePages();
