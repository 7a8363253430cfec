/*
 * Turns archive entries into device textures and keeps them in g_tex. ReadTexture passes each
 * image through one shared memory block, so a page's file bytes last only until the next one is
 * read, and LogPage reports the outcome of each page. g_device must exist before ReadTexture,
 * because both the creation and the log use it.
 */
#include "engine/texture.h"

#include "engine/arc.h"
#include "engine/graphics.h"
#include "engine/log.h"
#include "engine/mem.h"

GfxTexture* g_tex[kTexPageCount] = {};

namespace {

void LogPage(int page, GfxTexture* tex) {
    LogPrintf("TEXTURE\t%d:\n", page);
    if (tex == nullptr) {
        LogPrint("\tNG\n");
        return;
    }
    GfxSurfaceDesc d{};
    GfxGetLevelDesc(tex, &d);
    LogPrintf("\t%d * %d", d.width, d.height);
    switch (d.format) {
    case GFX_FMT_R8G8B8: LogPrint("    R8-G8-B8 \n"); break;
    case GFX_FMT_A8R8G8B8: LogPrint(" A8-R8-G8-B8 \n"); break;
    case GFX_FMT_X8R8G8B8: LogPrint(" X8-R8-G8-B8 \n"); break;
    case GFX_FMT_R5G6B5: LogPrint("    R5-G6-B5 \n"); break;
    case GFX_FMT_X1R5G5B5: LogPrint(" X1-R5-G5-B5 \n"); break;
    case GFX_FMT_A1R5G5B5: LogPrint(" A1-R5-G5-B5 \n"); break;
    default: LogPrintf(" ATHER %d \n", d.format); break;
    }
    switch (d.type) {
    case GFX_RTYPE_SURFACE: LogPrint("\tSURFACE\t"); break;
    case GFX_RTYPE_VOLUME: LogPrint("\tVOLUME\t"); break;
    case GFX_RTYPE_TEXTURE: LogPrint("\tTEXTURE\t"); break;
    default: LogPrint(" OTHER\t\n"); break;
    }
    LogPrintf("\t%d\t%d\t0x%08x\t0x%08x\n", static_cast<int>(d.usage), d.pool, d.size,
              GfxGetAvailableTextureMem(g_device));
}

} // namespace

void ReadTexture() {
    LogPrint(kLogSeparator);
    LogPrint("ReadTexture()\n");
    const int16_t handle = MemAlloc(kTexFileBufferSize);
    void* buffer = MemPtr(handle);
    for (int p = 0; p < kTexPageCount; ++p) {
        LogPrint(kLogDashes);
        // Page 5 comes from entry 9. Without a buffer the size is 0, and each page still goes
        // through creation and logging.
        const uint32_t size =
            buffer != nullptr ? ArcRead(buffer, kTexFileBufferSize, p + kTexFirstEntry) : 0;
        // A missing or damaged image leaves the page unmade; it is not queried.
        GfxCreateTextureFromFileInMemory(g_device, buffer, size, &g_tex[p]);
        LogPage(p, g_tex[p]);
    }
    if (handle != 0) MemFree(handle);
}

void ReleaseTexture() {
    // The reference lets the loop clear the array slot itself, so a second call finds nothing to
    // release.
    for (GfxTexture*& t : g_tex) {
        if (t != nullptr) GfxReleaseTexture(t);
        t = nullptr;
    }
}
