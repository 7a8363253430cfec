// Slot files and game states for the save tests: a game folder's "save"
// folder with its five slots, a used image with every value in its range, and
// the state that a save would capture, as bytes to compare.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/save.h"
#include "tests/support/state_text.h"
#include "tests/support/temp_dir.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/time.h"

namespace save_fixture {

inline constexpr uint32_t kSlotSize = sizeof(SaveFile);

inline std::string SlotName(int slot) { return "save/save0" + std::to_string(slot) + ".dat"; }
inline std::string TempName(int slot) { return "save/save0" + std::to_string(slot) + ".tmp"; }

inline std::string Bytes(const void* p, size_t n) { return {static_cast<const char*>(p), n}; }
template <class T> std::string Bytes(const T& v) { return Bytes(&v, sizeof(v)); }

// Equal byte strings; else where they first differ, rather than every byte.
inline ::testing::AssertionResult SameBytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at byte " << at;
}

// What a slot keeps, as the headless driver's state file shows it.
inline std::string KeptInState(const std::string& state) {
    using state_text::Part;
    return Part(state, "\"chr_sou\":[", "]") + Part(state, "\"calendar\":{", "}") +
           Part(state, "\"g_gold\":", ",") + Part(state, "\"g_clear_cnt\":[[", "]]");
}

// The five slots as the launcher makes them: empty, all zeros.
inline void MakeSlots(const TempDir& dir) {
    for (int s = 0; s < kSaveSlotCount; ++s) dir.Write(SlotName(s), std::string(kSlotSize, '\0'));
}

// The names in the folder, sorted.
inline std::string Listing(const std::filesystem::path& folder) {
    std::array<std::string, 16> names;
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (n < names.size()) names[n++] = e.path().filename().string();
    std::sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(n));
    std::string out;
    for (size_t i = 0; i < n; ++i) out += names[i] + " ";
    return out;
}

// A roster member as the game keeps one: player side, a class and skills
// from the table, a name of at most 9 characters.
inline Chr Member(int32_t cls, int32_t sex, const char* name, int32_t lv) {
    Chr c{};
    ChrInitNew(&c, sex);
    ChrSetClass(&c, cls);
    ChrSetName(&c, name);
    c.team = TEAM_PLAYER;
    c.lv = lv;
    c.exp = 37 * lv;
    c.cr_skl = 1;
    return c;
}

// A used slot with every value in its range and a roster with a gap in it.
inline SaveFile GoodImage() {
    SaveFile f{};
    f.head = SaveHeader{1, 1234, 3, 7, 23, 59, 11, 98'765};
    for (int p = 0; p < kBtlPlaceCount; ++p)
        for (int l = 0; l < kBtlLevelCount; ++l) f.clear_cnt[p][l] = (p * 8 + l) % 5;
    f.chr[0] = Member(CLS_FIGHTER, SEX_MALE, "Lamza", 3);
    f.chr[1] = Member(CLS_ARCHER, SEX_FEMALE, "Erica", 5);
    f.chr[2] = Member(CLS_CLERIC, SEX_FEMALE, "Syunsuke9", 9);
    f.chr[4] = Member(CLS_WIZARD, SEX_MALE, "Ab", 1);
    f.chr[63] = Member(CLS_FIGHTER, SEX_MALE, "Last", 99);
    return f;
}

// The game's state as a save captures it, in the file's layout.
inline SaveFile Snapshot() {
    SaveFile f{};
    f.head = SaveHeader{1, g_year, g_month, g_day, g_time, g_minute, g_second, g_gold};
    std::memcpy(f.clear_cnt, g_clear_cnt, sizeof(f.clear_cnt));
    std::memcpy(f.chr, chr_sou, sizeof(f.chr));
    return f;
}

// Puts the game into the state an image holds.
inline void PutGame(const SaveFile& f) {
    g_year = f.head.year;
    g_month = f.head.month;
    g_day = f.head.day;
    g_time = f.head.time;
    g_minute = f.head.minute;
    g_second = f.head.second;
    g_gold = f.head.gold;
    std::memcpy(g_clear_cnt, f.clear_cnt, sizeof(f.clear_cnt));
    std::memcpy(chr_sou, f.chr, sizeof(f.chr));
}

// Another state than GoodImage in every part.
inline SaveFile OtherImage() {
    SaveFile f{};
    f.head = SaveHeader{1, 2, 1, 2, 3, 4, 5, 6};
    for (auto& place : f.clear_cnt)
        for (int32_t& n : place) n = 1;
    for (int i = 0; i < 10; ++i) f.chr[i] = Member(CLS_WIZARD, SEX_MALE, "Other", 40 + i);
    return f;
}

} // namespace save_fixture
