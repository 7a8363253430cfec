// The frame trace: each device call, written as it is made while a trace is open.
#pragma once
#include <cstdint>

#include "platform/gfx.h"

namespace gfx {

// The names a trace gives render states, stage states and primitive types,
// in the order of their enums (primitive types from GFX_PT_POINTLIST).
inline constexpr const char* kTraceRenderStates[] = {
    "ZENABLE",  "ZWRITEENABLE",     "ALPHATESTENABLE", "ALPHAFUNC",
    "ALPHAREF", "ALPHABLENDENABLE", "SRCBLEND",        "DESTBLEND"};
inline constexpr const char* kTraceStageStates[] = {"COLOROP",   "COLORARG1", "COLORARG2",
                                                    "ALPHAOP",   "ALPHAARG1", "ALPHAARG2",
                                                    "ALPHAARG0", "MAGFILTER", "MINFILTER"};
inline constexpr const char* kTraceTypes[] = {"POINTLIST", "LINELIST", "LINESTRIP", "TRIANGLELIST",
                                              "TRIANGLESTRIP"};

// FNV-1a 32 of a texture's texels (0xAARRGGBB, row by row), as traces name it.
uint32_t TraceTextureHash(const GfxTexture* texture);
// The pixels of the screen that a draw of n vertices covers, as GfxTraceLoad counts them.
double TraceCovered(GfxPrimitiveType type, const uint8_t* vertices, uint32_t stride, uint32_t n);

void TracePresent();
void TraceClear(uint32_t argb, float depth);
void TraceCall(const char* name);
void TraceRenderState(GfxRenderState state, uint32_t value);
void TraceStageState(GfxStageState state, uint32_t value);
void TraceTexture(const GfxTexture* texture);
void TraceVertexFormat(uint32_t fvf);
void TraceDraw(GfxPrimitiveType type, uint32_t count, const void* vertices, uint32_t stride,
               uint32_t fvf);
void TraceCreateTexture(const GfxTexture* texture);
void TraceReleaseTexture(const GfxTexture* texture);

} // namespace gfx
