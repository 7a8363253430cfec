/*
 * Defines the battle state other files share, starting with no clears or requests.
 */
#include "world/battle_stage.h"

int32_t g_btl_place = 0;
int32_t g_btl_lv = 0;
int32_t g_clear_cnt[kBtlPlaceCount][kBtlLevelCount] = {};
int32_t g_retreat = 0;
int32_t g_enemy_down = 0;
