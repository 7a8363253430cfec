#include "platform/sdl/sdl_present.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/video.h"

namespace {

SDL_Window* g_window = nullptr;
// The renderer path: the renderer and its streaming texture.
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
bool g_waits = false;
// The surface path: the surface the picture was last fitted to, and where.
SDL_Surface* g_surface = nullptr;
SDL_Rect g_fit{};
// The device's picture as a surface, for SDL's own scaling where ours does not serve.
SDL_Surface* g_picture = nullptr;

// The software rasterizers of Mesa, which OpenGL falls back to without a
// graphics card, name themselves so.
bool SoftwareGl(const char* name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, soft) != nullptr) return true;
    return false;
}

bool OnHardware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
        std::strcmp(info.name, "software") == 0)
        return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return true;
    // The renderer's context is current: ask OpenGL who draws.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
    return name != nullptr && !SoftwareGl(reinterpret_cast<const char*>(name));
}

bool OpenRenderer(bool vsync) {
    if (!SdlDisplayHasGpu(g_window)) return false;
    g_renderer = SDL_CreateRenderer(
        g_window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (g_renderer == nullptr) return false;
    if (OnHardware(g_renderer)) {
        g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kVideoWidth, kVideoHeight);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(g_renderer, &info);
        g_waits = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (g_texture != nullptr) return true;
    }
    SDL_DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    return false;
}

void PresentRendered(const uint32_t* pixels) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(g_renderer, &w, &h);
    const SDL_Rect fit = SdlFitPicture(w, h);
    SDL_UpdateTexture(g_texture, nullptr, pixels, kVideoWidth * 4);
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, nullptr, &fit);
    SDL_RenderPresent(g_renderer);
}

// Each picture pixel as a k x k block, rows copied rather than recomputed.
void ScaleByWhole(const uint32_t* pixels, SDL_Surface* s, const SDL_Rect& fit) {
    const int k = fit.w / kVideoWidth;
    auto* base = static_cast<uint8_t*>(s->pixels) + fit.y * s->pitch + fit.x * 4;
    for (int y = 0; y < kVideoHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + y * k * s->pitch);
        const uint32_t* src = pixels + y * kVideoWidth;
        if (k == 1) {
            std::memcpy(row, src, kVideoWidth * 4);
            continue;
        }
        for (int x = 0; x < kVideoWidth; ++x) std::fill_n(row + x * k, k, src[x]);
        for (int i = 1; i < k; ++i) std::memcpy(base + (y * k + i) * s->pitch, row, fit.w * 4);
    }
}

void PresentOnSurface(const uint32_t* pixels) {
    SDL_Surface* s = SDL_GetWindowSurface(g_window);
    if (s == nullptr) return;
    const SDL_Rect fit = SdlFitPicture(s->w, s->h);
    // A new surface (the window changed size) is cleared once: the borders stay black.
    const bool fresh = s != g_surface || !SDL_RectEquals(&fit, &g_fit);
    g_surface = s;
    g_fit = fit;
    if (fresh) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    const bool same_layout = s->format->format == SDL_PIXELFORMAT_RGB888 ||
                             s->format->format == SDL_PIXELFORMAT_ARGB8888;
    const bool whole = fit.w % kVideoWidth == 0 && fit.w / kVideoWidth == fit.h / kVideoHeight &&
                       fit.h % kVideoHeight == 0;
    if (same_layout && whole && !SDL_MUSTLOCK(s)) {
        ScaleByWhole(pixels, s, fit);
    } else {
        // Any other surface: SDL converts and scales.
        if (g_picture == nullptr || g_picture->pixels != pixels) {
            SDL_FreeSurface(g_picture);
            g_picture = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(pixels), kVideoWidth, kVideoHeight, 32, kVideoWidth * 4,
                SDL_PIXELFORMAT_ARGB8888);
        }
        SDL_Rect to = fit;
        if (g_picture != nullptr) SDL_BlitScaled(g_picture, nullptr, s, &to);
    }
    SDL_UpdateWindowSurface(g_window);
}

} // namespace

SDL_Rect SdlFitPicture(int w, int h) {
    const int k = std::min(w / kVideoWidth, h / kVideoHeight);
    int fw = kVideoWidth * k, fh = kVideoHeight * k;
    if (k < 1) {
        // Smaller than the picture: shrink it, keeping its shape.
        fw = std::min(w, h * kVideoWidth / kVideoHeight);
        fh = std::min(h, w * kVideoHeight / kVideoWidth);
    }
    return SDL_Rect{(w - fw) / 2, (h - fh) / 2, fw, fh};
}

bool SdlPresentOpen(SDL_Window* window, bool vsync) {
    g_window = window;
    if (OpenRenderer(vsync)) return true;
    // Straight to the window: SDL would otherwise put a renderer behind the
    // surface, the very one just turned down.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    g_waits = false;
    return SDL_GetWindowSurface(window) != nullptr;
}

bool SdlPresentWaitsForDisplay() { return g_waits; }

void SdlPresentFrame(const uint32_t* pixels) {
    if (g_renderer != nullptr) {
        PresentRendered(pixels);
    } else {
        PresentOnSurface(pixels);
    }
}

void SdlPresentClose() {
    if (g_texture != nullptr) SDL_DestroyTexture(g_texture);
    if (g_renderer != nullptr) SDL_DestroyRenderer(g_renderer);
    SDL_FreeSurface(g_picture);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_picture = nullptr;
    g_surface = nullptr;
    g_fit = SDL_Rect{};
    g_waits = false;
    g_window = nullptr;
}
