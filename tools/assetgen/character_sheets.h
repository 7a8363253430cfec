// Character sheets 0 to 11 (texture pages 4 to 15): for every class a block of
// 3 frames by 2 rows (facing the viewer, facing away) at its place on its sheet,
// and the fallen pose at (216, 0) of each player sheet.
#pragma once
#include <array>

#include "tools/assetgen/image.h"

constexpr int kCharacterSheets = 12;

struct SpritePlace {
    int sheet, u, v, w, h; // block origin and cell size
};

// Where class row cls is drawn, or a sheet of -1 for rows without a picture.
SpritePlace ClassSpritePlace(int cls);

std::array<Image, kCharacterSheets> MakeCharacterSheets();
