// PNG files in memory: RGBA, 8 bits per channel, no time stamp, so the bytes
// depend on the pixels alone.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

// Level 6 for the archive (small and quick), lower for review pictures.
std::vector<uint8_t> EncodePng(const Image& img, int compression = 6);
