// The graphics device stand-in: a 640x480 32-bit colour target with a 16-bit
// depth buffer. Shared by both back ends; presents through video.h.
#pragma once
#include <cstdint>

// Clears the colour target to 0xAARRGGBB and the depth buffer to depth (0..1).
void GfxClear(uint32_t argb, float depth);
void GfxBeginScene();
void GfxEndScene();
// Shows the target as it stands (the image drawn by the previous frame).
void GfxPresent();
