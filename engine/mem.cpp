/*
 * Carves one caller-supplied buffer into blocks by first fit, keeping all bookkeeping in
 * mem_entry, outside the arena. Entries in use form a doubly linked list in offset order headed by
 * entry 0, so free space is simply the gaps between neighbours and freeing is an unlink. MemInit
 * has to run first, because every search starts from the sentinel it places.
 */
#include "engine/mem.h"

#include <cstdio>
#include <cstring>

MemEntry mem_entry[kMemEntryCount];

namespace {

uint8_t* g_mem_buffer = nullptr;
uint8_t* g_mem_base = nullptr;
// Entry 1023 is never handed out.
constexpr int kMemFirstUnusable = kMemEntryCount - 1;
// The sentinel at offset 0 keeps the first 64 bytes for itself.
constexpr uint32_t kMemSentinelSize = 64;

bool InUse(int16_t handle) {
    return handle > 0 && handle < kMemEntryCount && mem_entry[handle].used != 0;
}

} // namespace

void MemInit(uint8_t* buffer) {
    g_mem_buffer = buffer;
    // Adding 128 before rounding down moves the base 1 to 128 bytes in: address 0x1000 gives
    // 0x1080, and so does 0x1001.
    const uintptr_t addr = reinterpret_cast<uintptr_t>(buffer) + 128;
    g_mem_base = buffer + ((addr & ~uintptr_t{127}) - reinterpret_cast<uintptr_t>(buffer));
    std::memset(mem_entry, 0, sizeof(mem_entry));
    mem_entry[0].used = 1;
    mem_entry[0].ofs = 0;
    mem_entry[0].size = kMemSentinelSize;
    std::memset(g_mem_base, 0, kMemArenaSize);
}

int16_t MemAlloc(uint32_t size) {
    if (size < 4) return 0;
    // Blocks stay 4-byte aligned, so odd sizes take the next multiple of 4
    // (in 64 bits, so that no size wraps around).
    const uint64_t need = (uint64_t{size} + 3) & ~uint64_t{3};
    int index = 1;
    while (index < kMemFirstUnusable && mem_entry[index].used != 0) ++index;
    if (index >= kMemFirstUnusable) return 0;
    MemEntry* e = &mem_entry[index];

    MemEntry* block = &mem_entry[0];
    for (; block->next != nullptr; block = block->next) {
        const uint32_t gap = block->next->ofs - (block->ofs + block->size);
        // With the sentinel ending at 64 and the next block at 96, the gap is 32, so a request for
        // 30 bytes (need 32) fits.
        if (gap >= need) {
            *e = MemEntry{1, block->ofs + block->size, static_cast<uint32_t>(need), block->next,
                          block};
            block->next->prev = e;
            block->next = e;
            return static_cast<int16_t>(index);
        }
    }
    const uint32_t ofs = block->ofs + block->size;
    // A block ending exactly at the arena's end is refused too.
    if (ofs + need >= kMemArenaSize) {
        std::printf("]]]] Memory-Over %x %x\n", ofs, size);
        return 0;
    }
    *e = MemEntry{1, ofs, static_cast<uint32_t>(need), nullptr, block};
    block->next = e;
    return static_cast<int16_t>(index);
}

void MemFree(int16_t handle) {
    // Handle 0 is rejected here, so the sentinel stays and e->prev is never null below.
    if (!InUse(handle)) return;
    MemEntry* e = &mem_entry[handle];
    e->prev->next = e->next;
    if (e->next != nullptr) e->next->prev = e->prev;
    *e = MemEntry{};
}

void* MemPtr(int16_t handle) {
    return InUse(handle) ? g_mem_base + mem_entry[handle].ofs : nullptr;
}

uint8_t* MemBase() { return g_mem_base; }

const uint8_t* MemBuffer() { return g_mem_buffer; }

uint32_t MemSize(int16_t handle) {
    return handle >= 0 && handle < kMemEntryCount ? mem_entry[handle].size : 0;
}

int MemCountUsed() {
    int n = 0;
    // The sentinel counts as well: the result is 1 right after MemInit.
    for (const MemEntry& e : mem_entry) n += e.used != 0 ? 1 : 0;
    return n;
}
