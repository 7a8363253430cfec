// The memory arena: 8 MB handed out in blocks named by 16-bit handles.
#pragma once
#include <cstdint>

inline constexpr uint32_t kMemArenaSize = 0x800000;
inline constexpr int kMemEntryCount = 1024;
// The static buffer the arena lives in: the arena starts at its first
// 128-byte boundary past the start, so it is 128 bytes longer than the arena.
inline constexpr uint32_t kMemBufferSize = kMemArenaSize + 128;

struct MemEntry {
    int32_t used;   // non-zero = in use
    uint32_t ofs;   // offset of the block from the arena base
    uint32_t size;  // bytes
    MemEntry* next; // neighbouring blocks in offset order, or none
    MemEntry* prev;
};

extern MemEntry mem_entry[kMemEntryCount];

void MemInit(uint8_t* buffer);
// Handle 1..1022, or 0 when no handle or no room is left.
int16_t MemAlloc(uint32_t size);
void MemFree(int16_t handle);
// The block of a handle in use, else none.
void* MemPtr(int16_t handle);
uint8_t* MemBase();
// The static buffer the arena was set up in (its base lies up to 128 bytes in).
const uint8_t* MemBuffer();
uint32_t MemSize(int16_t handle);
int MemCountUsed();
