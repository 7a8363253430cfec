// The graphics device: our software rasterizer, shared by both back ends.
//
// One 640x480 X8R8G8B8 colour target (destination alpha reads as opaque) and a
// 16-bit depth buffer; pre-transformed vertices only (screen x and y in pixels
// with pixel centres at integers, z in 0..1, a reciprocal w); one texture stage.
// Fixed conventions nobody changes: depth test "less or equal", triangles
// running counter-clockwise on the screen are culled, texture addressing wraps,
// specular addition is off, the texture factor is opaque white.
//
// Numbers that the game keeps in its data keep their usual values: blend
// factors 1..11, texture operations 1..26, texture arguments, formats and the
// result codes that the start-up log prints.
//
// Drawing is recorded and carried out at EndScene (or when the target is
// needed), by worker threads that each draw the rows of their own bands, so the
// image is the same whatever the number of threads.
#pragma once
#include <cstdint>

// Result codes.
inline constexpr int32_t GFX_OK = 0;
inline constexpr int32_t GFX_ERR_INVALIDCALL = static_cast<int32_t>(0x8876086cu);
inline constexpr int32_t GFX_ERR_NOTAVAILABLE = static_cast<int32_t>(0x8876086au);
inline constexpr int32_t GFX_ERR_OUTOFVIDEOMEMORY = static_cast<int32_t>(0x8876017cu);

// Pixel formats.
enum GfxFormat : int32_t {
    GFX_FMT_UNKNOWN = 0,
    GFX_FMT_R8G8B8 = 20,
    GFX_FMT_A8R8G8B8 = 21,
    GFX_FMT_X8R8G8B8 = 22,
    GFX_FMT_R5G6B5 = 23,
    GFX_FMT_X1R5G5B5 = 24,
    GFX_FMT_A1R5G5B5 = 25,
    GFX_FMT_A4R4G4B4 = 26,
    GFX_FMT_R3G3B2 = 27,
    GFX_FMT_A8 = 28,
    GFX_FMT_A8R3G3B2 = 29,
    GFX_FMT_X4R4G4B4 = 30,
    GFX_FMT_D16 = 80,
};

struct GfxDisplayMode {
    int32_t width;
    int32_t height;
    int32_t refresh_rate; // Hz, 0 = the adapter's default
    GfxFormat format;
};

enum GfxSwapEffect : int32_t { GFX_SWAP_DISCARD = 1 };
inline constexpr uint32_t GFX_PRESENTFLAG_LOCKABLE_BACKBUFFER = 1;
inline constexpr int32_t GFX_PRESENT_RATE_DEFAULT = 0;
inline constexpr uint32_t GFX_PRESENT_INTERVAL_ONE = 1;

struct GfxPresentParams {
    int32_t back_buffer_width;
    int32_t back_buffer_height;
    GfxFormat back_buffer_format;
    int32_t back_buffer_count;
    int32_t multisample; // 0 = none
    GfxSwapEffect swap_effect;
    int32_t windowed;
    int32_t auto_depth_stencil; // non-zero = the device makes the depth buffer
    GfxFormat auto_depth_stencil_format;
    uint32_t flags;
    int32_t refresh_rate;
    uint32_t presentation_interval;
};

enum GfxVertexProcessing : uint32_t {
    GFX_CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    GFX_CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};

// The display adapter, its modes and the device made on it.
struct GfxDriver;
struct GfxDevice;
struct GfxTexture;

// None when no display can be reached.
GfxDriver* GfxCreateDriver();
void GfxReleaseDriver(GfxDriver* driver);
int GfxAdapterCount(GfxDriver* driver);
// The display modes of the default adapter.
int GfxAdapterModeCount(GfxDriver* driver);
int32_t GfxEnumAdapterModes(GfxDriver* driver, int index, GfxDisplayMode* mode);
int32_t GfxGetAdapterDisplayMode(GfxDriver* driver, GfxDisplayMode* mode);
// Makes the one device: a 640x480 X8R8G8B8 back buffer with a D16 depth buffer.
// Full screen, the refresh rate must be 0 or that of a 640x480 mode of the
// back buffer's format. Other requests fail with GFX_ERR_INVALIDCALL or
// GFX_ERR_NOTAVAILABLE.
int32_t GfxCreateDevice(GfxDriver* driver, GfxVertexProcessing processing,
                        const GfxPresentParams* params, GfxDevice** device);
void GfxReleaseDevice(GfxDevice* device);
// Threads that draw a heavy scene; 1 draws on the calling thread alone. The
// default is the machine's core count, at most 8. Light frames are drawn on
// the calling thread whatever the count; the image is the same either way.
void GfxSetThreadCount(GfxDevice* device, int count);

// The frame.
int32_t GfxPresent(GfxDevice* device); // shows the target as it stands
int32_t GfxClear(GfxDevice* device, uint32_t argb, float depth);
int32_t GfxBeginScene(GfxDevice* device);
int32_t GfxEndScene(GfxDevice* device);
// The colour target (0xffRRGGBB) once all drawing so far is done.
const uint32_t* GfxTarget(GfxDevice* device);

