// The town's save window: where it opens, what a save writes and when, the
// guide message of a save, the slot rows and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/mwin_guide.h"
#include "game/mwin_save.h"
#include "game/save.h"
#include "tests/game/save_fixture.h"
#include "tests/game/slot_window_fixture.h"

namespace {

using namespace save_fixture;
using slot_window_fixture::Slot;
using slot_window_fixture::SlotBoot;

constexpr int32_t kX = 20, kY = 100;
constexpr int kSaveFrame = slot_window_fixture::kMenuOpenFrame;

// Reads up to the first zero byte, so the text must be terminated.
std::string Text(const PrimText& t) { return reinterpret_cast<const char*>(t.text); }

class SaveWindow : public SlotBoot {
  protected:
    // The game in the state of GoodImage, the save window open at (kX, kY).
    void Open() {
        // The order matters: the first frame of a run resets the game's globals and roster, so the
        // state is put in after the start-up frames. It must also be there before the window
        // opens, which already brings the roster up to date. The last frame lets the window run
        // once.
        FrameTo(kSaveFrame);
        PutGame(GoodImage());
        OpenSave(kX, kY);
        Frame();
    }
    void ClickRow(int slot) { ClickItem(TASK_MWIN_SAVE, slot); }
    void ClickSave() { ClickItem(TASK_MWIN_SAVE, MWIN_SLOT_ACTION); }
};

struct PlaceCase {
    const char* name;
    int32_t x, y;   // what the creator asks for
    int16_t x0, y0; // where it opens
};

// Names the case in gtest's messages, which would otherwise show the struct's bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class SaveWindowPlace : public SaveWindow, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SaveWindowPlace, OpensWhereItsCreatorSaysWithinTheScreen) {
    FrameTo(kSaveFrame);
    OpenSave(GetParam().x, GetParam().y);
    Frame();
    const MWinSlotWork& w = *List(TASK_MWIN_SAVE);
    EXPECT_EQ(w.win.x0, GetParam().x0);
    EXPECT_EQ(w.win.y0, GetParam().y0);
    EXPECT_EQ(w.win.attr, 0u) << "a close box, draggable";
    EXPECT_EQ(w.win.pri, 28);
    EXPECT_EQ(w.blk[MWIN_BLK_BODY].w, 200);
    EXPECT_EQ(w.blk[MWIN_BLK_BODY].h, 160);
    EXPECT_EQ(w.blk[MWIN_BLK_TITLE].w, 80);
    for (int i = 0; i < kSaveSlotCount; ++i) {
        // Item places are relative to the window, so they are the same in each case wherever it
        // opens. Row 3, for example, lies at 20 + 20 * 3 = 80.
        const MWinBlk& b = w.blk[MWIN_BLK_ITEM + i];
        EXPECT_EQ(b.x, 4);
        EXPECT_EQ(b.y, 20 + 20 * i);
        EXPECT_EQ(b.w, 100);
        EXPECT_EQ(b.h, 20);
    }
    const MWinBlk& save = w.blk[MWIN_BLK_ITEM + MWIN_SLOT_ACTION];
    const MWinBlk& cancel = w.blk[MWIN_BLK_ITEM + MWIN_SLOT_CANCEL];
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its own arguments.
    EXPECT_EQ((std::array{save.x, save.y, save.w, save.h}),
              (std::array<int16_t, 4>{24, 130, 68, 20}));
    EXPECT_EQ((std::array{cancel.x, cancel.y, cancel.w, cancel.h}),
              (std::array<int16_t, 4>{94, 130, 68, 20}));
    EXPECT_EQ(w.slot, 0);
}

// Each coordinate is limited by itself and at both ends: 700 becomes 559 and -100 becomes 0
// across, 600 becomes 449 and -5 becomes 0 down.
INSTANTIATE_TEST_SUITE_P(Cases, SaveWindowPlace,
                         ::testing::Values(PlaceCase{"AsAsked", kX, kY, kX, kY},
                                           PlaceCase{"PastTheRightAndTop", 700, -5, 559, 0},
                                           PlaceCase{"PastTheLeftAndBottom", -100, 600, 0, 449}),
                         [](const auto& i) { return std::string(i.param.name); });

// A roster member walking in town as a field copy, and a recruit hired there.
struct TownStay {
    // Both index chr_game, not the roster; the roster record is reached through sou_id.
    int32_t member, recruit; // unit ids
};

