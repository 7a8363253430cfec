/*
 * Compresses an image to PNG wholly in memory. libpng is given the address of the output vector as
 * its io pointer, and AppendBytes gets it back to add each piece at the end, so the vector must
 * outlive the write struct.
 */
#include "tools/assetgen/png_file.h"

#include <png.h>

#include <cstdlib>

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

} // namespace

std::vector<uint8_t> EncodePng(const Image& img, int compression) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here, so this must run before the other png calls.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        // Only an allocation failure inside libpng gets here; the generator cannot go on.
        std::abort();
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_compression_level(png, compression);
    if (compression < 6) png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.Width()),
                 static_cast<png_uint_32>(img.Height()), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static_assert(sizeof(Rgba) == 4);
    for (int y = 0; y < img.Height(); ++y) {
        // Rows go out straight from the image's memory, so a row's pixels must lie side by side.
        png_write_row(png, reinterpret_cast<png_const_bytep>(&img.At(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
