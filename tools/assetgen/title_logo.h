// Page 29: the title logo drawn over the white title bar: the wordmark in two
// halves of 145 x 31, the subtitle line, and the small emblem after it in its
// demo and hand-over forms. Dark ink on transparent texels.
#pragma once
#include "tools/assetgen/image.h"

Image MakeTitleLogoPage();
