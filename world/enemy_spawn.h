// A battle's enemies, placed from the formation table of its place and level.
#pragma once
#include <cstdint>

struct EnemyForm;

// Enemy records fill chr_game from here up; the records below stay free for
// the first dispatched units.
inline constexpr int kEnemyFirstRecord = 8;

inline constexpr int kEnemyNameBufSize = 16;
// Each enemy's random name, before the enemy's record copies it.
extern char enemy_name_buf[kEnemyNameBufSize];

// Writes a random name into enemy_name_buf.
void EnemyMakeName();
// The level bonus of a formation: 0 on the island and on a place and level
// never cleared, else by the clear count. Place and level are clamped to the
// table as the formation rows are.
int32_t EnemyLevelBonus(int32_t place, int32_t level);
// Places the enemies of n formation rows as the formation of (place, level)
// would: the island's first levels draw near the south end, and the level
// bonus is that place and level's.
void EnemySpawnRows(const EnemyForm* rows, int n, int32_t place, int32_t level);
// Places the enemies of the formation of (place, level), clamped to the
// table, into chr_game from record kEnemyFirstRecord on, written without
// testing whether the records are free (the battle has just cleared them).
// Placement stops at the last record.
void EnemySpawnFormation(int32_t place, int32_t level);
