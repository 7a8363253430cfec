// Page 30: tree variant v at ((v mod 5) x 48, (v div 5) x 64), 48 x 64, standing
// on its bottom centre, and the recruiting board at (0, 192), 48 x 63.
#pragma once
#include "tools/assetgen/image.h"

Image MakeSceneryPage();
