// Page 28: the status window's panel, 210 x 108 at (0, 0), the top 36 rows of it
// in the compact layout. It is drawn over the window's numbers, bars and figure, so
// it stays transparent wherever they appear and holds only captions and rules.
#pragma once
#include "tools/assetgen/image.h"

Image MakeStatusPanelPage();