enum GfxRenderState : int32_t {
    GFX_RS_ZENABLE,          // 1 = depth test (and depth write when enabled); default 1
    GFX_RS_ZWRITEENABLE,     // default 1
    GFX_RS_ALPHATESTENABLE,  // default 0
    GFX_RS_ALPHAFUNC,        // a GfxCmp; default ALWAYS
    GFX_RS_ALPHAREF,         // 0..255; default 0
    GFX_RS_ALPHABLENDENABLE, // default 0
    GFX_RS_SRCBLEND,         // a GfxBlend; default ONE
    GFX_RS_DESTBLEND,        // a GfxBlend; default ZERO
};

enum GfxCmp : uint32_t {
    GFX_CMP_NEVER = 1,
    GFX_CMP_LESS = 2,
    GFX_CMP_EQUAL = 3,
    GFX_CMP_LESSEQUAL = 4,
    GFX_CMP_GREATER = 5,
    GFX_CMP_NOTEQUAL = 6,
    GFX_CMP_GREATEREQUAL = 7,
    GFX_CMP_ALWAYS = 8,
};

// Blend factors; a value outside 1..11 is refused and the factor keeps its value.
enum GfxBlend : uint32_t {
    GFX_BLEND_ZERO = 1,
    GFX_BLEND_ONE = 2,
    GFX_BLEND_SRCCOLOR = 3,
    GFX_BLEND_INVSRCCOLOR = 4,
    GFX_BLEND_SRCALPHA = 5,
    GFX_BLEND_INVSRCALPHA = 6,
    GFX_BLEND_DESTALPHA = 7,
    GFX_BLEND_INVDESTALPHA = 8,
    GFX_BLEND_DESTCOLOR = 9,
    GFX_BLEND_INVDESTCOLOR = 10,
    GFX_BLEND_SRCALPHASAT = 11,
};

enum GfxStageState : int32_t {
    GFX_TSS_COLOROP,   // default MODULATE
    GFX_TSS_COLORARG1, // default TEXTURE
    GFX_TSS_COLORARG2, // default CURRENT
    GFX_TSS_ALPHAOP,   // default SELECTARG1
    GFX_TSS_ALPHAARG1, // default TEXTURE
    GFX_TSS_ALPHAARG2, // default CURRENT
    GFX_TSS_ALPHAARG0, // third argument of MULTIPLYADD and LERP; default CURRENT
    GFX_TSS_MAGFILTER, // default POINT
    GFX_TSS_MINFILTER, // default POINT
};

// Texture operations. DISABLE, and any number the device does not know, pass
// the stage's CURRENT input through; with one stage there is nothing for
// PREMODULATE, BUMPENVMAP and BUMPENVMAPLUMINANCE to act on, so the first
// passes its first argument and the other two pass CURRENT.
enum GfxTextureOp : uint32_t {
    GFX_TOP_DISABLE = 1,
    GFX_TOP_SELECTARG1 = 2,
    GFX_TOP_SELECTARG2 = 3,
    GFX_TOP_MODULATE = 4,
    GFX_TOP_MODULATE2X = 5,
    GFX_TOP_MODULATE4X = 6,
    GFX_TOP_ADD = 7,
    GFX_TOP_ADDSIGNED = 8,
    GFX_TOP_ADDSIGNED2X = 9,
    GFX_TOP_SUBTRACT = 10,
    GFX_TOP_ADDSMOOTH = 11,
    GFX_TOP_BLENDDIFFUSEALPHA = 12,
    GFX_TOP_BLENDTEXTUREALPHA = 13,
    GFX_TOP_BLENDFACTORALPHA = 14,
    GFX_TOP_BLENDTEXTUREALPHAPM = 15,
    GFX_TOP_BLENDCURRENTALPHA = 16,
    GFX_TOP_PREMODULATE = 17,
    GFX_TOP_MODULATEALPHA_ADDCOLOR = 18,
    GFX_TOP_MODULATECOLOR_ADDALPHA = 19,
    GFX_TOP_MODULATEINVALPHA_ADDCOLOR = 20,
    GFX_TOP_MODULATEINVCOLOR_ADDALPHA = 21,
    GFX_TOP_BUMPENVMAP = 22,
    GFX_TOP_BUMPENVMAPLUMINANCE = 23,
    GFX_TOP_DOTPRODUCT3 = 24,
    GFX_TOP_MULTIPLYADD = 25,
    GFX_TOP_LERP = 26,
};

// Texture arguments. CURRENT is the diffuse colour on the one stage; TEMP
// reads as transparent black, and so does any other value (the select mask 15
// among them). An unbound texture reads as opaque white.
enum GfxTextureArg : uint32_t {
    GFX_TA_DIFFUSE = 0,
    GFX_TA_CURRENT = 1,
    GFX_TA_TEXTURE = 2,
    GFX_TA_TFACTOR = 3,
    GFX_TA_SPECULAR = 4,
    GFX_TA_TEMP = 5,
    GFX_TA_SELECTMASK = 15,
};

