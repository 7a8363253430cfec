// The battle's stage, shared from the town's choice to the battle's end: the
// place and level chosen in town, the clear counts of every place and level
// (they make the enemies of the later places stronger, and are saved), and
// the player's request to retreat.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kBtlPlaceCount = 4; // island, plain, desert, ruins
inline constexpr int kBtlLevelCount = 8;

// The places by g_btl_place, as the place window and the conquest banner name them.
inline constexpr std::array<const char*, kBtlPlaceCount> place_name = {"island", "plain", "desert",
                                                                       "ruins"};
// The name of a place; a place outside 0..3 reads as the first.
inline const char* BtlPlaceName(int32_t place) {
    return place_name[place >= 0 && place < kBtlPlaceCount ? static_cast<std::size_t>(place) : 0];
}

extern int32_t g_btl_place; // 0..3
extern int32_t g_btl_lv;    // 0..7
// Battles won by retreating with no enemy left, by [place][level].
extern int32_t g_clear_cnt[kBtlPlaceCount][kBtlLevelCount];
extern int32_t g_retreat; // 1 once the player asked to leave the battle
// 1 from the frame in which a dead enemy frees its record until the battle
// controller counts the kill in that frame: a flag, not a counter.
extern int32_t g_enemy_down;
