// Copies of the support files: archive entries of "DATA.BIN" written byte
// for byte into the replay folder.
#include <algorithm>
#include <cstdio>

#include "engine/arc.h"
#include "engine/mem.h"
#include "platform/files.h"
#include "replay/rpl_page.h"
#include "replay/rpl_write.h"

namespace {

constexpr uint32_t kCopyBlock = 32768; // the arena block an entry passes through
constexpr int kBarEntry = 40;
constexpr int kTitleEntry = 44;
constexpr int kStyleEntry = 45;
constexpr int kBannerEntry = 46;
constexpr int kHelpEntry = 47;
constexpr int kPortraitEntry = 48; // + class
constexpr int kSklIconEntry = 160; // + icon number

constexpr const char* kBarNames[] = {"bfill_r.png", "bfill_g.png", "bfill_b.png", "bfill_y.png"};
constexpr int32_t kBarCount = 4;

// Entry base + n, or none (-1) when n reaches past the archive's entries.
int EntryAt(int base, int32_t n) { return n >= 0 && n < kArcEntryCount - base ? base + n : -1; }

// The target's name and the entry for what and n; false for an unknown what.
bool CopyTarget(int32_t what, int32_t n, char (&name)[kRplPathSize], int* entry) {
    const unsigned u = static_cast<unsigned>(n);
    switch (what) {
    case RPL_COPY_PORTRAIT:
        std::snprintf(name, sizeof(name), "c%02x.png", u);
        *entry = EntryAt(kPortraitEntry, n);
        return true;
    case RPL_COPY_BAR:
        std::snprintf(name, sizeof(name), "%s",
                      n >= 0 && n < kBarCount ? kBarNames[n] : "error.dat");
        *entry = EntryAt(kBarEntry, n);
        return true;
    case RPL_COPY_STYLE:
        std::snprintf(name, sizeof(name), "vd.css");
        *entry = kStyleEntry;
        return true;
    case RPL_COPY_TITLE:
        std::snprintf(name, sizeof(name), "title.jpg");
        *entry = kTitleEntry;
        return true;
    case RPL_COPY_BANNER:
        std::snprintf(name, sizeof(name), "banner.gif");
        *entry = kBannerEntry;
        return true;
    case RPL_COPY_HELP:
        std::snprintf(name, sizeof(name), "help.html");
        *entry = kHelpEntry;
        return true;
    case RPL_COPY_SKL_ICON:
        std::snprintf(name, sizeof(name), "skl%02x.png", u);
        *entry = EntryAt(kSklIconEntry, n);
        return true;
    default: return false;
    }
}

} // namespace

// The entry goes through the block piece by piece, so an entry of any size
// is copied whole. The target is created only once the first piece is read:
// an archive that lacks the entry leaves an earlier copy standing.
void RplCopyFile(int32_t what, int32_t n) {
    char name[kRplPathSize];
    int entry = 0;
    if (!CopyTarget(what, n, name, &entry)) return;
    const uint32_t size = ArcSize(entry);
    if (size == 0) return;
    const int16_t block = MemAlloc(kCopyBlock);
    uint8_t* buf = static_cast<uint8_t*>(MemPtr(block));
    if (buf == nullptr) return;
    uint32_t got = ArcReadPart(buf, std::min(size, kCopyBlock), entry, 0);
    char path[kRplPathSize];
    RplPath(path, name);
    FileHandle* f = got > 0 ? FileOpen(path, FILE_OPEN_CREATE) : nullptr;
    if (f != nullptr) {
        FileSeek(f, 0, FILE_SEEK_SET);
        uint32_t done = 0;
        while (got > 0) {
            FileWrite(f, buf, got);
            done += got;
            if (done >= size) break;
            got = ArcReadPart(buf, std::min(size - done, kCopyBlock), entry, done);
        }
        FileClose(f);
    }
    MemFree(block);
}
