// PNG files from memory through libpng, every colour type turned into 8-bit RGBA.
#include <png.h>

#include <cstdlib>
#include <cstring>

#include "platform/image.h"

namespace {

struct Reader {
    const uint8_t* data;
    uint32_t size;
    uint32_t pos;
};

void ReadBytes(png_structp png, png_bytep dst, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (n > r->size - r->pos) png_error(png, "truncated");
    std::memcpy(dst, r->data + r->pos, n);
    r->pos += static_cast<uint32_t>(n);
}

// libpng reports errors by a long jump; without a message handler it would print.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// libpng allocates a chunk's claimed length before reading it, so a few
// corrupt bytes could ask for gigabytes. Its own buffers (rows of at most
// kImageMaxSide pixels, the inflate window, chunk data no longer than the
// file) stay far below this; a larger request fails the decode instead.
constexpr png_alloc_size_t kLibpngAllocMax = 4u << 20;

png_voidp Allocate(png_structp, png_alloc_size_t n) {
    return n <= kLibpngAllocMax ? std::malloc(n) : nullptr;
}
void Free(png_structp, png_voidp p) { std::free(p); }

} // namespace

int ImageDecodePng(const uint8_t* data, uint32_t size, Image* out) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning,
                                               nullptr, Allocate, Free);
    if (png == nullptr) return 0;
    png_infop info = png_create_info_struct(png);
    Reader reader{data, size, 0};
    // Kept outside the jump's reach: locals changed after setjmp are unreliable.
    static thread_local std::vector<png_bytep> rows;
    Image& img = *out;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        img = Image{};
        return 0;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    png_set_user_limits(png, kImageMaxSide, kImageMaxSide);
    png_read_info(png, info);
    const png_byte color_type = png_get_color_type(png, info);
    const bool alpha =
        (color_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png); // bytes B, G, R, A: a little-endian 0xAARRGGBB
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    img.width = w;
    img.height = h;
    img.has_alpha = alpha;
    img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    rows.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(
            &img.pixels[static_cast<size_t>(y) * static_cast<size_t>(w)]);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
}
