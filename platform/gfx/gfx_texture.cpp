// Texture pages from image files in memory.
#include <algorithm>

#include "platform/gfx.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_trace.h"
#include "platform/image.h"

namespace {

constexpr uint32_t kPageBytes = kGfxTextureSize * kGfxTextureSize * 4;
// What the device reports as texture memory before any page is made.
constexpr uint32_t kTextureMemory = 64u << 20;

} // namespace

int32_t GfxCreateTextureFromFileInMemory(GfxDevice* dev, const void* data, uint32_t size,
                                         GfxTexture** texture) {
    *texture = nullptr;
    Image img;
    if (ImageDecode(data, size, &img) == 0) return GFX_ERR_INVALIDCALL;
    if (dev->texture_bytes + kPageBytes > kTextureMemory) return GFX_ERR_OUTOFVIDEOMEMORY;
    auto* t = new GfxTexture;
    t->device = dev;
    t->id = dev->next_texture_id++;
    t->format = img.has_alpha ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8;
    t->texels =
        std::make_unique<uint32_t[]>(static_cast<size_t>(kGfxTextureSize) * kGfxTextureSize);
    // The page is fitted from the image's top-left corner; what the image does
    // not cover is transparent (opaque black in a format without alpha).
    const uint32_t pad = img.has_alpha ? 0 : 0xff000000u;
    std::fill_n(t->texels.get(), kGfxTextureSize * kGfxTextureSize, pad);
    const int w = std::min(img.width, kGfxTextureSize);
    const int h = std::min(img.height, kGfxTextureSize);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = &img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width)];
        std::copy_n(src, w, &t->texels[static_cast<size_t>(y) * kGfxTextureSize]);
    }
    dev->texture_bytes += kPageBytes;
    gfx::TraceCreateTexture(t);
    *texture = t;
    return GFX_OK;
}

int32_t GfxGetLevelDesc(GfxTexture* texture, GfxSurfaceDesc* desc) {
    *desc = GfxSurfaceDesc{texture->format, GFX_RTYPE_SURFACE, 0, GFX_POOL_MANAGED, kPageBytes,
                           kGfxTextureSize, kGfxTextureSize};
    return GFX_OK;
}

uint32_t GfxGetAvailableTextureMem(GfxDevice* dev) { return kTextureMemory - dev->texture_bytes; }

void GfxReleaseTexture(GfxTexture* texture) {
    if (texture == nullptr) return;
    GfxDevice* dev = texture->device;
    // Recorded draws may still read it.
    gfx::Finish(dev);
    if (dev->texture == texture) {
        dev->texture = nullptr;
        dev->state_changed = true;
    }
    dev->texture_bytes -= kPageBytes;
    gfx::TraceReleaseTexture(texture);
    delete texture;
}
