// The frame trace: each device call, written as it is made while a trace is open.
#pragma once
#include <cstdint>

#include "platform/gfx.h"

namespace gfx {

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
