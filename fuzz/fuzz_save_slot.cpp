// The slot reader: whatever a slot file holds, listing it and loading it
// neither crash nor read past what the file gave, and a load leaves a state
// the game could have made.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_folder.h"
#include "game/save.h"
#include "world/cls_tbl.h"
#include "world/skl_tbl.h"
#include "world/time.h"

namespace {

SaveFile buf;

bool Within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool ACalendarAndRosterTheGameCouldHaveMade() {
    if (g_year < 1 || !Within(g_month, 1, kTimeMonthsPerYear) ||
        !Within(g_day, 1, kTimeDaysPerMonth) || !Within(g_time, 0, kTimeHoursPerDay - 1) ||
        !Within(g_minute, 0, kTimeMinutesPerHour - 1) ||
        !Within(g_second, 0, kTimeTicksPerMinute - 1))
        return false;
    for (const auto& place : g_clear_cnt)
        for (int32_t n : place)
            if (n < 0) return false;
    for (const Chr& c : chr_sou) {
        if (c.f == 0) continue;
        if (c.name[kChrNameSize - 1] != 0 || !Within(c.cls, 0, kClsCount - 1) ||
            !Within(c.cr_skl, 0, kChrSkillSlots - 1) || c.team != TEAM_PLAYER)
            return false;
        for (int32_t s : c.skill)
            if (!Within(s, 0, kSklCount - 1)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_folder::Enter();
    std::filesystem::create_directory("save");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::Write("save/save00.dat", data, size);
    SaveHeader head;
    SaveReadHeader(0, &head);
    if (size < sizeof(SaveHeader) && head.used != 0) __builtin_trap();
    const int loaded = SaveRead(0, &buf);
    if (loaded != 0 && (size < sizeof(SaveFile) || !ACalendarAndRosterTheGameCouldHaveMade()))
        __builtin_trap();
    return 0;
}
