// Nova (kind 72): the blast a LightBall leaves where it strikes. Two shock
// rings spread from the point, 16 frames apart, and 16 frames after the
// second every unit of another side 1..1400 from the point takes a magic hit.
// It draws nothing itself.
#pragma once
#include <cstdint>
#include <type_traits>

struct Gtsk;

inline constexpr int32_t kNovaRadius = 1400;
inline constexpr int32_t kNovaPause = 16; // frames between the rings and the blast

// NovaWork.state
enum NovaState : int32_t {
    NOVA_FIRST_RING = 0,
    NOVA_SECOND_RING = 1,
    NOVA_BLAST = 2,
    NOVA_DONE = 3,
};

struct NovaWork {
    int32_t actor, target, skill;
    int32_t x, z;  // the centre
    int32_t state; // NovaState
    int32_t count;
};
static_assert(std::is_standard_layout_v<NovaWork>);

// Reads the actor (param[2]), the struck target (param[3]), the skill
// (param[4]) and the centre x (param[5]) and z (param[7]).
void NovaInit(Gtsk* task);
void NovaMain(Gtsk* task);
