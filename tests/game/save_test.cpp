// The slot files: their layout, the round trip, names, headers, damaged and
// odd files, and saves that fail part way.
#include "game/save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engine/arc.h"
#include "tests/game/save_fixture.h"
#include "tests/support/fault_child.h"
#include "tests/support/temp_dir.h"
#include "world/skl_tbl.h"

namespace {

using namespace save_fixture;

// Reads a word by its byte offset in the file, so the layout is checked without going through the
// SaveFile struct. The four bytes from at must lie within b; there is no bounds check.
int32_t Le32(const std::string& b, size_t at) {
    return static_cast<int32_t>(ArcLe32(reinterpret_cast<const uint8_t*>(b.data()) + at));
}

// Gives each test a fresh folder with five zeroed slots and makes it the current directory,
// because the slot names are relative paths.
class SaveSlot : public ::testing::Test {
  protected:
    void SetUp() override { MakeSlots(dir_); }
    std::string Slot(int s) const { return dir_.Read(SlotName(s)); }
    std::string Folder() const { return Listing(dir_.Path() / "save"); }

    // dir_ must stay declared before in_, whose initializer reads its path. Destruction runs in
    // reverse order, so in_ goes while the folder still exists.
    TempDir dir_;
    ScopedChdir in_{dir_.Path()};
    SaveFile buf_{};
};

// Has the form Listing returns: sorted names, each followed by a space, the last one too. A
// temporary file left in the folder would show up as an extra name.
const std::string kFiveSlots = "save00.dat save01.dat save02.dat save03.dat save04.dat ";

// Pins the file format with literal numbers, so a change to the struct that moves a field fails
// here even if saving and loading still agree with each other. The parts add up: 32 header bytes,
// 4 * 8 counts of 4 bytes make 160, and 64 records of 412 bytes make 26,528.
TEST_F(SaveSlot, TheImageLiesInTheFileAtItsOffsets) {
    const SaveFile good = GoodImage();
    PutGame(good);
    ASSERT_EQ(SaveWrite(2, &buf_), 1);
    const std::string b = Slot(2);
    ASSERT_EQ(b.size(), 26'528u);
    const int32_t head[8] = {1, 1234, 3, 7, 23, 59, 11, 98'765};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Le32(b, 4 * i), head[i]) << "header word " << i;
    // Counts are stored place by place, eight levels to a place: place 2, level 2 is at 32 + 4 *
    // (8 * 2 + 2) = 104.
    for (int p = 0; p < kBtlPlaceCount; ++p)
        for (int l = 0; l < kBtlLevelCount; ++l)
            EXPECT_EQ(Le32(b, 32 + 4 * (8 * p + l)), good.clear_cnt[p][l]) << p << " " << l;
    // The last record, 63, starts at 160 + 412 * 63 = 26,116 and ends exactly at the end of the
    // file.
    for (int i = 0; i < kChrSouCount; ++i)
        EXPECT_EQ(b.substr(160 + 412 * i, 412), Bytes(chr_sou[i])) << "record " << i;
    for (int s : {0, 1, 3, 4}) EXPECT_TRUE(SameBytes(Slot(s), std::string(kSlotSize, '\0')));
    EXPECT_EQ(Folder(), kFiveSlots) << "no temporary file is left";
}

TEST_F(SaveSlot, AGoodSlotLoadsBackExactly) {
    const SaveFile good = GoodImage();
    PutGame(good);
    ASSERT_EQ(SaveWrite(1, &buf_), 1);
    // Without another state in between, a load that changed nothing would pass, since the game
    // would still hold the saved values.
    PutGame(OtherImage());
    ASSERT_EQ(SaveRead(1, &buf_), 1);
    EXPECT_TRUE(SameBytes(Bytes(Snapshot()), Bytes(good)));
}

// SaveWrite only replaces a slot file that is already there. A missing file, a missing folder and
// a slot number outside 0 to 4 all give 0, and the disk stays as it was.
TEST_F(SaveSlot, ASlotFileThatDoesNotExistIsNeverCreated) {
    std::filesystem::remove(dir_.Path() / SlotName(3));
    PutGame(GoodImage());
    EXPECT_EQ(SaveWrite(3, &buf_), 0);
    EXPECT_EQ(Folder(), "save00.dat save01.dat save02.dat save04.dat ");
    std::filesystem::remove_all(dir_.Path() / "save");
    EXPECT_EQ(SaveWrite(0, &buf_), 0);
    EXPECT_FALSE(dir_.Exists("save")) << "nor the folder";
    for (int bad : {-1, kSaveSlotCount}) {
        EXPECT_EQ(SaveWrite(bad, &buf_), 0);
        EXPECT_EQ(SaveRead(bad, &buf_), 0);
    }
}

// Renames both the folder and one slot, so the lookup has to ignore case at each level of the
// path. The save must then end up under the spelling found on disk, not add a second file in lower
// case.
TEST_F(SaveSlot, NamesAreMatchedWithoutRegardToCaseAndKeepTheirSpelling) {
    std::filesystem::rename(dir_.Path() / "save", dir_.Path() / "SAVE");
    std::filesystem::rename(dir_.Path() / "SAVE" / "save00.dat",
                            dir_.Path() / "SAVE" / "Save00.DAT");
    // Sets a known mode before the save, so that the stat below can tell whether the written slot
    // still carries it.
    chmod((dir_.Path() / "SAVE" / "Save00.DAT").c_str(), 0600);
    const SaveFile good = GoodImage();
    PutGame(good);
    ASSERT_EQ(SaveWrite(0, &buf_), 1);
    EXPECT_EQ(Listing(dir_.Path() / "SAVE"),
              "Save00.DAT save01.dat save02.dat save03.dat save04.dat ");
    EXPECT_TRUE(SameBytes(dir_.Read("SAVE/Save00.DAT"), Bytes(good)));
    struct stat st;
    ASSERT_EQ(stat((dir_.Path() / "SAVE" / "Save00.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the slot keeps its permissions";
    SaveHeader h{};
    SaveReadHeader(0, &h);
    EXPECT_EQ(Bytes(h), Bytes(good.head));
}

// The stale temporary file is longer than a slot. If its old bytes were kept, 50,000 - 26,528 =
// 23,472 of them would trail the image and the comparison would fail on size.
TEST_F(SaveSlot, WhatAnEarlierRunLeftBehindIsWrittenOverAndGone) {
    dir_.Write(TempName(0), std::string(50'000, 'x'));
    PutGame(GoodImage());
    ASSERT_EQ(SaveWrite(0, &buf_), 1);
    EXPECT_TRUE(SameBytes(Slot(0), Bytes(GoodImage())));
    EXPECT_EQ(Folder(), kFiveSlots);
}

struct HeaderCase {
    const char* name;
    std::string file; // "<none>": no file; "<folder>": a folder of the slot's name
    SaveHeader head;
};

// gtest finds this by argument-dependent lookup and prints the case's name in place of a dump of
// the struct's bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

// Cuts an image to its first n bytes to make truncated files; substr stops at the end, so a larger
// n gives the whole image.
std::string Image(const SaveFile& f, size_t n = kSlotSize) { return Bytes(f).substr(0, n); }

class SlotHeader : public SaveSlot, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(SlotHeader, ListsWhatTheFirst32BytesHold) {
    const HeaderCase& c = GetParam();
    std::filesystem::remove(dir_.Path() / SlotName(1));
    if (c.file == "<folder>") {
        std::filesystem::create_directory(dir_.Path() / SlotName(1));
    } else if (c.file != "<none>") {
        dir_.Write(SlotName(1), c.file);
    }
    SaveHeader h;
    // The filler makes it visible if SaveReadHeader returns without writing. For a slot it cannot
    // read, it has to clear the caller's header to zeros, not leave it alone.
    std::memset(&h, 0x5a, sizeof(h));
    SaveReadHeader(1, &h);
    EXPECT_EQ(Bytes(h), Bytes(c.head));
}

const SaveHeader kEmpty{};
// Built during static initialisation, before a fixture runs, so GoodImage has to work without a
// booted game.
const SaveHeader kGoodHead = GoodImage().head;

// The limit is the 32-byte header: 31 bytes count as an empty slot, while 32 bytes are listed in
// full even though the rest of the image is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotHeader,
    ::testing::Values(HeaderCase{"NoFile", "<none>", kEmpty},
                      HeaderCase{"AFolderIsNoSlot", "<folder>", kEmpty},
                      HeaderCase{"NoBytes", "", kEmpty},
                      HeaderCase{"OneByteShortOfAHeader", Image(GoodImage(), 31), kEmpty},
                      HeaderCase{"JustAHeader", Image(GoodImage(), 32), kGoodHead},
                      HeaderCase{"AWholeSlot", Image(GoodImage()), kGoodHead},
                      HeaderCase{"AnEmptySlot", std::string(kSlotSize, '\0'), kEmpty}),
    [](const auto& i) { return std::string(i.param.name); });

// Bytes of a random generator, always the same for a seed.
std::string RandomBytes(size_t n, unsigned seed) {
    // The C++ standard fixes the sequence of mt19937, so a failing case can be repeated on another
    // platform. The cast keeps the low byte of each output.
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& ch : s) ch = static_cast<char>(gen());
    return s;
}

// Overwrites the first header word, the used flag, in a copy of s, which must hold at least four
// bytes. Random images need this, as their own first word would otherwise decide the case.
std::string WithUsed(std::string s, int32_t used) {
    std::memcpy(s.data(), &used, sizeof(used));
    return s;
}

// Whatever a slot held, the loaded state is one the game could have made.
void ExpectAStateTheGameCouldHaveMade() {
    // The year has only a lower bound, so INT_MAX passes. Gold is not checked here because a load
    // takes any value, even a negative one.
    EXPECT_GE(g_year, 1);
    EXPECT_TRUE(g_month >= 1 && g_month <= kTimeMonthsPerYear) << g_month;
    EXPECT_TRUE(g_day >= 1 && g_day <= kTimeDaysPerMonth) << g_day;
    EXPECT_TRUE(g_time >= 0 && g_time < kTimeHoursPerDay) << g_time;
    EXPECT_TRUE(g_minute >= 0 && g_minute < kTimeMinutesPerHour) << g_minute;
    EXPECT_TRUE(g_second >= 0 && g_second < kTimeTicksPerMinute) << g_second;
    for (const auto& place : g_clear_cnt)
        for (int32_t n : place) EXPECT_GE(n, 0);
    for (const Chr& c : chr_sou) {
        // Free records are loaded as they stand, whatever they hold, so the ranges apply only to
        // records in use.
        if (c.f == 0) continue;
        // A zero in the last byte keeps the name terminated within its field, however long the
        // damaged one ran.
        EXPECT_EQ(c.name[kChrNameSize - 1], 0);
        EXPECT_TRUE(c.cls >= 0 && c.cls < kClsCount) << c.cls;
        for (int32_t s : c.skill) EXPECT_TRUE(s >= 0 && s < kSklCount) << s;
        EXPECT_TRUE(c.cr_skl >= 0 && c.cr_skl < kChrSkillSlots) << c.cr_skl;
        EXPECT_EQ(c.team, TEAM_PLAYER);
    }
}

// Listing and loading ask for different things. The list needs 32 bytes with a nonzero used flag,
// while a load needs that flag and a whole image, so a cut-off file can be listed and still refuse
// to load.
struct OddCase {
    const char* name;
    std::string file;
    bool listed; // the list shows a date
    bool loads;
};

void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

class OddSlot : public SaveSlot, public ::testing::WithParamInterface<OddCase> {};

TEST_P(OddSlot, ListsAndLoadsWithoutTakingWhatWasNotRead) {
    const OddCase& c = GetParam();
    dir_.Write(SlotName(4), c.file);
    const SaveFile before = OtherImage();
    PutGame(before);
    SaveHeader h{};
    SaveReadHeader(4, &h);
    EXPECT_EQ(h.used != 0, c.listed);
    // Fills the buffer with a pattern that is in neither the file nor the game, so that bytes
    // SaveRead did not take from the file cannot pass for good ones.
    std::memset(&buf_, 0xa5, sizeof(buf_));
    EXPECT_EQ(SaveRead(4, &buf_), c.loads ? 1 : 0);
    // A refused load must be all or nothing: the state put in place above has to survive in every
    // part that a slot covers.
    if (!c.loads) {
        EXPECT_TRUE(SameBytes(Bytes(Snapshot()), Bytes(before))) << "nothing is taken";
        return;
    }
    ExpectAStateTheGameCouldHaveMade();
    // Offset 28 is the eighth header word, the gold. For AllOnes it reads -1, where the state
    // before held 6.
    EXPECT_EQ(g_gold, Le32(c.file, 28)) << "read from the file, not from the state before";
}

const std::string kGood = Image(GoodImage());

// Any nonzero used flag counts, as -7 shows, and bytes beyond 26,528 are ignored. The random and
// all-ones images hold values out of range in many fields, yet load, because such values are
// mended and do not cause a refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddSlot,
    ::testing::Values(OddCase{"NoBytes", "", false, false},
                      OddCase{"HeaderOnly", Image(GoodImage(), 32), true, false},
                      OddCase{"OneByteShort", Image(GoodImage(), kSlotSize - 1), true, false},
                      OddCase{"WholeButNotInUse", WithUsed(kGood, 0), false, false},
                      OddCase{"UsedFlagOtherThanOne", WithUsed(kGood, -7), true, true},
                      OddCase{"Oversized", kGood + RandomBytes(5'000, 1), true, true},
                      OddCase{"RandomAndShort", WithUsed(RandomBytes(9'000, 2), 1), true, false},
                      OddCase{"RandomAndWhole", WithUsed(RandomBytes(kSlotSize, 3), 1), true, true},
                      OddCase{"RandomAndOversized", WithUsed(RandomBytes(kSlotSize * 3, 4), 1),
                              true, true},
                      OddCase{"AllOnes", std::string(kSlotSize, '\xff'), true, true}),
    [](const auto& i) { return std::string(i.param.name); });

// A value the game could not have written, and what loading makes of it.
struct MendCase {
    const char* name;
    // damage is applied to GoodImage before the file is written. What mended does not touch must
    // therefore load exactly as damaged, which also guards against mending too much.
    void (*damage)(SaveFile& f);
    void (*mended)(SaveFile& f); // from the damaged image to what loads
};

void PrintTo(const MendCase& c, std::ostream* os) { *os << c.name; }

class SlotMend : public SaveSlot, public ::testing::WithParamInterface<MendCase> {};

TEST_P(SlotMend, LoadsTheValueAsTheGameCouldHaveWrittenIt) {
    SaveFile file = GoodImage();
    GetParam().damage(file);
    dir_.Write(SlotName(0), Bytes(file));
    // Starts from a different state, so a field that the load skipped would keep its old value and
    // show up in the comparison.
    PutGame(OtherImage());
    ASSERT_EQ(SaveRead(0, &buf_), 1);
    SaveFile want = file;
    GetParam().mended(want);
    // Snapshot writes 1 here whatever the slot's own flag was, so the expected image has to do the
    // same.
    want.head.used = 1;
    EXPECT_TRUE(SameBytes(Bytes(Snapshot()), Bytes(want)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotMend,
    ::testing::Values(
        MendCase{"InRangeValuesStand",
                 [](SaveFile& f) {
                     // These are the outermost values that must pass unchanged, among them a year
                     // of INT_MAX and negative gold. A check that is off by one at the top of a
                     // range fails here.
                     f.head = SaveHeader{1, INT_MAX, 1, 1, 0, 0, 0, -5};
                     f.clear_cnt[2][2] = INT_MAX;
                     f.chr[2].cls = kClsCount - 1;
                     f.chr[2].skill[7] = kSklCount - 1;
                     f.chr[2].cr_skl = kChrSkillSlots - 1;
                 },
                 [](SaveFile&) {}},
        MendCase{"ANameRunningToTheEndOfItsField",
                 [](SaveFile& f) { std::memset(f.chr[1].name, 'A', kChrNameSize); },
                 [](SaveFile& f) { f.chr[1].name[kChrNameSize - 1] = 0; }},
        MendCase{"ClassesOutsideTheTableBySex",
                 [](SaveFile& f) {
                     f.chr[0].cls = -1;
                     f.chr[1].cls = kClsCount;
                     f.chr[4].cls = INT_MAX;
                     // Leaves a record that is neither male nor female, to pin which class such a
                     // member falls back to.
                     f.chr[4].sex = SEX_ENEMY;
                 },
                 [](SaveFile& f) {
                     // The replacement goes by sex: male becomes a fighter, female and SEX_ENEMY
                     // an archer. Record 4 was a wizard before the damage, so the earlier class is
                     // not recovered.
                     f.chr[0].cls = CLS_FIGHTER;
                     f.chr[1].cls = CLS_ARCHER;
                     f.chr[4].cls = CLS_ARCHER;
                 }},
        MendCase{"SkillIdsOutsideTheTable",
                 [](SaveFile& f) {
                     f.chr[0].skill[0] = -1;
                     f.chr[0].skill[5] = kSklCount;
                     f.chr[63].skill[7] = INT_MIN;
                 },
                 [](SaveFile& f) {
                     // Only the bad entry is cleared to 0; the other skills of the same record
                     // must stay as they were.
                     f.chr[0].skill[0] = 0;
                     f.chr[0].skill[5] = 0;
                     f.chr[63].skill[7] = 0;
                 }},
        MendCase{"CurrentSkillSlotsOutsideTheEight",
                 [](SaveFile& f) {
                     f.chr[0].cr_skl = kChrSkillSlots;
                     f.chr[1].cr_skl = -1;
                 },
                 [](SaveFile& f) {
                     // The fallback is slot 1, the value Member gives a record, and not 0,
                     // although 0 is in range too.
                     f.chr[0].cr_skl = 1;
                     f.chr[1].cr_skl = 1;
                 }},
        MendCase{"EveryMemberIsOfThePlayersSide",
                 [](SaveFile& f) {
                     f.chr[0].team = TEAM_RECRUIT;
                     f.chr[2].team = TEAM_ENEMY;
                 },
                 [](SaveFile& f) {
                     f.chr[0].team = TEAM_PLAYER;
                     f.chr[2].team = TEAM_PLAYER;
                 }},
        MendCase{"FreeRecordsAreTakenAsTheyAre",
                 [](SaveFile& f) {
                     // Record 3 is the gap in GoodImage's roster. Its f stays 0, so the same kinds
                     // of damage that are mended in a used record must come through untouched.
                     f.chr[3].cls = -1;
                     f.chr[3].team = TEAM_ENEMY;
                     std::memset(f.chr[3].name, 'Z', kChrNameSize);
                 },
                 [](SaveFile&) {}},
        MendCase{"ACalendarBelowItsRanges",
                 [](SaveFile& f) { f.head = SaveHeader{1, 0, 0, 0, -1, -1, -1, 10}; },
                 [](SaveFile& f) { f.head = SaveHeader{1, 1, 1, 1, 0, 0, 0, 10}; }},
        MendCase{"ACalendarAboveItsRanges",
                 [](SaveFile& f) { f.head = SaveHeader{1, INT_MIN, 4, 8, 24, 60, 12, 10}; },
                 [](SaveFile& f) { f.head = SaveHeader{1, 1, 3, 7, 23, 59, 11, 10}; }},
        MendCase{"NegativeClearCounts",
                 [](SaveFile& f) {
                     // Counts have no upper limit, as INT_MAX stands in the first case; only
                     // negative ones change, and they become 0.
                     f.clear_cnt[1][3] = -5;
                     f.clear_cnt[3][7] = INT_MIN;
                 },
                 [](SaveFile& f) {
                     f.clear_cnt[1][3] = 0;
                     f.clear_cnt[3][7] = 0;
                 }}),
    [](const auto& i) { return std::string(i.param.name); });

// A save that fails part way, in a child process.
struct FailCase {
    const char* name;
    // Sets up the fault for the save that follows it in the child; the path is the folder holding
    // the slots.
    bool (*fault)(const std::filesystem::path& save_folder);
    int signal; // the signal that kills the child, or 0: it returns SaveWrite's result
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class SaveFailure : public SaveSlot, public ::testing::WithParamInterface<FailCase> {};

// A failed save must cost nothing: the old slot stays intact, whether SaveWrite reports the
// failure or the process dies on the way. The save runs in a child, so that limits and deadly
// signals do not hit the test process.
TEST_P(SaveFailure, LeavesTheOldSlotByteForByte) {
    const FailCase& c = GetParam();
    const std::string old = Bytes(GoodImage());
    dir_.Write(SlotName(0), old);
    const std::filesystem::path folder = dir_.Path() / "save";
    const int status = fault_child::Run([&] { return c.fault(folder); },
                                        [&] {
                                            PutGame(OtherImage());
                                            // The child's exit status is 1 for a successful save
                                            // and 0 for a failed one, the reverse of the usual
                                            // convention.
                                            return SaveWrite(0, &buf_) == 1 ? 1 : 0;
                                        });
    // This must come before the other checks, since a save that met no fault says nothing about
    // them.
    if (fault_child::ExitedWith(status, fault_child::kNoFault))
        GTEST_SKIP() << "this system cannot bring about the fault";
    // A killed child has no chance to clean up, so an empty-handed folder is demanded only when
    // SaveWrite returned. After a kill, the next save below has to clear what was left.
    if (c.signal != 0) {
        EXPECT_TRUE(fault_child::KilledBy(status, c.signal)) << status;
    } else {
        EXPECT_TRUE(fault_child::ExitedWith(status, 0)) << "the save says it failed: " << status;
        EXPECT_EQ(Folder(), kFiveSlots) << "the temporary file is gone";
    }
    EXPECT_TRUE(SameBytes(Slot(0), old));

    // The slot still lists and loads as before, and the next save goes through.
    SaveHeader h{};
    SaveReadHeader(0, &h);
    EXPECT_EQ(Bytes(h), Bytes(GoodImage().head));
    PutGame(OtherImage());
    ASSERT_EQ(SaveRead(0, &buf_), 1);
    EXPECT_TRUE(SameBytes(Bytes(Snapshot()), old));
    // The load above put the old slot's values into the game, so the state is changed again to
    // make the next save write something different.
    PutGame(OtherImage());
    EXPECT_EQ(SaveWrite(0, &buf_), 1);
    EXPECT_TRUE(SameBytes(Slot(0), Bytes(OtherImage())));
    EXPECT_EQ(Folder(), kFiveSlots);
}

// A limit of 1,000 bytes falls well inside the 26,528 of an image, so the write breaks off part
// way. The flag decides whether the child lives to report it or dies of SIGXFSZ.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailure,
    ::testing::Values(
        FailCase{
            "AShortWrite",
            [](const std::filesystem::path&) { return fault_child::LimitFileSize(1'000, false); },
            0},
        FailCase{
            "KilledMidWrite",
            [](const std::filesystem::path&) { return fault_child::LimitFileSize(1'000, true); },
            SIGXFSZ},
        FailCase{"AReadOnlyFolder",
                 [](const std::filesystem::path& f) { return fault_child::ReadOnlyFolder(f); }, 0},
        FailCase{"KilledBetweenWriteAndRename",
                 [](const std::filesystem::path&) { return fault_child::KillOnRename(); }, SIGSYS}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
