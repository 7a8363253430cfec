/*
 * Creates the full-screen device by trying one group of settings after another until one works,
 * and releases it again. InitGraphics makes the driver, logs the display modes while collecting
 * the formats offered at 640x480, reads the desktop mode and hands the results to
 * CreateThroughStages. An attempt refills the shared g_present_params through SetPresentParams,
 * changes what its stage needs and leaves a new device in g_device. The first success ends the
 * search.
 */
#include "engine/graphics.h"

#include <array>
#include <cstddef>

#include "engine/log.h"
#include "engine/texture.h"

GfxDriver* g_d3d = nullptr;
GfxDevice* g_device = nullptr;
GfxPresentParams g_present_params{};

namespace {

constexpr int kModeFormatMax = 128;

// The back-buffer formats tried one by one in the last stage.
constexpr std::array<GfxFormat, 8> kBackBufferFormats = {
    GFX_FMT_X8R8G8B8, GFX_FMT_A8R8G8B8, GFX_FMT_R8G8B8, GFX_FMT_X1R5G5B5,
    GFX_FMT_A1R5G5B5, GFX_FMT_R8G8B8,   GFX_FMT_R5G6B5, GFX_FMT_R5G6B5,
};

// Names of formats 20 to 30 in the device log.
constexpr std::array<const char*, 11> kFormatNames = {
    " R8-G8-B8",    " A8-R8-G8-B8", " X8-R8-G8-B8", " R5-G6-B5",    " X1-R5-G5-B5", " A1-R5-G5-B5",
    " A4-R4-G4-B4", " R3-G3-B2",    " A8",          " A8-R3-G3-B2", " X4-R4-G4-B4",
};

// The names follow the format numbers without gaps, so the distance from the first is the index:
// format 24 takes entry 4, X1-R5-G5-B5. Outside the range the answer is null, which callers must
// test before printing.
const char* FormatName(GfxFormat f) {
    return f >= GFX_FMT_R8G8B8 && f <= GFX_FMT_X4R4G4B4
               ? kFormatNames[static_cast<std::size_t>(f - GFX_FMT_R8G8B8)]
               : nullptr;
}

void LogFormat(GfxFormat f) {
    if (const char* name = FormatName(f)) {
        LogPrint(name);
        LogPrint("\n");
    } else {
        LogPrintf("\tATHER\t%d\n", f);
    }
}

void LogError(int32_t r) {
    if (r == GFX_ERR_OUTOFVIDEOMEMORY) LogPrint("\t\tD3DERR_OUTOFVIDEOMEMORY\n");
    if (r == GFX_ERR_NOTAVAILABLE) LogPrint("\t\tD3DERR_NOTAVAILABLE\n");
    if (r == GFX_ERR_INVALIDCALL) LogPrint("\t\tD3DERR_INVALIDCALL\n");
}

// Tries whatever g_present_params holds at that moment, so it has to be filled first.
int32_t Attempt(GfxVertexProcessing processing) {
    return GfxCreateDevice(g_d3d, processing, &g_present_params, &g_device);
}

// Stages 2 to 5: one attempt, one line.
bool TryStage(const GfxDisplayMode& mode, int32_t rate, bool lockable, const char* label) {
    // Refilling undoes what an earlier stage changed. The overrides below must follow it, or they
    // would be lost.
    SetPresentParams(mode);
    g_present_params.refresh_rate = rate;
    // The lockable back buffer is the only flag SetPresentParams sets, so clearing the field drops
    // just that.
    if (!lockable) g_present_params.flags = 0;
    const bool ok = Attempt(GFX_CREATE_SOFTWARE_VERTEXPROCESSING) == GFX_OK;
    LogPrintf("\t%s\t%s\n", label, ok ? "OK" : "NG");
    return ok;
}

// Stages 6 and 7: an attempt with a back-buffer format.
bool TryFormat(const GfxDisplayMode& mode, GfxFormat format) {
    SetPresentParams(mode);
    // Replaces the fixed 60 Hz, so that a format is not refused merely for that rate.
    g_present_params.refresh_rate = GFX_PRESENT_RATE_DEFAULT;
    g_present_params.back_buffer_format = format;
    const int32_t r = Attempt(GFX_CREATE_SOFTWARE_VERTEXPROCESSING);
    if (r != GFX_OK) {
        LogError(r);
        return false;
    }
    const char* name = FormatName(format);
    // Passing null to %s is undefined, so a format without a name prints as nothing.
    LogPrintf("\tOK:%s\n", name != nullptr ? name : "");
    return true;
}

bool CreateThroughStages(const GfxDisplayMode& desktop, const GfxFormat* mode_formats,
                         int mode_format_count) {
    LogPrint(kLogSeparator);
    LogPrint("CreateDevice()\t\t\t");
    SetPresentParams(desktop);
    // The one attempt with hardware vertex processing, at the desktop's format and 60 Hz; the
    // later stages all use software.
    const int32_t r = Attempt(GFX_CREATE_HARDWARE_VERTEXPROCESSING);
    LogPrintf("%d\n", r);
    if (r == GFX_OK) return true;
    LogError(r);
    LogPrint("\t60Hz\tNG\n");
    if (TryStage(desktop, 75, true, "75Hz")) return true;
    if (TryStage(desktop, GFX_PRESENT_RATE_DEFAULT, true, "Def Hz")) return true;
    // Back to the 60 Hz of the first attempt, so that only the vertex processing differs from it.
    if (TryStage(desktop, 60, true, "SOFTWARE_VERTEXPROCESSING")) return true;
    if (TryStage(desktop, GFX_PRESENT_RATE_DEFAULT, false, "NO LOCK")) return true;
    LogPrint("\tBACKBUF_MODE_0\n");
    // Takes the formats the adapter lists at 640x480, in the adapter's order, and tries those the
    // table also holds. The stage after this one tries the whole table, listed or not.
    for (int i = 0; i < mode_format_count; ++i)
        for (GfxFormat f : kBackBufferFormats)
            if (f == mode_formats[i] && TryFormat(desktop, f)) return true;
    LogPrint("\tBACKBUF_MODE_1\n");
    for (GfxFormat f : kBackBufferFormats)
        if (TryFormat(desktop, f)) return true;
    return false;
}

} // namespace

