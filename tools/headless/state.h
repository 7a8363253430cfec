// The driver's JSON snapshot of the game after a frame.
#pragma once
#include <string>

std::string StateSnapshot(int frame);
// Notes which sound index each loaded sound has; call before every frame.
void StateRememberSounds();

// The field map, one character class per cell and a row per line, for review.
std::string StateMapDump();
