// The generator's output for one test: assetgen runs into a fresh folder, and the
// archive's entries and the decoded texture pages are read from there.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/assetgen.h"
#include "tests/support/temp_dir.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // empty when the bytes are not a PNG file
    // Four bytes a pixel, rows without padding: at width 256, pixel (3, 2) starts at byte (2 * 256
    // + 3) * 4 = 2060. The caller keeps x and y inside the picture.
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4];
    }
};

inline Picture DecodePng(const std::string& bytes) {
    Picture p;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return p;
    // Set between the two calls: the first reads the header, the second converts to this format,
    // so any PNG colour type comes out as RGBA.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) return p;
    p.width = static_cast<int>(img.width);
    p.height = static_cast<int>(img.height);
    p.rgba = std::move(buf);
    return p;
}

class GeneratedData {
  public:
    GeneratedData() : exit_code_(RunAssetgen(dir_.Path())), archive_(dir_.Read("DATA.BIN")) {}

    int ExitCode() const { return exit_code_; }
    const TempDir& Dir() const { return dir_; }
    const std::string& Archive() const { return archive_; }

    // Reads past the end give 0, so an empty archive has an entry count of 0 instead of crashing
    // the test.
    uint32_t U32(size_t at) const {
        uint32_t v = 0;
        if (at + 4 <= archive_.size()) std::memcpy(&v, archive_.data() + at, 4);
        return v;
    }
    int32_t EntryCount() const { return static_cast<int32_t>(U32(0)); }
    // Entry 4, for example, has its offset at byte 48 and its size at byte 52.
    uint32_t EntryOffset(int k) const { return U32(16 + 8 * static_cast<size_t>(k)); }
    uint32_t EntrySize(int k) const { return U32(20 + 8 * static_cast<size_t>(k)); }
    std::string Entry(int k) const {
        if (k >= EntryCount() ||
            static_cast<size_t>(EntryOffset(k)) + EntrySize(k) > archive_.size())
            return {};
        return archive_.substr(EntryOffset(k), EntrySize(k));
    }
    // Page 0 is entry 4 and page 31 is entry 35. An absent entry decodes to a Picture with empty
    // rgba.
    Picture Page(int p) const { return DecodePng(Entry(4 + p)); }

  private:
    // Members initialise in this order, which the constructor relies on: the folder exists, then
    // the generator fills it, then the archive is read.
    TempDir dir_;
    int exit_code_;
    std::string archive_;
};
