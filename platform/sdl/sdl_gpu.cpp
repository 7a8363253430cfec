// Whether the display has a graphics card that OpenGL draws with. Without
// one, OpenGL draws in software (Mesa's llvmpipe), which takes more of the
// processor than the surface path's own scale and, once loaded, keeps its
// threads and memory for the whole run: so it is not even tried. An X server
// lends a card for direct rendering through DRI3 or DRI2, or NVIDIA's GLX.
#include <SDL.h>
#include <SDL_syswm.h>

#include <initializer_list>

#include "platform/sdl/sdl_present.h"

bool SdlDisplayHasGpu(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Other systems than X cannot be asked: their renderer is tried.
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return true;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error) != 0)
            return true;
    }
    return false;
}
