// The five save slots: one file each in the game folder's "save" folder,
// "save\save00.dat" .. "save\save04.dat", which must already exist (the game
// creates neither the folder nor a slot). A slot holds the calendar, the gold,
// the clear counts and the 64 roster records; the slot lists read only its
// first 32 bytes.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "world/battle_stage.h"
#include "world/chr.h"

inline constexpr int kSaveSlotCount = 5;

// The first 32 bytes of a slot.
struct SaveHeader {
    int32_t used; // 1 in every slot the game writes; 0 = empty
    int32_t year, month, day;
    int32_t time; // the hour
    int32_t minute;
    int32_t second; // the frame tick within the minute
    int32_t gold;
};

// The whole slot file, byte for byte: little-endian 32-bit integers, then the
// roster records exactly as held in memory. No magic, version or checksum.
struct SaveFile {
    SaveHeader head;
    int32_t clear_cnt[kBtlPlaceCount][kBtlLevelCount]; // place-major
    Chr chr[kChrSouCount];
};
static_assert(std::endian::native == std::endian::little, "the file is the memory image");
static_assert(std::is_trivially_copyable_v<SaveFile>);
static_assert(std::has_unique_object_representations_v<SaveFile>, "no padding bytes");
static_assert(sizeof(SaveHeader) == 32 && sizeof(SaveFile) == 26'528);
static_assert(offsetof(SaveFile, head) == 0 && offsetof(SaveHeader, used) == 0);
static_assert(offsetof(SaveHeader, year) == 4 && offsetof(SaveHeader, month) == 8);
static_assert(offsetof(SaveHeader, day) == 12 && offsetof(SaveHeader, time) == 16);
static_assert(offsetof(SaveHeader, minute) == 20 && offsetof(SaveHeader, second) == 24);
static_assert(offsetof(SaveHeader, gold) == 28);
static_assert(offsetof(SaveFile, clear_cnt) == 32 && offsetof(SaveFile, chr) == 160);

// The header of a slot as its list shows it. A slot that cannot be opened, or
// holds fewer than 32 bytes, reads as all zeros: an empty slot.
void SaveReadHeader(int32_t slot, SaveHeader* dst);

// Builds the image of the calendar, the gold, the clear counts and the roster
// in buf and puts it in the slot, when the slot file exists. The image goes
// to a temporary file beside the slot first, which is checked, flushed and
// then takes the slot's place, so that the slot never holds a part of one.
// 1 when the slot holds the whole new image; 0 leaves the slot as it was.
int SaveWrite(int32_t slot, SaveFile* buf);

// Reads the slot into buf and takes it over into the calendar, the gold, the
// clear counts and the roster, only when the whole image was read and is in
// use. What the game could not have written is mended on the way in: names
// end within their field, classes, skills and the current skill slot lie in
// their tables, the roster is the player's side, the calendar lies within its
// ranges and no clear count is negative. 1 when loaded; 0 changes nothing.
int SaveRead(int32_t slot, SaveFile* buf);
