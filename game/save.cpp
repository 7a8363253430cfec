/*
 * Moves the calendar, gold, clear counts and roster between the game's globals and fixed-size slot
 * files, by way of an image in the caller's buffer. A write fills the buffer from the globals,
 * stores it in a temporary file, compares that file with the buffer and only then replaces the
 * slot. A read fills the buffer first and changes the globals once the image has proved complete
 * and in use. The roster is taken from chr_sou, so a caller must bring changed field copies back
 * there before it writes.
 */
#include "game/save.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/math.h"
#include "platform/files.h"
#include "world/cls_tbl.h"
#include "world/skl_tbl.h"
#include "world/time.h"

namespace {

// The slot lists open the slots under their upper-case names; names are
// matched without regard to case, so both spellings name one file.
constexpr std::array<const char*, kSaveSlotCount> save_name = {
    "save\\save00.dat", "save\\save01.dat", "save\\save02.dat", "save\\save03.dat",
    "save\\save04.dat"};
constexpr std::array<const char*, kSaveSlotCount> save_list_name = {
    "SAVE\\SAVE00.DAT", "SAVE\\SAVE01.DAT", "SAVE\\SAVE02.DAT", "SAVE\\SAVE03.DAT",
    "SAVE\\SAVE04.DAT"};
// Where a slot's new image is written before it takes the slot's place.
constexpr std::array<const char*, kSaveSlotCount> save_temp_name = {
    "save\\save00.tmp", "save\\save01.tmp", "save\\save02.tmp", "save\\save03.tmp",
    "save\\save04.tmp"};

constexpr uint32_t kSaveFileSize = sizeof(SaveFile);
constexpr uint32_t kCheckChunk = 4'096;

bool SlotInRange(int32_t slot) { return slot >= 0 && slot < kSaveSlotCount; }

void SaveBuildImage(SaveFile* buf) {
    // The values are matched to SaveHeader by position, so their order must follow its fields. The
    // leading 1 marks the slot as used.
    buf->head = SaveHeader{1, g_year, g_month, g_day, g_time, g_minute, g_second, g_gold};
    std::memcpy(buf->clear_cnt, g_clear_cnt, sizeof(buf->clear_cnt));
    std::memcpy(buf->chr, chr_sou, sizeof(buf->chr));
}

// 1 when the file holds exactly the image, flushed onto the disk.
int SaveCheckFile(const char* name, const SaveFile* image) {
    FileHandle* f = FileOpen(name, FILE_OPEN_READ);
    if (f == nullptr) return 0;
    const auto* want = reinterpret_cast<const uint8_t*>(image);
    // The size is compared first, because a longer file could begin with the right bytes and still
    // pass the loop.
    bool same = FileSize(f) == kSaveFileSize;
    uint8_t chunk[kCheckChunk];
    for (uint32_t at = 0; same && at < kSaveFileSize; at += kCheckChunk) {
        // The last chunk is shorter: 26,528 bytes make six chunks of 4,096 and one of 1,952.
        const uint32_t n = std::min(kCheckChunk, kSaveFileSize - at);
        same = FileRead(f, chunk, n) == n && std::memcmp(chunk, want + at, n) == 0;
    }
    same = same && FileSync(f) != 0;
    FileClose(f);
    return same ? 1 : 0;
}

// A roster record as the game could have written it.
void SaveMendChr(Chr* c) {
    // Ends the name within its field, at the cost of the last character if the name filled it.
    c->name[kChrNameSize - 1] = 0;
    if (c->cls < 0 || c->cls >= kClsCount) c->cls = c->sex == SEX_MALE ? CLS_FIGHTER : CLS_ARCHER;
    for (int32_t& skill : c->skill)
        if (skill < 0 || skill >= kSklCount) skill = 0;
    if (c->cr_skl < 0 || c->cr_skl >= kChrSkillSlots) c->cr_skl = 1;
    c->team = TEAM_PLAYER;
}

void SaveTakeImage(const SaveFile& f) {
    g_year = std::max(f.head.year, 1);
    // Month and day count from 1, so both of their bounds are one higher than the zero-based ones
    // used for the hour, minute and second.
    g_month = MathClamp(f.head.month, 1, kTimeMonthsPerYear + 1);
    g_day = MathClamp(f.head.day, 1, kTimeDaysPerMonth + 1);
    g_time = MathClamp(f.head.time, 0, kTimeHoursPerDay);
    g_minute = MathClamp(f.head.minute, 0, kTimeMinutesPerHour);
    g_second = MathClamp(f.head.second, 0, kTimeTicksPerMinute);
    g_gold = f.head.gold;
    for (int p = 0; p < kBtlPlaceCount; ++p)
        for (int l = 0; l < kBtlLevelCount; ++l) g_clear_cnt[p][l] = std::max(f.clear_cnt[p][l], 0);
    // Records are mended in chr_sou after the copy, so the caller's buffer keeps what the file
    // held.
    for (int i = 0; i < kChrSouCount; ++i) {
        chr_sou[i] = f.chr[i];
        if (chr_sou[i].f != 0) SaveMendChr(&chr_sou[i]);
    }
}

} // namespace

void SaveReadHeader(int32_t slot, SaveHeader* dst) {
    *dst = SaveHeader{};
    // The range test comes before the name table is indexed, so a bad slot number ends as an empty
    // header.
    FileHandle* f = SlotInRange(slot) ? FileOpen(save_list_name[slot], FILE_OPEN_READ) : nullptr;
    if (f == nullptr) return;
    SaveHeader got{};
    // A short read may fill part of got, so dst takes it only when complete and otherwise keeps
    // its zeros.
    if (FileRead(f, &got, sizeof(got)) == sizeof(got)) *dst = got;
    FileClose(f);
}

int SaveWrite(int32_t slot, SaveFile* buf) {
    // This comes before the slot is checked, so buf is overwritten even when the write returns 0.
    SaveBuildImage(buf);
    if (!SlotInRange(slot) || FileExists(save_name[slot]) == 0) return 0;
    const char* temp = save_temp_name[slot];
    // What a run cut short left behind is written over from the start.
    FileRemove(temp);
    FileHandle* f = FileOpen(temp, FILE_OPEN_CREATE);
    if (f == nullptr) return 0;
    const bool written = FileWrite(f, buf, kSaveFileSize) == kSaveFileSize;
    FileClose(f);
    // The order matters: the slot is replaced only after a full write and a matching read-back. If
    // any step fails, the temporary file is removed below and the slot keeps its old content.
    if (written && SaveCheckFile(temp, buf) != 0 && FileReplace(temp, save_name[slot]) != 0)
        return 1;
    FileRemove(temp);
    return 0;
}

int SaveRead(int32_t slot, SaveFile* buf) {
    FileHandle* f = SlotInRange(slot) ? FileOpen(save_name[slot], FILE_OPEN_READ) : nullptr;
    if (f == nullptr) return 0;
    const uint32_t got = FileRead(f, buf, kSaveFileSize);
    FileClose(f);
    // At this point buf has already been written to, so after a 0 the globals are unchanged but
    // the buffer is not.
    if (got != kSaveFileSize || buf->head.used == 0) return 0;
    SaveTakeImage(*buf);
    return 1;
}
