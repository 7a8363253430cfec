#include "engine/mes.h"

#include <cstdint>
#include <cstring>

#include "engine/arc.h"

namespace {

constexpr uint32_t kMesBufSize = 16384;
constexpr int kMesTableEntry = 0;

// One byte more than the largest table: it stays zero, so a text that runs
// to the end of the table still ends inside the buffer.
uint8_t mes_buf[kMesBufSize + 1];
uint32_t mes_len = 0; // bytes loaded

} // namespace

void MesLoad() {
    std::memset(mes_buf, 0, sizeof(mes_buf));
    mes_len = ArcRead(mes_buf, kMesBufSize, kMesTableEntry);
}

const char* MesGet(int n) {
    // The first 16 bits give where the index starts; the next 16 are not read.
    const uint32_t index = ArcLe16(mes_buf);
    const uint32_t at = index + 2 * static_cast<uint32_t>(n & 0xfff);
    if (at + 2 > mes_len) return "";
    // Bit 15 of an index entry is not part of the offset.
    const uint32_t text = index + (ArcLe16(mes_buf + at) & 0x7fff);
    if (text >= mes_len) return "";
    return reinterpret_cast<const char*>(mes_buf + text);
}
