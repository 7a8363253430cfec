// The device's states and frame calls. Draws are recorded and carried out
// when the scene ends or the target is needed.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gfx.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_trace.h"
#include "platform/video.h"

namespace gfx {

// Commands refer to the other lists by index, so all the lists are emptied together. Clearing a
// vector keeps its capacity, which lets the next batch record without growing them again.
void Recording::Reset() {
    pipes.clear();
    cmds.clear();
    clears.clear();
    tris.clear();
    rects.clear();
    lines.clear();
    points.clear();
}

void Flush(GfxDevice* dev) {
    // Only commands count as work. A pipeline recorded without a command stays in the list, and
    // its index remains usable.
    if (dev->rec.Empty()) return;
    if (dev->workers_drawing) {
        WorkersSubmit(dev);
    } else {
        DrawBand(dev, dev->rec, 0, kHeight);
        dev->rec.Reset();
    }
    // The recording now holds no pipelines, so the next draw has to add its own even if no state
    // has changed since.
    dev->state_changed = true;
}

// Flush may only hand the batch over, so the wait is what makes the target complete. It depends on
// the threads existing, not on whether they draw this frame.
void Finish(GfxDevice* dev) {
    Flush(dev);
    if (dev->workers != nullptr) WorkersWait(dev);
}

// Draws with no state change between them share one entry: three in a row on a fresh recording all
// get index 0, and the first after a change gets 1.
uint32_t CurrentPipeline(GfxDevice* dev) {
    if (dev->state_changed || dev->rec.pipes.empty()) {
        Pipeline p = dev->state;
        // A plain pointer goes into the copy, so the texels must stay alive until this batch has
        // been drawn.
        p.texels = dev->texture != nullptr ? dev->texture->texels.get() : nullptr;
        dev->rec.pipes.push_back(p);
        dev->state_changed = false;
    }
    return static_cast<uint32_t>(dev->rec.pipes.size() - 1);
}

} // namespace gfx

using gfx::Flush;

int32_t GfxPresent(GfxDevice* dev) {
    gfx::TracePresent();
    gfx::Finish(dev);
    VideoPresent(dev->color.get());
    // The plan needs an idle set of workers, hence after Finish, and last frame's pixel count,
    // hence before the reset below.
    gfx::WorkersPlan(dev);
    dev->frame_pixels = 0;
    return GFX_OK;
}

int32_t GfxClear(GfxDevice* dev, uint32_t argb, float depth) {
    gfx::TraceClear(argb, depth);
    // std::clamp would let NaN through, so NaN is turned into the farthest depth first.
    const float d = std::isnan(depth) ? 1.0f : std::clamp(depth, 0.0f, 1.0f);
    // Maps 0..1 to 0..65535, halves away from zero: 0.5 gives 32767.5, stored as 32768.
    const auto d16 = static_cast<uint16_t>(std::lround(static_cast<double>(d) * 65535.0));
    gfx::Recording& rec = dev->rec;
    rec.clears.push_back(gfx::ClearCmd{argb | 0xff000000u, d16});
    // Queued like a draw, so it keeps its place among the draws around it; it works outside a
    // scene too.
    rec.cmds.push_back(
        gfx::Cmd{gfx::CMD_CLEAR, static_cast<uint32_t>(rec.clears.size() - 1), 0, gfx::kHeight});
    return GFX_OK;
}

int32_t GfxBeginScene(GfxDevice* dev) {
    gfx::TraceCall("BeginScene");
    if (dev->in_scene) return GFX_ERR_INVALIDCALL;
    dev->in_scene = true;
    return GFX_OK;
}

int32_t GfxEndScene(GfxDevice* dev) {
    gfx::TraceCall("EndScene");
    if (!dev->in_scene) return GFX_ERR_INVALIDCALL;
    dev->in_scene = false;
    // Does not wait: worker threads may still be drawing when this returns. GfxPresent and
    // GfxTarget do the waiting.
    Flush(dev);
    return GFX_OK;
}

const uint32_t* GfxTarget(GfxDevice* dev) {
    gfx::Finish(dev);
    return dev->color.get();
}

