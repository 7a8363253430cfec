// Program entry, start-up, the message loop and the frame.
#pragma once
#include <cstdint>

extern int32_t g_quit;

// The whole run: window, start-up, message loop, shutdown. Returns the exit code.
int GameMain();
int InitGame();
void GameFrame();
int ReleaseAll();
