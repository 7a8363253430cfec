/*
 * Produces the replay pages' support files as finished bytes, one for each call of MakeReplayFile.
 * The pictures are painted as smooth shapes on a canvas, turned into pixels, then given sprites
 * and lettering. The title and the banner copy their figures from the texture pages, so those
 * pages must be drawn first. The title is also squeezed until it fits the size limit, while the
 * style sheet and help page are constant text.
 */
#include "tools/assetgen/replay_files.h"

#include <cstdlib>
#include <string_view>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/character_sheets.h"
#include "tools/assetgen/font_face.h"
#include "tools/assetgen/gif_file.h"
#include "tools/assetgen/jpeg_file.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/png_file.h"
#include "tools/assetgen/texture_pages.h"

namespace {

// Bars for hit points (blue), magic points (red), stats (green) and random growth
// (yellow); the pages stretch them, so a soft top-to-bottom gloss is all they need.
std::vector<uint8_t> BarImage(Rgba color) {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y) {
        // Row 0 is brightest, rows 1 and 2 a little lighter than the colour, rows 3 to 6 use 100,
        // and row 7 is the dark lower edge.
        const int shade = y == 0 ? 135 : y < 3 ? 115 : y == 7 ? 70 : 100;
        img.Fill(0, y, 8, 1, Shade(color, shade));
    }
    return EncodePng(img);
}

// Stands a class's first frame on a line: x is its left edge and foot the row just below it. With
// a cell 32 high, zoom 3 and foot 146, the top row is 146 - 96 = 50. Giving the foot instead of
// the top lets cells of different heights share one ground line.
void Sprite(Image& dst, const std::vector<Image>& pages, int cls, int x, int foot, int zoom) {
    const SpritePlace p = ClassSpritePlace(cls);
    Image cell(p.w, p.h);
    cell.Blit(pages[static_cast<size_t>(kFirstSheetPage + p.sheet)], p.u, p.v, p.w, p.h, 0, 0);
    dst.Overlay(ScaleNearest(cell, zoom), x, foot - p.h * zoom);
}