void GfxSetRenderState(GfxDevice* dev, GfxRenderState state, uint32_t value) {
    gfx::TraceRenderState(state, value);
    gfx::Pipeline& s = dev->state;
    // Compared with the result below, so that setting a state to the value it already has does not
    // cost a new pipeline entry.
    const gfx::Pipeline before = s;
    const bool valid_blend = value >= GFX_BLEND_ZERO && value <= GFX_BLEND_SRCALPHASAT;
    switch (state) {
    case GFX_RS_ZENABLE: s.z_enable = value != 0; break;
    case GFX_RS_ZWRITEENABLE: s.z_write = value != 0; break;
    case GFX_RS_ALPHATESTENABLE: s.alpha_test = value != 0; break;
    case GFX_RS_ALPHAFUNC: s.alpha_func = value; break;
    // Keeps the low byte, the range of a pixel's alpha: 0x1ff becomes 0xff.
    case GFX_RS_ALPHAREF: s.alpha_ref = value & 0xff; break;
    case GFX_RS_ALPHABLENDENABLE: s.blend = value != 0; break;
    case GFX_RS_SRCBLEND:
        if (valid_blend) s.src_blend = value;
        break;
    case GFX_RS_DESTBLEND:
        if (valid_blend) s.dst_blend = value;
        break;
    }
    if (!(before == s)) dev->state_changed = true;
}

void GfxSetTextureStageState(GfxDevice* dev, GfxStageState state, uint32_t value) {
    gfx::TraceStageState(state, value);
    gfx::Pipeline& s = dev->state;
    const gfx::Pipeline before = s;
    switch (state) {
    case GFX_TSS_COLOROP: s.color_op = value; break;
    case GFX_TSS_COLORARG1: s.color_arg1 = value; break;
    case GFX_TSS_COLORARG2: s.color_arg2 = value; break;
    case GFX_TSS_ALPHAOP: s.alpha_op = value; break;
    case GFX_TSS_ALPHAARG1: s.alpha_arg1 = value; break;
    case GFX_TSS_ALPHAARG2: s.alpha_arg2 = value; break;
    case GFX_TSS_ALPHAARG0: s.alpha_arg0 = value; break;
    case GFX_TSS_MAGFILTER:
        // Reduced to two values, so NONE and POINT compare equal and switching between them
        // records no new pipeline.
        s.mag_filter = value == GFX_TEXF_LINEAR ? GFX_TEXF_LINEAR : GFX_TEXF_POINT;
        break;
    case GFX_TSS_MINFILTER:
        s.min_filter = value == GFX_TEXF_LINEAR ? GFX_TEXF_LINEAR : GFX_TEXF_POINT;
        break;
    }
    if (!(before == s)) dev->state_changed = true;
}

void GfxSetTexture(GfxDevice* dev, GfxTexture* texture) {
    gfx::TraceTexture(texture);
    if (dev->texture == texture) return;
    dev->texture = texture;
    dev->state_changed = true;
}

void GfxSetVertexFormat(GfxDevice* dev, uint32_t fvf) {
    gfx::TraceVertexFormat(fvf);
    if ((fvf & GFX_FVF_XYZRHW) == 0) return;
    // The layout is not part of Pipeline; it only says how vertices are read, so state_changed
    // stays as it is.
    dev->fvf = fvf & (GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_SPECULAR | GFX_FVF_TEX1);
}

int32_t GfxDrawPrimitiveUP(GfxDevice* dev, GfxPrimitiveType type, uint32_t count,
                           const void* vertices, uint32_t stride) {
    gfx::TraceDraw(type, count, vertices, stride, dev->fvf);
    // The stride may exceed the layout's size but not fall below it: with diffuse and texture
    // coordinates a vertex needs 16 + 4 + 8 = 28 bytes.
    if (!dev->in_scene || vertices == nullptr || stride < GfxVertexSize(dev->fvf) ||
        type < GFX_PT_POINTLIST || type > GFX_PT_TRIANGLESTRIP)
        return GFX_ERR_INVALIDCALL;
    gfx::RecordDraw(dev, type, count, static_cast<const uint8_t*>(vertices), stride);
    // The workers start on what is recorded so far while the caller records
    // the rest of the scene.
    if (dev->workers_drawing && dev->rec.cmds.size() >= gfx::kBatchCommands) Flush(dev);
    return GFX_OK;
}
