/*
 * Turns formatted UTF-8 text into code page 932 files. The constructor acquires a converter and a
 * file, Print formats into a local buffer, and Write converts that piece and passes it on. Head
 * and RplGrowthLines do their output through Print. An open page owns both handles until its
 * destructor runs, while a page that failed to open holds neither and ignores Print. RplEscape
 * touches no page: it fills a caller's buffer, ready to be printed with %s.
 */
#include "replay/rpl_page.h"

#include <iconv.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "platform/files.h"
#include "world/cls_tbl.h"

void RplPath(char (&path)[kRplPathSize], const char* name) {
    std::snprintf(path, sizeof(path), "%s\\%s", kRplFolder, name);
}

RplPage::RplPage(const char* name) {
    // The converter comes before the file, so when the conversion is unavailable an existing page
    // is not replaced. The member is set only once both succeed, which lets a non-null file_ stand
    // for both.
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1))) return;
    char path[kRplPathSize];
    RplPath(path, name);
    file_ = FileOpen(path, FILE_OPEN_CREATE);
    if (file_ == nullptr) {
        iconv_close(cd);
        return;
    }
    to_cp932_ = cd;
}

RplPage::~RplPage() {
    if (file_ == nullptr) return;
    FileClose(file_);
    iconv_close(static_cast<iconv_t>(to_cp932_));
}

void RplPage::Print(const char* format, ...) {
    if (file_ == nullptr) return;
    char line[kLineSize];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length the full text would have had, so a longer text is capped at the
    // 8191 bytes the buffer really holds.
    Write(line, std::min(static_cast<size_t>(n), sizeof(line) - 1));
}

// Converts to code page 932, which never takes more bytes than UTF-8 for the
// same text, then doubles each line end into CR LF.
void RplPage::Write(const char* text, size_t size) {
    char sjis[kLineSize];
    char* in = const_cast<char*>(text);
    size_t in_left = size;
    char* out = sjis;
    size_t out_left = sizeof(sjis);
    const iconv_t cd = static_cast<iconv_t>(to_cp932_);
    while (in_left > 0 && out_left > 0) {
        // iconv moves the pointers and counts past whatever it converted even when it fails, so
        // the next round resumes right after the byte skipped below.
        if (iconv(cd, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1)) break;
        // A sequence the code page lacks becomes "?"; the texts here never have one.
        *out++ = '?';
        --out_left;
        ++in;
        --in_left;
    }
    // Twice the line size, for the extreme case of a text made only of line ends.
    char bytes[2 * kLineSize];
    size_t len = 0;
    for (const char* p = sjis; p < out; ++p) {
        // A byte scan is enough, as the second byte of a two-byte character in this code page is
        // never a line feed.
        if (*p == '\n') bytes[len++] = '\r';
        bytes[len++] = *p;
    }
    FileWrite(file_, bytes, static_cast<uint32_t>(len));
}

void RplPage::Head(const char* title) {
    Print("<HTML>\n");
    Print("<HEAD>\n");
    Print("\t<TITLE>Veldrune ReplayHtml %s</TITLE>\n", title);
    Print("\t<LINK rel=\"stylesheet\" type=\"text/css\" href=\"vd.css\">\n");
    Print("</HEAD>\n");
}

void RplEscape(std::string_view name, char* out, size_t out_size) {
    size_t len = 0;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const char* piece = c == '&'                ? "&amp;"
                            : c == '<'              ? "&lt;"
                            : c == '>'              ? "&gt;"
                            : c == '"'              ? "&quot;"
                            : c < 0x20 || c >= 0x7f ? "?"
                                                    : nullptr;
        const char single[2] = {ch, 0};
        if (piece == nullptr) piece = single;
        for (const char* p = piece; *p != 0; ++p) {
            // Keeps one byte for the end. A buffer sized with RplEscapedSize never gets here:
            // "a&b" needs 7 bytes and the end, and has 19.
            if (len + 1 >= out_size) break;
            out[len++] = *p;
        }
    }
    if (out_size > 0) out[len] = 0;
}

void RplGrowthLines(RplPage& page, const Cls& cls, const char* indent, int height) {
    struct Growth {
        const char* label;
        int32_t fixed, random;
    };
    const Growth rows[] = {
        {"HP : ", cls.gr_hp, cls.gr_hp_r},   {"MP : ", cls.gr_mp, cls.gr_mp_r},
        {"STR: ", cls.gr_str, cls.gr_str_r}, {"IQ : ", cls.gr_iq, cls.gr_iq_r},
        {"VIT: ", cls.gr_vit, cls.gr_vit_r}, {"DEX: ", cls.gr_dex, cls.gr_dex_r},
    };
    for (const Growth& g : rows) {
        // The two bars differ in scale: a fixed growth of 4096 draws 32 pixels and prints 64, a
        // random one of 4096 draws 16 and also prints 64. Division drops the remainder, so a fixed
        // growth of 100 prints 1 beside a bar of width 0.
        page.Print("%s%s<img src=\"bfill_b.png\" width=%d height=%d>"
                   "<img src=\"bfill_y.png\" width=%d height=%d> %d+random(0-%d)<BR>\n",
                   indent, g.label, g.fixed / 128, height, g.random / 256, height, g.fixed / 64,
                   g.random / 64);
    }
}