// The site's title picture: the party at the edge of a field at dusk, facing a dragon.
Image TitleScene(const std::vector<Image>& pages) {
    constexpr int kW = 400, kH = 150, kHorizon = 98;
    Canvas c(kW, kH, 2);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHorizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.12, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.45, 0.30, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.95, 0.62, 0.38);
    // The sky runs two rows past the horizon, so no half-covered edge is left at the join; the
    // ground loop overwrites those rows.
    c.Rect(0, 0, kW, kHorizon + 2);
    cairo_set_source(c.Cr(), sky);
    cairo_fill(c.Cr());
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(sky);
    c.Glow(300, kHorizon - 4, 60, Opaque(120, 70, 30));
    c.FillEllipse(300, kHorizon - 4, 11, 11, Opaque(255, 220, 150));
    // The far ridge comes first and the lower, nearer one after it, because later shapes paint
    // over earlier ones. Both close on the horizon row, where the ground takes over.
    c.FillPolygon({{0, kHorizon},
                   {40, 70},
                   {90, 84},
                   {150, 58},
                   {210, 80},
                   {260, 66},
                   {330, 86},
                   {380, 72},
                   {400, 78},
                   {400, kHorizon}},
                  Opaque(84, 70, 110));
    c.FillPolygon(
        {{0, kHorizon}, {60, 88}, {140, 94}, {230, 86}, {320, 95}, {400, 88}, {400, kHorizon}},
        Opaque(52, 70, 70));
    Image img = c.ToImage();
    // the ground: the grass tile, twice its size
    const Image& terrain = pages[16];
    // The ground is written pixel by pixel, replacing what the canvas left there, so it has to
    // come before the sprites that stand on it.
    for (int y = kHorizon; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Each texel covers 2 x 2 pixels. Only columns 65 to 94 and rows 1 to 30 are read,
            // which leaves out the tile's outermost texels; x = 59 reads column 94 and x = 60
            // wraps back to 65.
            const Rgba g = terrain.At(64 + 1 + (x / 2) % 30, 1 + (y / 2) % 30);
            // The ground brightens towards the viewer, from 60 at row 98 to 60 + 51 * 40 / 52 = 99
            // at row 149.
            const int dim = 60 + (y - kHorizon) * 40 / (kH - kHorizon);
            img.At(x, y) = Shade(Mix(g, Opaque(240, 150, 90), 40), dim);
        }
    }
    Sprite(img, pages, 102, 292, 132, 2);
    const int party[5] = {3, 0, 16, 1, 17};
    // A cell 24 wide becomes 72 pixels at zoom 3 but the figures stand 44 apart, so each one
    // overlaps the one before it. The last ends at 196 + 72 = 268, short of the dragon at 292.
    for (int i = 0; i < 5; ++i) Sprite(img, pages, party[i], 20 + i * 44, 146, 3);
    // the name
    FontFace serif("DejaVuSerif-Bold.ttf");
    // Both lines of text gather in one coverage map, so a single InkCoverage call colours and
    // edges them alike.
    Coverage cov(kW, kH);
    // Measure must get the same text, size and spacing as Draw, or the line is no longer centred.
    const double w = serif.Measure(U"VELDRUNE", 30, 1.0, 5);
    serif.Draw(cov, U"VELDRUNE", (kW - w) / 2, 42, 30, 1.0, 5);
    FontFace sans("DejaVuSans-Bold.ttf");
    const double rw = sans.Measure(U"REPLAY CHRONICLE", 10, 1.0, 2.5);
    sans.Draw(cov, U"REPLAY CHRONICLE", (kW - rw) / 2, 58, 10, 1.0, 2.5);
    InkCoverage(img, cov, 0, 0, Opaque(250, 226, 150), Opaque(40, 24, 30), true);
    return img;
}

std::vector<uint8_t> TitlePicture(const std::vector<Image>& pages) {
    // The scene is drawn once, since only the encoding changes between tries.
    const Image scene = TitleScene(pages);
    // the best quality that still fits the replay writer's buffer
    for (int quality = 90; quality > 20; quality -= 5) {
        // Qualities 90, 85 and so on down to 25 are tried, and the first result of at most 32768
        // bytes wins.
        std::vector<uint8_t> jpeg = EncodeJpeg(scene, quality);
        if (jpeg.size() <= kReplayFileLimit) return jpeg;
    }
    // Not even quality 25 fitted: the generator stops here instead of handing on a file over the
    // limit.
    std::abort();
}

std::vector<uint8_t> Banner(const std::vector<Image>& pages) {
    constexpr int kW = 200, kH = 40;
    Canvas c(kW, kH, 2);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, kH);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.22, 0.24, 0.40);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.08, 0.08, 0.16);
    c.Rect(0, 0, kW, kH);
    cairo_set_source(c.Cr(), bg);
    cairo_fill(c.Cr());
    cairo_pattern_destroy(bg);
    c.Rect(1, 1, kW - 2, kH - 2);
    c.Color(Opaque(240, 196, 64));
    c.Stroke(1.0);
    Image img = c.ToImage();
    // Both figures stand on row 36 at their own size, one near each end, leaving the middle for
    // the name.
    Sprite(img, pages, 0, 6, 36, 1);
    Sprite(img, pages, 16, 170, 36, 1);
    FontFace serif("DejaVuSerif-Bold.ttf");
    Coverage cov(kW, kH);
    const double w = serif.Measure(U"VELDRUNE", 17, 1.0, 2);
    serif.Draw(cov, U"VELDRUNE", (kW - w) / 2, 27, 17, 1.0, 2);
    InkCoverage(img, cov, 0, 0, Opaque(250, 226, 150), Opaque(30, 20, 40), true);
    return EncodeGif(img);
}

