// How fighting characters move over the field: the step along an angle, the
// distance and angle toward a goal, and the wall sliding that keeps them off
// blocked cells. Shared by the player's units and the enemies.
#pragma once
#include <cstdint>

struct Chr;

// Steps s world units along angle a (4096 to a turn): x -= s sin(a) / 4096,
// z -= s cos(a) / 4096, each quotient truncated toward zero. Angle 2048 walks
// toward +z, 3072 toward +x.
void ChrStep(Chr& c, int32_t s, int32_t a);
// The same step of a point, as the missiles fly.
void ChrStepPoint(int32_t& x, int32_t& z, int32_t s, int32_t a);

// The ground distance from the character to (x, z), summed in 64 bits: a
// point across the whole field is as far as it looks, never "near" by a
// 32-bit wrap.
int32_t ChrDistanceTo(const Chr& c, int32_t x, int32_t z);
// The angle that ChrStep takes to walk toward (x, z); 2048 when there.
int32_t ChrAngleTo(const Chr& c, int32_t x, int32_t z);

// 1 when the cell under (x, z) is blocked for walking, else 0; off the map counts as blocked.
int ChrCellBlocked(int32_t x, int32_t z);

// A step aside when characters push one another: x0, y0, z0 take the
// position, ChrStep moves it, and a step ending on a blocked cell is undone.
// 1 when it was undone, else 0.
int ChrPushStep(Chr& c, int32_t s, int32_t a);

// Undoes this frame's move into a blocked cell axis by axis, from x0, z0:
// each axis moves half a walk step in the direction it moved (an axis that
// did not move counts as moving toward +x or +z), and an axis whose half step
// is blocked stays; y goes back to y0. A move that ended on an open cell is kept.
void ChrWallSlide(Chr& c);
