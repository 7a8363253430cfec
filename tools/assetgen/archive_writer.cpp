/*
 * Lays the archive out in one pass: a zeroed header and directory first, then the bytes of each
 * entry in turn, its directory pair filled in just before they are appended.
 */
#include "tools/assetgen/archive_writer.h"

namespace {

constexpr uint32_t kDirectoryStart = 16;

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

std::vector<uint8_t> ArchiveWriter::Bytes() const {
    // With 224 entries the data starts at 16 + 8 * 224 = 1808.
    const uint32_t data_start = kDirectoryStart + 8 * static_cast<uint32_t>(entries_.size());
    std::vector<uint8_t> out(data_start, 0);
    PutU32(out, 0, static_cast<uint32_t>(entries_.size()));
    for (size_t k = 0; k < entries_.size(); ++k) {
        const auto offset = static_cast<uint32_t>(out.size());
        const auto size = static_cast<uint32_t>(entries_[k].size());
        // An empty entry gets offset 0, not the place where the next one starts.
        PutU32(out, kDirectoryStart + 8 * k, size != 0 ? offset : 0);
        PutU32(out, kDirectoryStart + 8 * k + 4, size);
        out.insert(out.end(), entries_[k].begin(), entries_[k].end());
    }
    return out;
}