constexpr std::string_view kStyleSheet =
    "/* Veldrune replay pages: light text on a dark page. */\n"
    "body { background-color: #16181f; color: #e6e0cc; margin: 12px; }\n"
    "font { color: inherit; }\n"
    "a:link { color: #8fc0ff; text-decoration: none; }\n"
    "a:visited { color: #c2a4ff; text-decoration: none; }\n"
    "a:hover { color: #ffe28a; text-decoration: underline; }\n"
    "h1 { color: #f0d27a; font-size: 20px; letter-spacing: 1px; margin: 8px 0; }\n"
    "hr { border: 0; border-top: 1px solid #5c5440; margin: 10px 0; }\n"
    "tt { color: #d8e8d8; font-family: monospace; }\n"
    "table { border-collapse: separate; border-spacing: 4px; }\n"
    "td { color: #f4f0e0; padding: 4px 10px; }\n"
    "img { border: 0; image-rendering: pixelated; }\n";

// The links are relative, so this page, vd.css and top.html must end up in the same folder.
constexpr std::string_view kHelpPage =
    "<HTML>\n"
    "<HEAD>\n"
    "\t<TITLE>Veldrune ReplayHtml Help</TITLE>\n"
    "\t<LINK rel=\"stylesheet\" type=\"text/css\" href=\"vd.css\">\n"
    "</HEAD>\n"
    "<BODY>\n"
    "<H1>About these pages</H1>\n"
    "<HR>\n"
    "<P>Veldrune writes this small web site as you play. Open <tt>index.html</tt> in a web "
    "browser: the menu on\n"
    "the left lists every battle you have fought and the four books of classes.</P>\n"
    "<H1>Battle diaries</H1>\n"
    "<P>Each retreat from a battle writes the diary of that battle, named after its date and the "
    "hour it began:\n"
    "the time line of its events (dispatches, kill counts, classes wiped out, units that fell), "
    "the party at the\n"
    "end of the battle and every enemy you met. Bars show hit points in blue, magic points in red "
    "and the four\n"
    "stats in green.</P>\n"
    "<H1>The class books</H1>\n"
    "<P>A class gets its page when you first meet it in battle, when one of your characters takes "
    "it on, or,\n"
    "for the first classes, when you save. Its page shows how it grows with each level: the fixed "
    "part of the\n"
    "growth in blue and the random part in yellow. A book that holds every class of its kind says "
    "Complete!!</P>\n"
    "<H1>Keeping and clearing</H1>\n"
    "<P>The pages stay in the <tt>replay</tt> folder from one game to the next, so the books fill "
    "up over many\n"
    "runs. Delete the files in that folder to start afresh; the game writes the front pages again "
    "the next time\n"
    "you save.</P>\n"
    "<HR>\n"
    "<A HREF=\"top.html\">Back to the top page</A><BR>\n"
    "</BODY>\n"
    "</HTML>\n";

// The view's length leaves out the literal's closing zero, so the file ends with its last
// character.
std::vector<uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

} // namespace

// Cases 4 and 6 index into pages, so the terrain and sheet pages must exist; the other cases
// ignore it. A k outside 0 to 7 yields an empty vector, not an error.
std::vector<uint8_t> MakeReplayFile(int k, const std::vector<Image>& pages) {
    switch (k) {
    case 0: return BarImage(Opaque(214, 62, 58));  // bfill_r.png
    case 1: return BarImage(Opaque(72, 186, 92));  // bfill_g.png
    case 2: return BarImage(Opaque(70, 112, 226)); // bfill_b.png
    case 3: return BarImage(Opaque(236, 198, 64)); // bfill_y.png
    case 4: return TitlePicture(pages);            // title.jpg
    case 5: return Text(kStyleSheet);              // vd.css
    case 6: return Banner(pages);                  // banner.gif
    case 7: return Text(kHelpPage);                // help.html
    default: return {};
    }
}
