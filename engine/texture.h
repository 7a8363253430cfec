// The 32 texture pages, made from archive entries 4 to 35 at start-up.
#pragma once
#include "platform/gfx.h"

inline constexpr int kTexPageCount = 32;
inline constexpr int kTexFirstEntry = 4;
inline constexpr uint32_t kTexFileBufferSize = 524288;

// Page p, or none when it was never made (a page whose image could not be
// decoded stays none and draws as unbound, opaque white).
extern GfxTexture* g_tex[kTexPageCount];

// Loads every page, logging each one.
void ReadTexture();
// Releases every page present, in page order.
void ReleaseTexture();
