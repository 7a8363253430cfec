// The pictures the headless driver writes (--shot), read back for a test and
// kept for review in VELDRUNE_PICTURE_DIR when that is set.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image.h"
#include "tests/support/temp_dir.h"

namespace driver_picture {

// The 640 by 480 picture of a file in the folder; all zero when it cannot be read.
inline Image Read(const TempDir& dir, const std::string& name) {
    const std::string png = dir.Read(name);
    Image img;
    EXPECT_EQ(ImageDecode(png.data(), static_cast<uint32_t>(png.size()), &img), 1) << name;
    if (img.pixels.size() != 640u * 480u) img.pixels.assign(640u * 480u, 0);
    return img;
}

inline uint32_t Px(const Image& img, int x, int y) {
    return img.pixels[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] | 0xff000000u;
}

inline void Keep(const TempDir& dir, const std::string& name) {
    if (const char* keep = std::getenv("VELDRUNE_PICTURE_DIR"))
        std::filesystem::copy_file(dir.Path() / name, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace driver_picture
