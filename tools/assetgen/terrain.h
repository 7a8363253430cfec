// Terrain pages 16 to 19: tile t lies at ((t mod 8) x 32, ((t div 8) mod 8) x 32)
// on page 16 + t div 64; page 19 holds the 64 frames of the water animation.
#pragma once
#include <array>

#include "tools/assetgen/image.h"

constexpr int kTerrainPages = 4;
constexpr int kFirstTerrainPage = 16;
constexpr int kOpenWaterTile = 160;

std::array<Image, kTerrainPages> MakeTerrainPages();

// Page 19: frame s (0..63) at ((s mod 8) x 32, ((s div 8 + 1) mod 8) x 32), each
// repeating seamlessly with itself, the last frame leading back into the first.
Image MakeWaterPage();
