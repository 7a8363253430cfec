/*
 * Starts the game and hands its result back as exit code.
 */
#include "engine/game_main.h"

int main() { return GameMain(); }
