// Between the SDL window and the SDL input: every event the window takes is
// shown to the input, which keeps its own key, button and focus state.
#pragma once
#include <SDL.h>

void SdlInputEvent(const SDL_Event& e);
