// "DATA.BIN": a 32-bit entry count, 12 unread bytes, then a directory of
// (offset, size) pairs, and the entries' bytes behind it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The game reads entries up to 223 (the skill icons), so the directory holds 224.
constexpr int kArchiveEntries = 224;

class ArchiveWriter {
  public:
    ArchiveWriter() : entries_(kArchiveEntries) {}
    void Set(int entry, std::vector<uint8_t> bytes) {
        entries_.at(static_cast<size_t>(entry)) = std::move(bytes);
    }
    std::vector<uint8_t> Bytes() const;

  private:
    std::vector<std::vector<uint8_t>> entries_;
};
