// The billboard of a fighting character: a cell of its class's sprite sheet,
// picked by the walk animation and the facing, standing on its ground point.
// Shared by the player's units and the enemies.
#pragma once
#include <cstdint>

#include "engine/prim3d.h"

struct Chr;

// The walk cycle's column for the animation counter (0..63): 0, 1, 0, 2 for
// walk type 0, else 0, 1, 2, 0.
int32_t ChrSpriteFrame(int32_t counter, int32_t walk);
// The sheet row of a facing: 0 within a quarter turn of -z (down the top
// view), 1 within a quarter turn of +z.
int32_t ChrSpriteRow(int32_t yaw);

// Queues the character standing, with a cell of cell_w by cell_h texels drawn
// 8 world units to the texel, while it is within 4096 of the camera north or
// south, in the standing billboards' depth band.
void ChrSpriteStanding(Prim3d* prim, PrimBill* bill, const Chr& c, int32_t counter, int16_t cell_w,
                       int16_t cell_h);
// Queues the character lying fallen: the 32 by 32 cell at (216, 0), 256 units square.
void ChrSpriteFallen(Prim3d* prim, PrimBill* bill, const Chr& c);
