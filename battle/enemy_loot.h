// What a dead enemy leaves: loot for the field and experience for its killer.
#pragma once
#include <cstdint>

struct Chr;

// 11 deaths in 12 drop coins, up to lv + 3 of them and never more than 16.
inline constexpr uint32_t kEnemyLootOdds = 12;
inline constexpr int32_t kEnemyLootCoinsMax = 16;
// Of the rest, 10 in 16 drop a stat item and the others a scroll.
inline constexpr uint32_t kEnemyLootStatOdds = 16;
inline constexpr uint32_t kEnemyLootStatWins = 10;
// A stat item or scroll thrown out at this many world units per frame.
inline constexpr int32_t kEnemyLootSpeed = 2;
// Heard when a stat item or scroll drops.
inline constexpr int kEnemySndLoot = 13;

// One death's loot at the enemy's ground point: a spray of coins, or a stat
// item, or the scroll of a skill drawn by the rows' loot weights and the
// enemy's level (none when no row wins its draw). Items go behind the
// field-object anchor.
void EnemyDropLoot(const Chr& enemy);
// Pays the enemy's killer (dmg_id) experience by the enemy's level against
// its own; nobody is paid when dmg_id names no field record.
void EnemyPayKiller(const Chr& enemy);
