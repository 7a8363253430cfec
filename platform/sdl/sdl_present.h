// How the finished 640x480 picture reaches the SDL window: through SDL's
// renderer where it runs on graphics hardware, else through the window's
// surface with a software scale, which takes less of the processor than any
// renderer does in software. Either way the picture is fitted to the size the
// window really has, measured again every frame.
#pragma once
#include <SDL.h>

// Where the picture goes in an output of w x h pixels: centred, scaled by the
// largest whole multiple that fits, or scaled down to fit (keeping its shape)
// when not even one does.
SDL_Rect SdlFitPicture(int w, int h);

// Picks the path for the window; `vsync` asks the renderer to wait for the
// display. False when neither path can be set up.
bool SdlPresentOpen(SDL_Window* window, bool vsync);
// Whether the presents wait for the display's refresh.
bool SdlPresentWaitsForDisplay();
// Whether a graphics card stands behind the window's display, where the
// system can tell; true where it cannot (sdl_gpu.cpp).
bool SdlDisplayHasGpu(SDL_Window* window);
void SdlPresentFrame(const uint32_t* pixels);
void SdlPresentClose();
