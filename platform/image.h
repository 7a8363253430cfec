// Image files to and from 32-bit 0xAARRGGBB pixels.
#pragma once
#include <cstdint>

// Writes a PNG of w x h pixels. 1 on success, 0 on failure.
int ImageWritePng(const char* path, const uint32_t* pixels, int w, int h);
