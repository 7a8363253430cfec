// Whole characters: the three of a new game, a character of any class made
// ready in a record, and an enemy at a given level.
#pragma once
#include <cstdint>

#include "world/chr.h"

inline constexpr int kStartingPartySize = 3; // roster slots 0..2 of a new game

// Fills roster slots 0..2 with "Lamza", "Erica" and "Syun" at level 1, each
// with one level's growth already in its values. The roster is cleared first
// by the caller.
void ChrCreateStartingParty();
// A complete character of class cls in chr, at the free spot nearest (x, z):
// a player class with its 20 start bonuses, any other with two levels' growth
// (shown as level 1); team 0 for a player class, 2 otherwise.
void ChrCreateRoster(Chr* chr, int32_t cls, int32_t sex, int32_t x, int32_t z);
// An enemy of class cls at `level` in chr, at the free spot nearest (x, z),
// named from name (stored through ChrSetName), with behaviour alg.
void ChrCreateEnemy(Chr* chr, int32_t cls, const char* name, int32_t sex, int32_t level,
                    int32_t alg, int32_t x, int32_t z);
