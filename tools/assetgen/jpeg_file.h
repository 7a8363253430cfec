// Baseline JPEG files in memory (no metadata, so the bytes depend on the pixels alone).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

std::vector<uint8_t> EncodeJpeg(const Image& img, int quality);
