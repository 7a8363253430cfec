// The roster and its field copies: sending out, copying back, compaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/chr_test_support.h"
#include "world/chr.h"
#include "world/chr_effect.h"

namespace {

// The names of the used roster records in slot order, "-" for a free slot,
// up to the last used one.
std::string Roster() {
    std::string out;
    int last = -1;
    for (int i = 0; i < kChrSouCount; ++i) {
        if (chr_sou[i].f != 0) last = i;
    }
    for (int i = 0; i <= last; ++i) {
        if (!out.empty()) out += ' ';
        out += chr_sou[i].f != 0 ? std::string(ChrGetName(&chr_sou[i])) : "-";
    }
    return out;
}

// Brings every used roster record into town, as the town's walk-in does.
std::vector<int32_t> SendAll() {
    std::vector<int32_t> ids;
    for (int s = 0; s < kChrSouCount; ++s) {
        if (chr_sou[s].f == 0) continue;
        ids.push_back(ChrSendToField(s));
        chr_sou[s].regist = 1;
    }
    return ids;
}

// A recruit hired in town: team 0 now, but no roster slot yet.
int32_t HireRecruit(const char* name) {
    const int32_t id = ChrFindFreeGameSlot();
    ChrInitNew(&chr_game[id], 0);
    ChrSetName(&chr_game[id], name);
    chr_game[id].team = TEAM_PLAYER;
    return id;
}

// The lay-off command: the roster record and its field copy both go.
void LayOff(int32_t id) {
    chr_sou[chr_game[id].sou_id].f = 0;
    chr_game[id].f = 0;
}

TEST_F(ChrArrays, SendingOutCopiesTheRecordIntoTheLowestFreeSlot) {
    Chr* a = MakeRosterMember(3, "Lamza");
    a->cr_skl = 5;
    a->efct_kind[2] = EFCT_HP;
    a->efct_time[2] = 90;
    chr_game[0].f = 1;
    const int32_t id = ChrSendToField(3);
    ASSERT_EQ(id, 1);
    const Chr& u = chr_game[1];
    EXPECT_EQ(ChrGetName(&u), "Lamza");
    EXPECT_EQ(u.sou_id, 3);
    EXPECT_EQ(u.regist, 1);
    EXPECT_EQ(u.cr_skl, 1);
    EXPECT_EQ(ChrHasEffect(&u, EFCT_HP), 0);
    EXPECT_EQ(u.efct_time[2], 0);
    EXPECT_EQ(a->regist, 0) << "the roster record is the caller's to mark";
    EXPECT_EQ(a->cr_skl, 5);
}

TEST_F(ChrArrays, SendingOutAFreeSlotOrIntoAFullFieldGivesNone) {
    EXPECT_EQ(ChrSendToField(0), kChrNone);
    MakeRosterMember(0, "Erica");
    for (Chr& c : chr_game) c.f = 1;
    EXPECT_EQ(ChrFindFreeGameSlot(), kChrNone);
    EXPECT_EQ(ChrSendToField(0), kChrNone);
    for (int i = 0; i < kChrSouCount; ++i) MakeRosterMember(i, "X");
    EXPECT_EQ(ChrFindFreeSouSlot(), kChrNone);
    chr_sou[40].f = 0;
    chr_sou[41].f = 0;
    EXPECT_EQ(ChrFindFreeSouSlot(), 40);
}

TEST_F(ChrArrays, CompactionMovesRecordsDownInOrderAndReportsWhere) {
    MakeRosterMember(0, "A");
    MakeRosterMember(2, "B")->f = 7; // any non-zero marks a used record
    MakeRosterMember(5, "C");
    const std::array<int32_t, kChrSouCount> moved = ChrSouCompact();
    EXPECT_EQ(Roster(), "A B C");
    EXPECT_EQ(chr_sou[1].f, 1);
    for (int i = 3; i < kChrSouCount; ++i) EXPECT_EQ(chr_sou[i].f, 0) << i;
    EXPECT_EQ(moved[0], 0);
    EXPECT_EQ(moved[2], 1);
    EXPECT_EQ(moved[5], 2);
    for (int i : {1, 3, 4, 6, 63}) EXPECT_EQ(moved[i], kChrNone) << i;
}

TEST_F(ChrArrays, CopyBackResetsFieldStateAndRevivesTheFallen) {
    struct Case {
        const char* name;
        int32_t hp, exp;
        int32_t hp_after, exp_after;
    };
    const Case cases[] = {
        {"Living", 30000, 77, 30000, 77},
        {"Barely alive", 2048, 77, 4096, 77},
        {"Fell, not revived", 0, 77, 4096, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        MakeRosterMember(0, "Lamza");
        const int32_t id = SendAll()[0];
        Chr& u = chr_game[id];
        u.hp = k.hp;
        u.exp = k.exp;
        u.mode = CHR_MODE_DEAD;
        u.x = u.y = u.z = 500;
        u.x0 = u.y0 = u.z0 = 400;
        u.x1 = u.y1 = u.z1 = 300;
        u.id1 = 9;
        u.yaw = 1024;
        u.tmode = TMODE_UNIT;
        u.dmg = 4096;
        u.r0 = u.r1 = 3;
        u.cr_skl = 2;
        u.efct_kind[0] = EFCT_STR;
        u.efct_val[0] = 8192;
        u.efct_time[0] = 100;
        u.cls = 9; // a class change in town reaches the roster
        ChrReturnToSou();
        const Chr& r = chr_sou[0];
        EXPECT_EQ(r.hp, k.hp_after);
        EXPECT_EQ(r.exp, k.exp_after);
        EXPECT_EQ(r.cls, 9);
        EXPECT_EQ(r.regist, 0);
        EXPECT_EQ(r.sou_id, 0);
        EXPECT_EQ(r.mode, CHR_MODE_APPEAR);
        EXPECT_EQ(r.cr_skl, 1);
        EXPECT_EQ(r.x + r.y + r.z + r.x0 + r.y0 + r.yaw + r.tmode + r.dmg + r.r0 + r.r1, 0);
        EXPECT_EQ(r.z0, 400);
        EXPECT_EQ(r.x1 + r.y1 + r.z1, 900);
        EXPECT_EQ(r.id1, 9);
        EXPECT_EQ(r.efct_kind[0] + r.efct_val[0] + r.efct_time[0], 0);
        EXPECT_EQ(u.hp, k.hp) << "the field record stays as it is";
        EXPECT_EQ(u.efct_kind[0], EFCT_STR);
    }
}

TEST_F(ChrArrays, OnlyThePlayerSideComesBackAndSummonsNever) {
    MakeRosterMember(0, "Lamza");
    SendAll();
    const int32_t hire = HireRecruit("Hire");
    chr_game[hire].team = TEAM_RECRUIT; // still for hire
    const int32_t foe = HireRecruit("Foe");
    chr_game[foe].team = TEAM_ENEMY;
    const int32_t summon = HireRecruit("Golem");
    chr_game[summon].sou_id = 0x4000 + 0;
    ChrReturnToSou();
    EXPECT_EQ(Roster(), "Lamza");
    EXPECT_EQ(chr_game[summon].sou_id, 0x4000);
}

TEST_F(ChrArrays, AnEmployedRecruitTakesTheLowestFreeSlotAndThenNamesIt) {
    MakeRosterMember(0, "A");
    MakeRosterMember(2, "C");
    SendAll();
    const int32_t r = HireRecruit("R");
    ChrReturnToSou();
    // R filled the gap at 1, so nothing had to move.
    EXPECT_EQ(Roster(), "A R C");
    EXPECT_EQ(chr_game[r].sou_id, 1);
    EXPECT_EQ(chr_sou[1].sou_id, 0) << "the roster copy itself gets 0";
}

TEST_F(ChrArrays, ARecruitFindingTheRosterFullStaysOutAndKeepsNone) {
    for (int i = 0; i < kChrSouCount; ++i) MakeRosterMember(i, "M");
    SendAll();
    const int32_t r = HireRecruit("R");
    ChrReturnToSou();
    EXPECT_EQ(chr_game[r].sou_id, kChrNone);
    for (int i = 0; i < kChrSouCount; ++i) EXPECT_EQ(ChrGetName(&chr_sou[i]), "M") << i;
}

// The save window copies the roster back when it opens, and leaving the town
// for a battle does it again: after each run every character has exactly one
// roster record, its own.
TEST_F(ChrArrays, CopyingBackTwiceAfterALayOffAddsNoOneAndOverwritesNoOne) {
    for (const char* name : {"A", "B", "C", "D"}) MakeRosterMember(ChrFindFreeSouSlot(), name);
    const std::vector<int32_t> ids = SendAll();
    LayOff(ids[1]); // B

    ChrReturnToSou();
    EXPECT_EQ(Roster(), "A C D");
    EXPECT_EQ(chr_game[ids[2]].sou_id, 1);
    EXPECT_EQ(chr_game[ids[3]].sou_id, 2);

    ChrSetName(&chr_game[ids[3]], "Dee"); // a town command between the runs
    ChrReturnToSou();
    EXPECT_EQ(Roster(), "A C Dee");
}

TEST_F(ChrArrays, ARecruitCopiedBackOnceKeepsItsSlotThroughLaterRuns) {
    for (const char* name : {"A", "B", "C", "D"}) MakeRosterMember(ChrFindFreeSouSlot(), name);
    const std::vector<int32_t> ids = SendAll();
    LayOff(ids[1]); // B
    LayOff(ids[2]); // C
    const int32_t r = HireRecruit("R");

    ChrReturnToSou();
    EXPECT_EQ(Roster(), "A R D");
    EXPECT_EQ(chr_game[r].sou_id, 1);
    EXPECT_EQ(chr_game[ids[3]].sou_id, 2);

    chr_game[r].lv = 5;
    ChrReturnToSou();
    EXPECT_EQ(Roster(), "A R D");
    EXPECT_EQ(chr_sou[1].lv, 5);

    LayOff(ids[0]); // A: the others move down and their copies follow
    ChrReturnToSou();
    EXPECT_EQ(Roster(), "R D");
    EXPECT_EQ(chr_game[r].sou_id, 0);
    EXPECT_EQ(chr_game[ids[3]].sou_id, 1);
    ChrReturnToSou();
    EXPECT_EQ(Roster(), "R D");
}

} // namespace
