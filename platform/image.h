// Image files to and from 32-bit 0xAARRGGBB pixels.
#pragma once
#include <cstdint>
#include <vector>

// Writes a PNG of w x h pixels. 1 on success, 0 on failure.
int ImageWritePng(const char* path, const uint32_t* pixels, int w, int h);

struct Image {
    int width = 0;
    int height = 0;
    bool has_alpha = false;       // false: every pixel's alpha is 255
    std::vector<uint32_t> pixels; // row by row, 0xAARRGGBB
};

// Images larger than this on either side are refused rather than decoded.
inline constexpr int kImageMaxSide = 4096;

// Decodes a PNG or JPEG file held in memory, recognised by its signature.
// 1 on success; 0 for anything else, truncated or damaged files included.
int ImageDecode(const void* data, uint32_t size, Image* out);
// The same for one format each; ImageDecode picks between them.
int ImageDecodePng(const uint8_t* data, uint32_t size, Image* out);
int ImageDecodeJpeg(const uint8_t* data, uint32_t size, Image* out);
