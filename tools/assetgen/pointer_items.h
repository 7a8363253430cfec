// Page 27: the pointer (an animated upper part and a lower part), the icons beside
// it, the spinning coin, the four stat items and the two click markers.
#pragma once
#include "tools/assetgen/image.h"

Image MakePointerPage();
