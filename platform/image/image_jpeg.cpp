// JPEG files from memory through libjpeg; grey images become grey RGB.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <vector>

#include "platform/image.h"

namespace {

// mgr must stay the first member: libjpeg hands back only a pointer to it, which OnError casts to
// the whole struct.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit never returns; its default handler would end the process.
void OnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}
void OnMessage(j_common_ptr) {}

} // namespace

int ImageDecodeJpeg(const uint8_t* data, uint32_t size, Image* out) {
    jpeg_decompress_struct cinfo{};
    ErrorJump err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    err.mgr.output_message = OnMessage;
    // Kept outside the jump's reach: locals changed after setjmp are unreliable.
    static thread_local std::vector<JSAMPLE> row;
    Image& img = *out;
    // Set before the first libjpeg call that can fail. It returns 0 at first and 1 after OnError
    // jumps, when a half-filled image is emptied.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        img = Image{};
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Checked after the header but before decompression starts, so an oversized image never gets a
    // pixel buffer. Colour images with four components, such as CMYK, are refused because libjpeg
    // does not convert them to RGB.
    if (cinfo.image_width > kImageMaxSide || cinfo.image_height > kImageMaxSide ||
        (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.num_components != 3)) {
        jpeg_destroy_decompress(&cinfo);
        img = Image{};
        return 0;
    }
    // Has to be set between reading the header and starting. It guarantees three samples a pixel,
    // which the row size and the loop below rely on.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width);
    const int h = static_cast<int>(cinfo.output_height);
    img.width = w;
    img.height = h;
    img.has_alpha = false;
    img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xff000000u);
    row.resize(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, which advances output_scanline.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        uint32_t* dst = &img.pixels[static_cast<size_t>(y) * static_cast<size_t>(w)];
        for (int x = 0; x < w; ++x) {
            const JSAMPLE* p = &row[static_cast<size_t>(x) * 3];
            // Samples 0x12, 0x34, 0x56 become 0xff123456.
            dst[x] = 0xff000000u | static_cast<uint32_t>(p[0]) << 16 |
                     static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 1;
}
