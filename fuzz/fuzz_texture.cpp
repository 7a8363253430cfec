// The texture page decoders: whatever an archived image holds, decoding it
// either fails or gives a picture of the size it says, within the limits.
#include <cstddef>
#include <cstdint>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Image img;
    if (ImageDecode(data, static_cast<uint32_t>(size), &img) == 0) return 0;
    if (img.width <= 0 || img.height <= 0 || img.width > kImageMaxSide ||
        img.height > kImageMaxSide ||
        img.pixels.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height))
        __builtin_trap();
    // Every pixel is read, so that one left unwritten shows under the sanitizers.
    for (uint32_t p : img.pixels)
        if (!img.has_alpha && (p >> 24) != 0xff) __builtin_trap();
    return 0;
}
