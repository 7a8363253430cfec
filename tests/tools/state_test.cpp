/*
 * Checks the remaining parts of the state snapshot: sound, calendar, clear counts, game globals
 * and character records. Most tests set globals directly, take a snapshot and look for the exact
 * text; the sound test first builds a task pool and a folder of sound files, then plays sounds and
 * runs the tasks. The globals outlive each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/mem.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "game/title_ctrl.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"
#include "tools/headless/state.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/time.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

// Takes everything to the end of the snapshot. The sound part comes last, so the expected texts
// also hold the brace that closes the whole state and the final newline.
std::string SoundPart(const std::string& state) {
    const size_t at = state.find("\"sound\":");
    return at == std::string::npos ? std::string() : state.substr(at);
}

TEST(StateSound, ShowsTheSlotTimersAndTheSoundStartedLastEvenAfterShutdown) {
    TempDir dir;
    sound_files::WriteSoundFolder(dir);
    ScopedChdir in(dir.Path());
    MemInit(arena);
    TaskInitPool();
    SndReset();
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    TaskCreate(root, root, SndSlotInit, TASK_SND_SLOT);
    // The slot task exists but InitSound has not run: the timer list is empty and the last index
    // is -1.
    EXPECT_EQ(SoundPart(StateSnapshot(0)),
              "\"sound\":{\"slot\":[],\"last\":{\"index\":-1,\"frame\":0}}}\n");

    InitSound();
    TaskRunAll();
    SndPlay(1);
    SndPlay(8);
    SndPlay(12);
    TaskRunAll();
    // Two of the eight timers are running after the three plays, and the last sound is the one
    // played last, 12.
    EXPECT_EQ(SoundPart(StateSnapshot(2)),
              "\"sound\":{\"slot\":[39,0,0,0,0,74,0,0],\"last\":{\"index\":12,\"frame\":0}}}\n");

    // Played just before the release, so the index must go from 12 to 8 and still be there once
    // the audio is gone.
    SndPlay(8);
    ReleaseAudioSegment();
    ReleaseAudio();
    EXPECT_NE(SoundPart(StateSnapshot(2)).find("\"last\":{\"index\":8,"), std::string::npos);
}

TEST(StateCalendar, ShowsTheSixCalendarGlobals) {
    // Six different values, so two fields swapped in the output would not match.
    g_year = 12;
    g_month = 3;
    g_day = 7;
    g_time = 23;
    g_minute = 59;
    g_second = 11;
    EXPECT_NE(StateSnapshot(1).find("\"calendar\":{\"g_year\":12,\"g_month\":3,\"g_day\":7,"
                                    "\"g_time\":23,\"g_minute\":59,\"g_second\":11}"),
              std::string::npos);
}

TEST(StateClearCounts, ShowsEveryPlacesLevelsInOrder) {
    // Each count spells its own place and level, as in 25 for place 2, level 5, so rows and
    // columns cannot be exchanged unnoticed. The -1 set afterwards shows that counts are written
    // with their sign.
    for (int p = 0; p < kBtlPlaceCount; ++p)
        for (int l = 0; l < kBtlLevelCount; ++l) g_clear_cnt[p][l] = 10 * p + l;
    g_clear_cnt[3][7] = -1;
    EXPECT_NE(StateSnapshot(1).find("\"g_clear_cnt\":[[0,1,2,3,4,5,6,7],[10,11,12,13,14,15,16,17],"
                                    "[20,21,22,23,24,25,26,27],[30,31,32,33,34,35,36,-1]]"),
              std::string::npos);
}

TEST(StateGlobals, ShowsTheGameGlobalsUnderTheirOwnNames) {
    // The two named constants appear in the snapshot as plain numbers, both 2 here.
    g_mode = SCENE_BATTLE;
    g_sel_chr_s = 12;
    g_field_lim_x = 4096;
    g_field_lim_z = 49152;
    g_guide_mes = 31;
    g_start_x = -512;
    g_start_z = 3000;
    g_gold = 70000;
    g_townin_mode = TOWNIN_FROM_BATTLE;
    g_new_game = 1;
    EXPECT_NE(StateSnapshot(1).find("\"globals\":{\"g_mode\":2,\"g_sel_chr_s\":12,"
                                    "\"g_field_lim_x\":4096,\"g_field_lim_z\":49152,"
                                    "\"g_guide_mes\":31,\"g_start_x\":-512,\"g_start_z\":3000,"
                                    "\"g_gold\":70000,\"g_townin_mode\":2,\"g_new_game\":1}"),
              std::string::npos);
}

} // namespace

namespace {

// Clears both arrays and fills one record in each, so the lists must hold exactly one entry, under
// its array index and not its place in the list.
TEST(StateChrs, ListsOnlyTheUsedRecordsOfBothArraysByIndex) {
    ChrClear(chr_sou, kChrSouCount);
    ChrClear(chr_game, kChrGameCount);
    Chr& hero = chr_sou[5];
    ChrInitNew(&hero, 0);
    ChrSetName(&hero, "Aldric");
    hero.cls = 3;
    hero.team = TEAM_PLAYER;
    hero.lv = 7;
    hero.exp = 41;
    hero.hp = 40960;
    hero.max_hp = 49152;
    hero.mp = 8192;
    hero.x = 256;
    hero.y = 0;
    hero.z = -1024;
    hero.mode = CHR_MODE_ACTIVE;
    Chr& foe = chr_game[300];
    ChrInitNew(&foe, 1);
    ChrSetName(&foe, "Gob");
    foe.cls = 16;
    foe.team = TEAM_ENEMY;
    foe.lv = 3;
    foe.exp = 0;
    foe.hp = 12288;
    foe.max_hp = 12288;
    foe.mp = 0;
    foe.x = -512;
    foe.y = 0;
    // Written in decimal in the snapshot: 0x6000 is 24576.
    foe.z = 0x6000;
    foe.mode = CHR_MODE_DEAD;
    foe.alg = 5;
    foe.tmode = TMODE_UNIT;
    foe.id1 = 12;
    foe.x1 = 300;
    foe.z1 = -700;

    const std::string state = StateSnapshot(1);
    // Cuts from the key to the first ']', which works because no record contains an array.
    const auto list = [&state](const std::string& key) {
        const size_t at = state.find("\"" + key + "\":[");
        return at == std::string::npos ? std::string()
                                       : state.substr(at, state.find(']', at) - at + 1);
    };
    // tmode, id1, x1, z1 and alg are not set for this record above; the values here are what it
    // has after ChrInitNew.
    EXPECT_EQ(list("chr_sou"), "\"chr_sou\":[{\"index\":5,\"name\":\"Aldric\",\"cls\":3,\"team\":0,"
                               "\"lv\":7,\"exp\":41,\"hp\":40960,\"max_hp\":49152,\"mp\":8192,"
                               "\"x\":256,\"y\":0,"
                               "\"z\":-1024,\"mode\":4,\"tmode\":0,\"id1\":8192,"
                               "\"x1\":0,\"z1\":0,\"alg\":0}]");
    EXPECT_EQ(list("chr_game"),
              "\"chr_game\":[{\"index\":300,\"name\":\"Gob\",\"cls\":16,\"team\":2,"
              "\"lv\":3,\"exp\":0,\"hp\":12288,\"max_hp\":12288,\"mp\":0,\"x\":-512,\"y\":0,"
              "\"z\":24576,\"mode\":8,\"tmode\":1,\"id1\":12,\"x1\":300,\"z1\":-700,"
              "\"alg\":5}]");
    // The arrays are global, so the two records would otherwise still be there for a later test in
    // the same process.
    ChrClear(chr_sou, kChrSouCount);
    ChrClear(chr_game, kChrGameCount);
}

} // namespace
