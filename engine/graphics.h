// The graphics device and its creation at start-up.
#pragma once
#include "platform/gfx.h"

// None until created, none again after release.
extern GfxDriver* g_d3d;
extern GfxDevice* g_device;
extern GfxPresentParams g_present_params;

// Creates the full-screen 640x480 device through the fall-back stages, logging
// each step. 1 when a device was created.
int InitGraphics();
// Fills g_present_params for an attempt with a display mode.
void SetPresentParams(const GfxDisplayMode& mode);
// Releases the texture pages, then the device, then the adapter object.
void ReleaseGraphics();
