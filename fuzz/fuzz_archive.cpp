// The archive and its message table: whatever "DATA.BIN" holds, reading its
// directory, any entry whole or in part, and every guide message stays within
// the buffers given.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/arc.h"
#include "engine/mem.h"
#include "engine/mes.h"
#include "fuzz/fuzz_folder.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];
constexpr uint32_t kEntryBuffer = 65'536;
std::vector<uint8_t> entry(kEntryBuffer + 1);

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_folder::Enter();
    MemInit(arena);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::Write("DATA.BIN", data, size);
    ArcInit();
    MesLoad();
    for (int n = 0; n < 4096; ++n) {
        // A text must end inside the table.
        if (std::strlen(MesGet(n)) > 16'384) __builtin_trap();
    }
    for (int e = -1; e <= kArcEntryCount; ++e) {
        const uint32_t got = ArcRead(entry.data(), kEntryBuffer, e);
        if (got > kEntryBuffer || got > ArcSize(e)) __builtin_trap();
        const uint32_t size_e = ArcSize(e);
        const uint32_t tail = ArcReadPart(entry.data(), 16, e, size_e > 16 ? size_e - 16 : 0);
        if (tail > 16) __builtin_trap();
    }
    return 0;
}
