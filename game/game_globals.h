// The game globals that the root controller resets, read across the game.
// The calendar globals live with the calendar, the clear counts with the battle.
#pragma once
#include <cstdint>

extern int32_t g_mode;       // 0 title, 1 town, 2 battle
extern int32_t g_input_mode; // bit 1: clicks select and order units; bit 2: the camera scrolls
extern int32_t g_field_mode; // 0 top view, 1 close view
extern int32_t g_field_x;    // the camera target
extern int32_t g_field_y;
extern int32_t g_field_z;
extern int32_t g_field_lim_x; // how far the camera may scroll
extern int32_t g_field_lim_z;
extern int32_t g_sel_chr; // the selected unit id, 0x2000 = none
extern int32_t g_sel_chr_s;
extern int32_t g_guide_mes; // the guide window's message number, 0 = none
extern int32_t g_start_x;   // the battle's start point
extern int32_t g_start_z;
extern int32_t g_retreat;
extern int32_t g_gold;
extern int32_t
    g_townin_mode; // 1: the next town entry starts a new game; 0 after a load; 2 after a battle
extern int32_t g_new_game;  // the title's flag: 1 after "New Game", 0 after "Continue"
extern int32_t g_btl_place; // 0..3, the coming battle's place
extern int32_t g_btl_lv;    // 0..7, its level
