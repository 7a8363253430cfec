// The damage of one hit between two units.
#pragma once
#include <cstdint>

// The form of a hit: which stats attack and which defend.
enum ChrDamageForm : int32_t {
    CHR_DMG_PHYSICAL = 0, // strength against vitality
    CHR_DMG_MAGIC = 1,    // intelligence against intelligence and vitality
};

// magic: a ChrDamageForm; attacker and defender are unit ids. Fixed point;
// 4096..524288 before the defender's barrier (which this may wear down or
// break, and which then swallows the whole hit) and its half-damage effect.
int32_t ChrCalcDamage(int32_t magic, int32_t attacker, int32_t defender);
// The same draw without the barrier and half-damage steps; changes no record.
int32_t ChrCalcDamageRaw(int32_t magic, int32_t attacker, int32_t defender);
