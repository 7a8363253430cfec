// PNG files in memory: RGBA, 8 bits per channel, no time stamp, so the bytes
// depend on the pixels alone.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

// Level 9 for the archive (smallest), lower for quick review pictures.
std::vector<uint8_t> EncodePng(const Image& img, int compression = 9);
