// The driver's JSON snapshot of the game after a frame.
#pragma once
#include <string>

std::string StateSnapshot(int frame);
