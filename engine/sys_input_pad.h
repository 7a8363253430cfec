// Sys_InputPad: reads the keyboard and mouse into g_sys once per frame, second
// in the run list, so every other task sees this frame's input.
#pragma once

struct Gtsk;

// Sets up the input devices. 1 only when a game controller was set up as well;
// keyboard and mouse work either way.
int InitInput();
void Sys_InputPadInit(Gtsk* task);
void ReleaseInput();
