/*
 * Encodes an image as a single-picture GIF without touching the disk: giflib hands its output to
 * AppendBytes, which collects it in the vector that EncodeGif returns. PaletteColor defines the
 * palette for both the file's colour table and the search in Nearest, so the indices always agree.
 */
#include "tools/assetgen/gif_file.h"

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>

namespace {

// giflib takes any count other than length as a failed write.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

constexpr int kCubeLevels = 6;
constexpr int kGreys = 40;

// Indices 0 to 215 are the cube, with red changing slowest, and 216 to 255 run from black to
// white. Index 37 is 1, 0, 1 in levels, or (51, 0, 51).
GifColorType PaletteColor(int i) {
    if (i < kCubeLevels * kCubeLevels * kCubeLevels) {
        auto level = [](int v) { return static_cast<GifByteType>(v * 51); };
        return {level(i / 36), level((i / 6) % 6), level(i % 6)};
    }
    const auto g = static_cast<GifByteType>((i - 216) * 255 / (kGreys - 1));
    return {g, g, g};
}

int Nearest(const Rgba& p) {
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const GifColorType c = PaletteColor(i);
        const int dr = p.r - c.Red, dg = p.g - c.Green, db = p.b - c.Blue;
        const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        // The strict comparison keeps the lowest index on a tie, so black takes 0 rather than 216.
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

} // namespace

std::vector<uint8_t> EncodeGif(const Image& img) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
    if (gif == nullptr) std::abort();
    GifColorType colors[256];
    for (int i = 0; i < 256; ++i) colors[i] = PaletteColor(i);
    ColorMapObject* map = GifMakeMapObject(256, colors);
    EGifSetGifVersion(gif, false);
    EGifPutScreenDesc(gif, img.Width(), img.Height(), 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, img.Width(), img.Height(), false, nullptr);
    std::vector<GifPixelType> line(static_cast<size_t>(img.Width()));
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x)
            line[static_cast<size_t>(x)] = static_cast<GifPixelType>(Nearest(img.At(x, y)));
        EGifPutLine(gif, line.data(), img.Width());
    }
    // Closing writes the end of the file, so it must come before out is returned.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}
