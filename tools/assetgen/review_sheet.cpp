/*
 * Enlarges each texture page twice, once for a file of its own and once for its place on the
 * contact sheet, which is written last when every cell is filled.
 */
#include "tools/assetgen/review_sheet.h"

#include <cstdio>
#include <fstream>

#include "tools/assetgen/png_file.h"

namespace {

constexpr int kPageZoom = 3;
constexpr int kSheetZoom = 2;
constexpr int kSheetColumns = 8;
constexpr int kGap = 8;

// Transparent texels show a dark checkerboard, so black glows and holes both read.
Image OnCheckerboard(const Image& src, int zoom) {
    // Enlarging comes first, so the squares stay 8 pixels wide at either zoom.
    Image out = ScaleNearest(src, zoom);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            // Only fully transparent pixels are replaced; partly transparent ones keep their
            // alpha.
            if (out.At(x, y).a != 0) continue;
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            out.At(x, y) = dark ? Opaque(40, 44, 52) : Opaque(64, 70, 80);
        }
    }
    return out;
}

void WritePng(const std::filesystem::path& path, const Image& img) {
    // Level 1 trades file size for speed on these large pictures.
    const std::vector<uint8_t> bytes = EncodePng(img, 1);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

} // namespace

void WriteReviewSheet(const std::filesystem::path& dir, const std::vector<Image>& pages) {
    std::filesystem::create_directories(dir);
    const int cell = 256 * kSheetZoom + kGap;
    // Rounds up, so a part-filled last row still gets space: 32 pages give 39 / 8 = 4 rows.
    const int rows = (static_cast<int>(pages.size()) + kSheetColumns - 1) / kSheetColumns;
    // The extra gap closes the right and bottom edges: 8 * 520 + 8 = 4168 pixels wide.
    Image sheet(kSheetColumns * cell + kGap, rows * cell + kGap);
    sheet.Fill(0, 0, sheet.Width(), sheet.Height(), Opaque(200, 200, 200));
    for (size_t p = 0; p < pages.size(); ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "page%02zu.png", p);
        WritePng(dir / name, OnCheckerboard(pages[p], kPageZoom));
        const int col = static_cast<int>(p) % kSheetColumns,
                  row = static_cast<int>(p) / kSheetColumns;
        sheet.Blit(OnCheckerboard(pages[p], kSheetZoom), kGap + col * cell, kGap + row * cell);
    }
    WritePng(dir / "contact_sheet.png", sheet);
}
