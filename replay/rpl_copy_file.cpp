// Copies of the support files: archive entries of "DATA.BIN" written byte
// for byte into the replay folder.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/arc.h"
#include "engine/mem.h"
#include "platform/files.h"
#include "replay/rpl_page.h"
#include "replay/rpl_write.h"

namespace {

constexpr uint32_t kCopyBlock = 32768; // the arena block an entry passes through
// What each kind copies: a fixed file, or one of a numbered series whose
// entry is the first entry + n.
struct CopyKind {
    const char* name; // a printf format of n for a series
    int entry;
    bool series;
};
constexpr CopyKind kCopyKinds[] = {
    {"c%02x.png", 48, true},    // RPL_COPY_PORTRAIT: + class
    {nullptr, 40, true},        // RPL_COPY_BAR: named below
    {"vd.css", 45, false},      // RPL_COPY_STYLE
    {"title.jpg", 44, false},   // RPL_COPY_TITLE
    {"banner.gif", 46, false},  // RPL_COPY_BANNER
    {"help.html", 47, false},   // RPL_COPY_HELP
    {"skl%02x.png", 160, true}, // RPL_COPY_SKL_ICON: + icon number
};
static_assert(std::size(kCopyKinds) == RPL_COPY_SKL_ICON + 1);

constexpr const char* kBarNames[] = {"bfill_r.png", "bfill_g.png", "bfill_b.png", "bfill_y.png"};
constexpr int32_t kBarCount = 4;

// The target's name and the entry for what and n; false for an unknown what.
// An entry past the archive's entries is none (-1).
bool CopyTarget(int32_t what, int32_t n, char (&name)[kRplPathSize], int* entry) {
    if (what < 0 || what >= static_cast<int32_t>(std::size(kCopyKinds))) return false;
    const CopyKind& k = kCopyKinds[what];
    if (!k.series) {
        std::snprintf(name, sizeof(name), "%s", k.name);
        *entry = k.entry;
        return true;
    }
    if (what == RPL_COPY_BAR)
        std::snprintf(name, sizeof(name), "%s",
                      n >= 0 && n < kBarCount ? kBarNames[n] : "error.dat");
    else
        std::snprintf(name, sizeof(name), k.name, static_cast<unsigned>(n));
    *entry = n >= 0 && n < kArcEntryCount - k.entry ? k.entry + n : -1;
    return true;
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