// NONE, no filtering, samples as POINT does.
enum GfxFilter : uint32_t { GFX_TEXF_NONE = 0, GFX_TEXF_POINT = 1, GFX_TEXF_LINEAR = 2 };

void GfxSetRenderState(GfxDevice* device, GfxRenderState state, uint32_t value);
void GfxSetTextureStageState(GfxDevice* device, GfxStageState state, uint32_t value);
// None unbinds the stage.
void GfxSetTexture(GfxDevice* device, GfxTexture* texture);

// Vertex layout flags. Fields follow in this order: x, y, z, rhw (floats),
// diffuse, specular (0xAARRGGBB), u, v (floats, 1.0 = the texture's size).
inline constexpr uint32_t GFX_FVF_XYZRHW = 0x1;
inline constexpr uint32_t GFX_FVF_DIFFUSE = 0x2;
inline constexpr uint32_t GFX_FVF_SPECULAR = 0x4;
inline constexpr uint32_t GFX_FVF_TEX1 = 0x8;
// Bytes of one vertex of a layout.
constexpr uint32_t GfxVertexSize(uint32_t fvf) {
    return 16 + ((fvf & GFX_FVF_DIFFUSE) != 0 ? 4 : 0) + ((fvf & GFX_FVF_SPECULAR) != 0 ? 4 : 0) +
           ((fvf & GFX_FVF_TEX1) != 0 ? 8 : 0);
}
// A layout without XYZRHW is refused and the layout keeps its value.
void GfxSetVertexFormat(GfxDevice* device, uint32_t fvf);

enum GfxPrimitiveType : int32_t {
    GFX_PT_POINTLIST = 1,
    GFX_PT_LINELIST = 2,
    GFX_PT_LINESTRIP = 3,
    GFX_PT_TRIANGLELIST = 4,
    GFX_PT_TRIANGLESTRIP = 5,
};

// Draws `count` primitives from vertices in the caller's memory, which the
// device has copied what it needs of when the call returns. Only inside a
// scene. A vertex colour or texture coordinate without its field in the layout
// is opaque white or 0. Vertices whose depth lies outside 0..1 are clipped away;
// primitives with a coordinate that is not finite are dropped.
int32_t GfxDrawPrimitiveUP(GfxDevice* device, GfxPrimitiveType type, uint32_t count,
                           const void* vertices, uint32_t stride);

// Textures: every texture is a 256x256 page. An image of another size is
// fitted into the page from its top-left corner: cropped, or padded with
// transparent black (opaque black when the image has no alpha).
enum GfxResourceType : int32_t {
    GFX_RTYPE_SURFACE = 1,
    GFX_RTYPE_VOLUME = 2,
    GFX_RTYPE_TEXTURE = 3
};
enum GfxPool : int32_t { GFX_POOL_MANAGED = 1 };

struct GfxSurfaceDesc {
    GfxFormat format; // A8R8G8B8, or X8R8G8B8 for an image without alpha
    GfxResourceType type;
    uint32_t usage;
    GfxPool pool;
    uint32_t size; // bytes
    int32_t width;
    int32_t height;
};

inline constexpr int kGfxTextureSize = 256;

// Decodes a PNG or JPEG file held in memory into a new texture. Fails with
// GFX_ERR_INVALIDCALL (and no texture) when the bytes are not such an image.
int32_t GfxCreateTextureFromFileInMemory(GfxDevice* device, const void* data, uint32_t size,
                                         GfxTexture** texture);
// The description of the texture's one level.
int32_t GfxGetLevelDesc(GfxTexture* texture, GfxSurfaceDesc* desc);
uint32_t GfxGetAvailableTextureMem(GfxDevice* device);
void GfxReleaseTexture(GfxTexture* texture);

// Debugging: writes every device call from now until GfxTraceEnd into a text
// file (format described in platform/gfx/gfx_trace.cpp). 1 on success, 0 when
// the file cannot be written.
int GfxTraceBegin(const char* path, int frame);
int GfxTraceEnd();

// The work of the drawing traced since GfxTraceBegin: draws, their vertices,
// and the pixels their primitives cover on the screen (each triangle's area
// in the part of its bounding box on the screen; a line its length, a point
// one), an estimate that ranks frames by their raster work.
struct GfxTraceLoad {
    uint32_t draws = 0;
    uint64_t vertices = 0;
    uint64_t pixels = 0;
};
GfxTraceLoad GfxTraceLoadSoFar();
// Writes the device's states as they stand (every render and stage state,
// the bound texture and the vertex format) into the open trace as calls, so
// that a replay starts from them.
void GfxTraceState(GfxDevice* device);
// Writes each texture the last trace names (live at its start or made
// during it) as DIR/texture-ID.png, the file that replays the trace, unless
// that file is there already (texture pages never change). 1 on success, 0
// when a file cannot be written or a named texture has been released.
int GfxTraceSaveTextures(const char* dir);
