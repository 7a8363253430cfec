// Page 3: the label lists' number cells 0..127, 30 x 16 each, eight to a row.
#pragma once
#include "tools/assetgen/image.h"

// Drawn from the finished page 2, so a cell looks exactly like the same number that
// the game writes as font-1 text once it reaches 128.
Image MakeNumberPage(const Image& font_page);
