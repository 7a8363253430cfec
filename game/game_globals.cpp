/*
 * Gives the shared mode, camera, selection, gold and battle variables their storage, all zero
 * until other code sets them.
 */
#include "game/game_globals.h"

int32_t g_mode = 0;
int32_t g_input_mode = 0;
int32_t g_field_mode = 0;
int32_t g_field_x = 0;
int32_t g_field_y = 0;
int32_t g_field_z = 0;
int32_t g_field_lim_x = 0;
int32_t g_field_lim_z = 0;
// Zero is a unit id here; nothing selected is 0x2000.
int32_t g_sel_chr = 0;
int32_t g_sel_chr_s = 0;
int32_t g_guide_mes = 0;
int32_t g_start_x = 0;
int32_t g_start_z = 0;
int32_t g_retreat = 0;
int32_t g_gold = 0;
int32_t g_townin_mode = 0;
int32_t g_new_game = 0;
int32_t g_btl_place = 0;
int32_t g_btl_lv = 0;