void SetPresentParams(const GfxDisplayMode& mode) {
    g_present_params = GfxPresentParams{};
    g_present_params.back_buffer_width = 640;
    g_present_params.back_buffer_height = 480;
    // Only the format comes from the mode; its size and refresh rate are ignored in favour of
    // 640x480 at 60 Hz.
    g_present_params.back_buffer_format = mode.format;
    g_present_params.back_buffer_count = 1;
    g_present_params.multisample = 0;
    g_present_params.swap_effect = GFX_SWAP_DISCARD;
    g_present_params.windowed = 0;
    g_present_params.auto_depth_stencil = 1;
    g_present_params.auto_depth_stencil_format = GFX_FMT_D16;
    g_present_params.flags = GFX_PRESENTFLAG_LOCKABLE_BACKBUFFER;
    g_present_params.refresh_rate = 60;
    g_present_params.presentation_interval = GFX_PRESENT_INTERVAL_ONE;
}

int InitGraphics() {
    LogPrint(kLogSeparator);
    LogPrint("Direct3DCreate8()\n");
    g_d3d = GfxCreateDriver();
    if (g_d3d == nullptr) {
        LogPrint("NG\t\n");
        return 0;
    }
    LogPrint(kLogSeparator);
    LogPrint("GetAdapterCount()\t\t");
    LogPrintf("%d\n", GfxAdapterCount(g_d3d));
    LogPrint(kLogSeparator);
    LogPrint("GetAdapterModeCount()\t");
    const int mode_count = GfxAdapterModeCount(g_d3d);
    LogPrintf("%d\n", mode_count);

    LogPrint(kLogSeparator);
    LogPrint("EnumAdapterModes()\n");
    GfxFormat mode_formats[kModeFormatMax];
    int mode_format_count = 0;
    for (int i = 0; i < mode_count; ++i) {
        GfxDisplayMode m{};
        GfxEnumAdapterModes(g_d3d, i, &m);
        LogPrintf("\t%4d:\t%4d * %4d ", i, m.width, m.height);
        if (m.refresh_rate == 0) {
            LogPrint(" Def Hz");
        } else {
            LogPrintf("%3d Hz", m.refresh_rate);
        }
        LogFormat(m.format);
        // Stores one entry per mode, so a format offered at two refresh rates is kept twice. Once
        // 128 are held, further modes are still logged but not kept.
        if (m.width == 640 && m.height == 480 && mode_format_count < kModeFormatMax)
            mode_formats[mode_format_count++] = m.format;
    }

    LogPrint(kLogSeparator);
    LogPrint("GetAdapterDisplayMode()");
    GfxDisplayMode desktop{};
    const int32_t r = GfxGetAdapterDisplayMode(g_d3d, &desktop);
    LogPrintf("\t%d\n", r);
    // A negative result means failure. Without the desktop's format there is nothing to build the
    // first stages from, so no device is tried.
    if (r < 0) return 0;
    LogPrint("\t");
    LogPrintf("\t%4d * %4d ", desktop.width, desktop.height);
    if (desktop.refresh_rate == 0) {
        LogPrint(" Def Hz");
    } else {
        LogPrintf("%d Hz", desktop.refresh_rate);
    }
    LogFormat(desktop.format);

    return CreateThroughStages(desktop, mode_formats, mode_format_count) ? 1 : 0;
}

// Either object may be missing, as after a failed creation. Clearing the pointers keeps a second
// call from releasing the same object again.
void ReleaseGraphics() {
    ReleaseTexture();
    if (g_device != nullptr) GfxReleaseDevice(g_device);
    g_device = nullptr;
    if (g_d3d != nullptr) GfxReleaseDriver(g_d3d);
    g_d3d = nullptr;
}
