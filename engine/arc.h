// "DATA.BIN": a directory of up to 511 entries in the first 8192 bytes of the
// file, followed by the entries' bytes anywhere in the file.
#pragma once
#include <cstdint>

inline constexpr int kArcEntryCount = 512; // entry numbers 0..511

// Reads the directory once at start-up. A missing or short file leaves the
// entries it does not hold empty.
void ArcInit();
// Reads the whole of `entry` into dst and returns the bytes actually read.
// An entry outside 0..511, a missing file, or an entry larger than
// `capacity` reads nothing and returns 0.
uint32_t ArcRead(void* dst, uint32_t capacity, int entry);
// For readers that take an entry in pieces: its size in bytes (0 outside
// 0..511), and up to `size` of its bytes from `offset` on into dst, returning
// the bytes actually read.
uint32_t ArcSize(int entry);
uint32_t ArcReadPart(void* dst, uint32_t size, int entry, uint32_t offset);

// The archive's numbers are little-endian whatever the machine.
inline uint32_t ArcLe16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
inline uint32_t ArcLe32(const uint8_t* p) { return ArcLe16(p) | ArcLe16(p + 2) << 16; }
