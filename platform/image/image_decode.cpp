/*
 * Picks the PNG or JPEG decoder by the data's first bytes and returns that decoder's result.
 */
#include <cstring>

#include "platform/image.h"

int ImageDecode(const void* data, uint32_t size, Image* out) {
    static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr) return 0;
    // The size is tested first, so memcmp never reads past a short buffer.
    if (size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0)
        return ImageDecodePng(bytes, size, out);
    if (size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return ImageDecodeJpeg(bytes, size, out);
    // Unlike a failed decode, this leaves *out as it was.
    return 0;
}
