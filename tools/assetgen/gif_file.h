// GIF files in memory: a fixed palette of a 6 x 6 x 6 colour cube and 40 greys,
// each pixel taking its nearest palette colour.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

std::vector<uint8_t> EncodeGif(const Image& img);
