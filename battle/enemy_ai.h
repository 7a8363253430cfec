// The enemies' behaviours, small machines in Chr.ai_m run once a frame by
// the Enemy task: a hunter (alg 1..7) stands until it is hit or, every 64
// frames, looks for a player-side unit within its radius and engages it; a
// roamer (alg 8, 9) walks to points of its own choosing and fights what it
// meets on the way; alg 0 and every other value do nothing.
#pragma once
#include <cstdint>

struct Chr;

// The radius of a hunter's search: 512 + 512 alg.
inline constexpr int32_t kEnemyHuntRadiusStep = 512;
// A roamer looks this far, and walks 240 frames of its step at a time.
inline constexpr int32_t kEnemyRoamRadius = 1280;
inline constexpr int32_t kEnemyRoamWalkFrames = 240;
// An idle enemy searches every this many frames.
inline constexpr int32_t kEnemyIdleFrames = 64;
// An engagement or a roaming walk is given up after this many frames.
inline constexpr int32_t kEnemyGiveUpFrames = 300;
// A search picks one of the first skill slots at random.
inline constexpr uint32_t kEnemySkillPick = 5;

// Enters behaviour state m with its counter at 0; a dead character (mode 8)
// enters CHR_AI_DEAD instead.
void ChrSetAiMode(Chr& c, int32_t m);

// One frame of the behaviour of enemy id, whose record is c, by its alg.
void EnemyAiRun(Chr& c, int32_t id);
void EnemyAiNone(Chr& c, int32_t id);
void EnemyAiHunt(Chr& c, int32_t id);
void EnemyAiRoam(Chr& c, int32_t id);
