// Coordinate blocks: how every 3-D primitive is placed in the world, through a
// chain of blocks that ends at the field's camera block, and the camera rig.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/mat.h"

// A block turns a point by its rotation, moves it by its translation, then
// hands it to its parent.
struct Coord {
    Coord* parent;      // none for the camera block
    int32_t tx, ty, tz; // world units
    int32_t rx, ry, rz; // 4096 to a turn
    Mat44 mat;          // written by CoordCalcMatrix
};
static_assert(std::is_standard_layout_v<Coord> && sizeof(Coord) == 96);
static_assert(offsetof(Coord, tx) == 8 && offsetof(Coord, rx) == 20 && offsetof(Coord, mat) == 32);

// mat = R * T without a parent, R * (T * parent's mat) with one. The parent's
// matrix is used as it stands: the parent must have been computed first.
void CoordCalcMatrix(Coord& coord);

// A camera looking from an eye at a target, as four blocks.
struct CamRig {
    int32_t eye_x, eye_y, eye_z;
    int32_t target_x, target_y, target_z;
    int32_t roll;
    int32_t zoom; // non-zero = on
    int32_t zoom_rate;
    int32_t zoom_num;
    int32_t zoom_den;
    int32_t pitch, yaw, roll_copy; // written
    Coord coord[4];
};
static_assert(std::is_standard_layout_v<CamRig> && offsetof(CamRig, pitch) == 44 &&
              offsetof(CamRig, coord) == 56 && sizeof(CamRig) == 440);

// Fills the rig's angles and its four blocks' translations and rotations from
// its eye, target, roll and zoom; parents and matrices are left alone. Pitch
// keeps its value when the eye is straight above or below the target, yaw when
// the two lie level in depth.
void CamLookAt(CamRig& rig);
