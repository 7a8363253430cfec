/*
 * Holds the starting scene and town-entry mode as shared globals.
 */
#include "engine/scene.h"

int32_t g_mode = SCENE_TITLE;
int32_t g_townin_mode = TOWNIN_CONTINUE;
