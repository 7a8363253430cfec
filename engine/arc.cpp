/*
 * Reads numbered entries out of one archive file through a directory held in memory. ArcInit must
 * run first, once the memory arena is up, since it borrows a block there; until then the directory
 * is all empty entries. A read looks up offset and size in that directory, then opens, seeks,
 * reads and closes the file anew, so no handle stays open between calls.
 */
#include "engine/arc.h"

#include <algorithm>
#include <cstring>

#include "engine/math.h"
#include "engine/mem.h"
#include "platform/files.h"

namespace {

constexpr const char* kArcName = "DATA.BIN";
constexpr uint32_t kArcHeadSize = 8192; // the directory lies within these bytes
constexpr uint32_t kArcBlockSize = 16384;
constexpr uint32_t kArcDirStart = 16;
constexpr uint32_t kArcEntrySize = 8;

struct ArcEntry {
    uint32_t ofs;  // from the start of the file
    uint32_t size; // bytes
};

ArcEntry arc_dir[kArcEntryCount];

} // namespace

void ArcInit() {
    std::memset(arc_dir, 0, sizeof(arc_dir));
    const int16_t block = MemAlloc(kArcBlockSize);
    uint8_t* head = static_cast<uint8_t*>(MemPtr(block));
    if (head == nullptr) return;
    // Bytes the file does not hold read as zero, and only entries that lie
    // wholly within what was read are taken.
    std::memset(head, 0, kArcHeadSize);
    // Stays 0 when the file cannot be opened; the zeroed head then gives a count of 0.
    uint32_t got = 0;
    if (FileHandle* f = FileOpen(kArcName, FILE_OPEN_READ)) {
        got = FileRead(f, head, kArcHeadSize);
        FileClose(f);
    }
    // A count with its top bit set turns negative in the cast and is clamped to 0, so the loop
    // cannot run past arc_dir.
    const int32_t count = MathClamp(static_cast<int32_t>(ArcLe32(head)), 0, kArcEntryCount);
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t at = kArcDirStart + kArcEntrySize * static_cast<uint32_t>(k);
        // With got = 100, entry 10 at byte 96 would end at 104, so only entries 0 to 9 are taken.
        if (at + kArcEntrySize > got) break;
        arc_dir[k] = ArcEntry{ArcLe32(head + at), ArcLe32(head + at + 4)};
    }
    MemFree(block);
}

uint32_t ArcRead(void* dst, uint32_t capacity, int entry) {
    const uint32_t size = ArcSize(entry);
    if (size == 0 || size > capacity) return 0;
    return ArcReadPart(dst, size, entry, 0);
}

uint32_t ArcSize(int entry) {
    return entry < 0 || entry >= kArcEntryCount ? 0 : arc_dir[entry].size;
}

uint32_t ArcReadPart(void* dst, uint32_t size, int entry, uint32_t offset) {
    const uint32_t entry_size = ArcSize(entry);
    // Also turns away a bad entry number, whose size is 0, before arc_dir is indexed below. Past
    // this test entry_size - offset cannot wrap: size 1000, offset 900 and a request for 200 give
    // 100.
    if (offset >= entry_size) return 0;
    const uint32_t want = std::min(size, entry_size - offset);
    FileHandle* f = FileOpen(kArcName, FILE_OPEN_READ);
    if (f == nullptr) return 0;
    uint32_t got = 0;
    const int64_t at = int64_t{arc_dir[entry].ofs} + offset; // may lie past 4 GB
    if (FileSeek(f, at, FILE_SEEK_SET) != 0) got = FileRead(f, dst, want);
    FileClose(f);
    return got;
}