TownStay WalkInTown() {
    // Braces evaluate from left to right, so the member has taken its field record before a free
    // one is sought for the recruit. The other order could give both the same record.
    const TownStay t = {ChrSendToField(1), ChrFindFreeGameSlot()};
    chr_game[t.recruit] = Member(CLS_WIZARD, SEX_MALE, "Hired", 2);
    // Marks the recruit as having no roster record yet. It has to follow the copy above, which
    // overwrites the whole record.
    chr_game[t.recruit].sou_id = kChrNone;
    return t;
}

// Works on the raw bytes of a slot: the records start at byte 160 and are 412 bytes apart, so
// record 2 begins at 984. A record counts as used if its first byte is not 0. The string must hold
// a whole slot.
int Members(const std::string& slot) {
    int n = 0;
    for (int i = 0; i < kChrSouCount; ++i) n += slot[160 + 412 * i] != 0 ? 1 : 0;
    return n;
}

TEST_F(SaveWindow, TheRosterIsBroughtUpToDateAsItOpensAndRightBeforeEachWrite) {
    FrameTo(kSaveFrame);
    PutGame(GoodImage());
    const TownStay town = WalkInTown();
    // Only the field copy is changed, so a 50 in the roster can only have come from there.
    chr_game[town.member].lv = 50;
    OpenSave(kX, kY);
    Frame();
    EXPECT_EQ(chr_sou[1].lv, 50) << "on opening";
    const int members = 5 + 1; // with the recruit, who took a free record

    // The town's commands go on while the window stands open.
    chr_game[town.member].lv = 60;
    chr_game[town.recruit].lv = 7;
    g_gold = 4'321;
    ClickSave();
    const std::string first = Slot(0);
    // A view into the bytes of `first`, which must stay alive and unchanged while it is used.
    const SaveFile& written = *reinterpret_cast<const SaveFile*>(first.data());
    EXPECT_EQ(written.head.gold, 4'321);
    EXPECT_EQ(written.chr[1].lv, 60);
    EXPECT_EQ(Members(first), members);
    int recruits = 0;
    // Found by name, as the test does not fix which record the recruit gets. Free records are
    // skipped.
    for (const Chr& c : written.chr) recruits += c.f != 0 && ChrGetName(&c) == "Hired" ? 1 : 0;
    EXPECT_EQ(recruits, 1);
    // After the write sou_id names the recruit's roster record, and the next save updates that
    // record instead of taking another.
    EXPECT_EQ(written.chr[chr_game[town.recruit].sou_id].lv, 7);

    // A second save in the same stay adds no one twice and loses no one.
    chr_game[town.recruit].lv = 8;
    ClickSave();
    const std::string second = Slot(0);
    EXPECT_EQ(Members(second), members);
    EXPECT_EQ(
        reinterpret_cast<const SaveFile*>(second.data())->chr[chr_game[town.recruit].sou_id].lv, 8);
}

TEST_F(SaveWindow, SaveWritesTheChosenSlotSlotZeroUntilARowIsClicked) {
    Open();
    ClickSave();
    EXPECT_TRUE(SameBytes(Slot(0), Bytes(Snapshot())));
    // An unused slot is a file of full size filled with zeros, not a missing one.
    EXPECT_TRUE(SameBytes(Slot(3), std::string(kSlotSize, '\0')));
    EXPECT_EQ(List(TASK_MWIN_SAVE)->head[0].used, 1) << "the row shows the new date";

    ClickRow(3);
    EXPECT_EQ(List(TASK_MWIN_SAVE)->slot, 3);
    EXPECT_TRUE(SameBytes(Slot(3), std::string(kSlotSize, '\0'))) << "choosing writes nothing";
    // Changes the state between the saves; otherwise both slots would hold the same bytes and the
    // comparison below could not tell them apart.
    g_gold = 5;
    ClickSave();
    EXPECT_TRUE(SameBytes(Slot(3), Bytes(Snapshot())));
    EXPECT_FALSE(SameBytes(Slot(0), Slot(3)));
    EXPECT_NE(TaskFind(TASK_MWIN_SAVE), nullptr) << "the window stays open";
    EXPECT_TRUE(std::filesystem::exists("replay/index.html")) << "the replay pages' base files";
}

TEST_F(SaveWindow, TheGuideSaysGameSavedFor340Frames) {
    Open();
    ClickSave();
    EXPECT_EQ(g_guide_mes, kMesGameSaved);
    // The save's frame and the one after it have counted the time down twice.
    Frame(kMWinSaveMesFrames - 3);
    // Of 340 frames, 2 were counted before and 337 now, which leaves 1: the message still stands,
    // and the next frame takes it away.
    EXPECT_EQ(g_guide_mes, kMesGameSaved);
    Frame();
    EXPECT_EQ(g_guide_mes, 0);

    // Another window's message is left as it is when the time is up.
    ClickSave();
    g_guide_mes = 64;
    Frame(kMWinSaveMesFrames);
    EXPECT_EQ(g_guide_mes, 64);

    // Closed before its time, the window leaves the message standing.
    ClickSave();
    ClickItem(TASK_MWIN_SAVE, MWIN_SLOT_CANCEL);
    // The countdown belongs to the window and ends with it, so waiting its full length changes
    // nothing.
    Frame(kMWinSaveMesFrames);
    EXPECT_EQ(g_guide_mes, kMesGameSaved);
}

TEST_F(SaveWindow, AFailedSaveIsNeverReportedAsDone) {
    // A save writes only into a file that is already there, so removing it makes saving to slot 2
    // fail.
    std::filesystem::remove(SlotName(2));
    Open();
    // A save to slot 0 succeeds first, so that its message is on show when the failing one comes.
    ClickSave();
    ASSERT_EQ(g_guide_mes, kMesGameSaved);
    ClickRow(2);
    ClickSave();
    EXPECT_EQ(g_guide_mes, 0) << "no earlier save's message stands for this one";
    EXPECT_EQ(Save().mes_timer, 0);
    EXPECT_FALSE(std::filesystem::exists(SlotName(2))) << "never created";
    EXPECT_EQ(List(TASK_MWIN_SAVE)->head[2].used, 0) << "the row stays empty";
    // The failed save takes back only the window's own message; a different number in g_guide_mes
    // has to survive it.
    g_guide_mes = 64;
    ClickSave();
    EXPECT_EQ(g_guide_mes, 64) << "nor is another window's message taken away";
}

TEST_F(SaveWindow, UsedRowsShowTheirDateAndEmptyOnesDashes) {
    Open();
    ClickSave(); // slot 0: year 1234, month 3, day 7
    ClickRow(4);
    const MWinSlotWork& w = *List(TASK_MWIN_SAVE);
    const PrimText* row = w.row_text[0];
    EXPECT_EQ(Text(row[0]), "234") << "the last three digits of the year";
    EXPECT_EQ(Text(row[1]), "  3");
    EXPECT_EQ(Text(row[2]), "/");
    EXPECT_EQ(Text(row[3]), "  7");
    // Distances from the window's left edge for the year, the month, the slash and the day. The
    // numbers are padded to three characters, so 3 becomes two spaces and a 3.
    const int16_t xs[] = {80, 112, 144, 152};
    for (int t = 0; t < kMWinSlotRowTexts; ++t) {
        EXPECT_EQ(row[t].x, kX + xs[t]);
        EXPECT_EQ(row[t].y, kY + 22);
        EXPECT_EQ(row[t].font, 1);
    }
    for (int s = 1; s < kSaveSlotCount; ++s) {
        EXPECT_EQ(Text(w.row_text[s][0]), "-----------");
        EXPECT_EQ(w.row_text[s][0].x, kX + 80);
        // Text sits 2 below the top of its row: for slot 4 that is 20 + 20 * 4 + 2 = 102 below the
        // window's top.
        EXPECT_EQ(w.row_text[s][0].y, kY + 22 + 20 * s);
    }
    // The bar marks the row clicked above: row 4 starts at 20 + 20 * 4 = 100.
    EXPECT_EQ((std::array{w.chosen.x, w.chosen.y, w.chosen.w, w.chosen.h}),
              (std::array<int16_t, 4>{kX + 4, kY + 100, 180, 16}));
    EXPECT_EQ((std::array{w.chosen.color.r, w.chosen.color.g, w.chosen.color.b, w.chosen.color.a}),
              (std::array<uint8_t, 4>{250, 230, 180, 128}));
}

class SaveWindowClose : public SaveWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveWindowClose, CancelAndTheCloseBoxCloseItWithoutWriting) {
    Open();
    // Kept before the click, because the window's work can no longer be asked for it once the task
    // is gone.
    const int16_t slot = List(TASK_MWIN_SAVE)->win.hndl;
    if (GetParam()) {
        ClickClose(TASK_MWIN_SAVE);
    } else {
        ClickItem(TASK_MWIN_SAVE, MWIN_SLOT_CANCEL);
    }
    EXPECT_EQ(TaskFind(TASK_MWIN_SAVE), nullptr);
    // The window's place in the list must be given up as well, or the list would still point to a
    // closed window.
    EXPECT_EQ(mwin_list[slot], nullptr);
    // Open put a filled game in place, so a write on closing would leave bytes other than 0 in one
    // of the files.
    for (int s = 0; s < kSaveSlotCount; ++s)
        EXPECT_TRUE(SameBytes(Slot(s), std::string(kSlotSize, '\0')));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWindowClose, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "CloseBox" : "Cancel"; });

} // namespace
