// A unit record as the battle tests place one in chr_game.
#pragma once
#include <cstdint>

#include "world/chr.h"

// A living record of the team standing at (x, z), with no target and level 1.
inline Chr& PlaceUnit(int id, int16_t team, int32_t x, int32_t z) {
    Chr& c = chr_game[id];
    c = Chr{};
    c.f = 1;
    c.team = team;
    c.lv = 1;
    c.hp = c.max_hp = 20 * 4096;
    c.mode = CHR_MODE_STAND;
    c.id1 = c.dmg_id = kChrNone;
    c.x = x;
    c.z = z;
    return c;
}
