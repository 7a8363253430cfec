/*
 * Runs the sound code on the headless audio device, with a temporary folder of sound files as the
 * working directory. Boot goes through start-up and one frame, SndPlay makes requests, and the
 * tests read back what happened from the device's event list, the slot timers and db.log. Files
 * and the device setting must be changed before Boot, because the sounds load during it. Frames
 * stands in for the passing of time, as one TaskRunAll is one frame.
 */
#include "engine/snd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mem.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Shared by the tests; MemInit starts it afresh each time, so blocks from an earlier test do not
// carry over.
alignas(128) uint8_t arena[kMemBufferSize];

class SndTest : public testing::Test {
  protected:
    void SetUp() override {
        sound_files::WriteSoundFolder(dir);
        dir.Write("db.log", "");
        // Set for each test, since one of them switches the device off.
        HeadlessSetAudioDevice(true);
    }

    // The sound's part of start-up, then the first frame, whose slot keeper
    // takes its block.
    void Boot() {
        MemInit(arena);
        TaskInitPool();
        SndReset();
        Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
        // Kept so that a test can ask this task to end.
        keeper = TaskCreate(root, root, SndSlotInit, TASK_SND_SLOT);
        InitSound();
        Frames(1);
        // Taken last, so that Played skips the events made while loading.
        mark = HeadlessAudioEventCount();
    }

    // One frame takes 1 off each running slot timer.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) TaskRunAll();
    }

    // Plays the layer started since the last look, by sound index.
    std::vector<int> Played() {
        // Reading moves mark forward, so a second call reports only newer plays. Calling it and
        // dropping the result discards what has been played so far.
        std::vector<int> out;
        for (; mark < HeadlessAudioEventCount(); ++mark) {
            const HeadlessAudioEvent& e = HeadlessAudioEventAt(mark);
            if (e.call != HEADLESS_AUDIO_PLAY_MUSIC && e.call != HEADLESS_AUDIO_PLAY_EFFECT)
                continue;
            for (int i = 0; i < kSndCount; ++i) {
                // The event carries just the sound's pointer; it leads back to one index because
                // indices that share a file still have separate sounds.
                if (snd_segment[i] == e.sound) out.push_back(i);
            }
        }
        return out;
    }

    // Needs Boot first: the slots are there only once the keeper has run.
    std::vector<int32_t> Timers() const {
        return std::vector<int32_t>(snd_slot->timer, snd_slot->timer + kSndSlotCount);
    }

    TempDir dir;
    // Declared after dir because it takes its path, and so also destroyed before it.
    ScopedChdir in{dir.Path()};
    Gtsk* keeper = nullptr;
    int mark = 0;
};

struct SlotCase {
    const char* name;
    std::vector<int> requests; // all in one frame
    std::vector<int> played;
    int32_t hold; // frames until the first request's sound plays again
};

// Lets GoogleTest print the case by name in its messages instead of as raw bytes.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class SndSlotRule : public SndTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(SndSlotRule, PlaysWhatTheSlotsAllowAndFreesThemOnTime) {
    const SlotCase& c = GetParam();
    Boot();
    for (int index : c.requests) SndPlay(index);
    EXPECT_EQ(Played(), c.played);

    // A hold of 40 set by the first play is down to 1 after 39 frames and must still refuse the
    // sound; the 40th frame brings it to 0 and frees the slot. The refused request in between must
    // not lengthen the hold.
    Frames(c.hold - 1);
    SndPlay(c.requests[0]);
    EXPECT_TRUE(Played().empty()) << "still held one frame before its time";
    Frames(1);
    SndPlay(c.requests[0]);
    EXPECT_EQ(Played(), std::vector<int>{c.requests[0]});
}

// Slots 0 to 4 take the short sounds for 40 frames, slots 5 to 7 the long ones for 75. So a sixth
// short request or a fourth long one in the same frame is dropped, while a full group leaves the
// other group's slots open.
INSTANTIATE_TEST_SUITE_P(
    Cases, SndSlotRule,
    testing::Values(SlotCase{"SixOfSoundFour", {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4}, 40},
                    SlotCase{"FourLongEffects", {5, 6, 15, 13}, {5, 6, 15}, 75},
                    SlotCase{"ShortSoundsShareTheirSlots", {7, 8, 4, 7, 8, 4}, {7, 8, 4, 7, 8}, 40},
                    SlotCase{"LongEffectsLeaveShortSlotsAlone",
                             {9, 10, 11, 12, 4, 4, 4, 4, 4, 4},
                             {9, 10, 11, 4, 4, 4, 4, 4},
                             75}),
    [](const testing::TestParamInfo<SlotCase>& c) { return std::string(c.param.name); });

TEST_F(SndTest, TimersCountDownOncePerFrame) {
    Boot();
    SndPlay(4);
    SndPlay(12);
    SndPlay(8);
    EXPECT_EQ(Timers(), (std::vector<int32_t>{40, 40, 0, 0, 0, 75, 0, 0}));
    Frames(3);
    EXPECT_EQ(Timers(), (std::vector<int32_t>{37, 37, 0, 0, 0, 72, 0, 0}));
    // 43 frames in all: the long slot has 75 - 43 = 32 left, and the short ones stop at 0 instead
    // of going negative.
    Frames(40);
    EXPECT_EQ(Timers(), (std::vector<int32_t>{0, 0, 0, 0, 0, 32, 0, 0}));
}

TEST_F(SndTest, SlotClearMakesEveryEffectPlayableAtOnce) {
    Boot();
    // Five short and three long sounds fill all eight slots, so without the clear both later
    // requests would be refused.
    for (int i = 0; i < 5; ++i) SndPlay(4);
    for (int i = 0; i < 3; ++i) SndPlay(13);
    Played();
    SndSlotClear();
    EXPECT_EQ(Timers(), std::vector<int32_t>(kSndSlotCount, 0));
    SndPlay(4);
    SndPlay(13);
    EXPECT_EQ(Played(), (std::vector<int>{4, 13}));
}

TEST_F(SndTest, MusicReplacesMusicTakesNoSlotAndStopsAtOnce) {
    Boot();
    SndPlay(0);
    EXPECT_EQ(HeadlessAudioMusic(), snd_segment[0]);
    SndPlay(1);
    EXPECT_EQ(HeadlessAudioMusic(), snd_segment[1]);
    SndPlay(5);
    EXPECT_EQ(HeadlessAudioMusic(), snd_segment[1]) << "an effect plays on top of the tune";
    EXPECT_EQ(Played(), (std::vector<int>{0, 1, 5}));
    // Only effect 5 holds a slot; the two tunes left no timer running.
    EXPECT_EQ(Timers(), (std::vector<int32_t>{0, 0, 0, 0, 0, 75, 0, 0}));
    SndStopMusic();
    EXPECT_EQ(HeadlessAudioMusic(), nullptr);
    SndPlay(2);
    EXPECT_EQ(HeadlessAudioMusic(), snd_segment[2]);
}

TEST_F(SndTest, NothingPlaysBeforeTheSlotKeeperHasRun) {
    MemInit(arena);
    TaskInitPool();
    SndReset();
    InitSound();
    // Counted after loading, so any further event would come from the two requests. No keeper task
    // exists here, and even the tune must stay silent.
    const int before = HeadlessAudioEventCount();
    SndPlay(0);
    SndPlay(4);
    EXPECT_EQ(HeadlessAudioEventCount(), before);
    EXPECT_EQ(HeadlessAudioMusic(), nullptr);
}

TEST_F(SndTest, IndicesSharingAFileKeepTheirOwnSoundAndSlotClass) {
    Boot();
    EXPECT_NE(snd_segment[7], snd_segment[8]);
    EXPECT_NE(snd_segment[14], snd_segment[15]);
    SndPlay(14);
    SndPlay(15);
    EXPECT_EQ(Played(), (std::vector<int>{14, 15}));
}

struct MissingCase {
    const char* name;
    std::string file;
    bool removed;
    std::string bytes; // written in its place when not removed
    // Index of the first sound that fails to load; loading stops there.
    int fails_at;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class SndMissingFile : public SndTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(SndMissingFile, StopsTheLoadThereAndLaterSoundsStaySilent) {
    const MissingCase& c = GetParam();
    // Must come before Boot, which loads the files.
    if (c.removed) {
        std::filesystem::remove(dir.Path() / c.file);
    } else {
        dir.Write(c.file, c.bytes);
    }
    Boot();
    const std::string log = dir.Read("db.log");
    const std::string failed = "Segment\t\t" + std::to_string(c.fails_at) + "\n\tFAIL\n";
    EXPECT_NE(log.find(failed + "InitAudioSegment NG\n"), std::string::npos) << log;
    // The next index must not appear in the log at all: the load ends at the failure instead of
    // skipping to the following sound.
    EXPECT_EQ(log.find("Segment\t\t" + std::to_string(c.fails_at + 1) + "\n"), std::string::npos);

    for (int i = 0; i < kSndCount; ++i) EXPECT_EQ(snd_segment[i] != nullptr, i < c.fails_at) << i;
    for (int i = c.fails_at; i < kSndCount; ++i) SndPlay(i);
    EXPECT_TRUE(Played().empty());
    // When sound 0 itself fails there is no tune left to play.
    if (c.fails_at > 0) {
        SndPlay(0);
        EXPECT_EQ(Played(), std::vector<int>{0}) << "the tunes still play";
    }
}

// A file fails when it is absent, empty or of the wrong kind: the third tune is replaced by WAV
// data. Where two indices share the removed file, the load stops at the lower one, 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, SndMissingFile,
    testing::Values(MissingCase{"FirstTune", "sound/QOR_MU_08.MID", true, "", 0},
                    MissingCase{"FirstEffect", "sound/ON03.WAV", true, "", 4},
                    MissingCase{"SharedFileOfTheLastTwo", "sound/shoot10.wav", true, "", 14},
                    MissingCase{"EffectThatIsNoWav", "sound/pi07.wav", false, "not a sound", 6},
                    MissingCase{"TuneThatIsNoMidi", "sound/QOR_GM_11.MID", false,
                                sound_files::Wav(22050, 1, 100), 2},
                    MissingCase{"EmptyFile", "sound/push22.wav", false, "", 9}),
    [](const testing::TestParamInfo<MissingCase>& c) { return std::string(c.param.name); });

TEST_F(SndTest, WithoutADeviceNoSoundLoadsAndNonePlays) {
    HeadlessSetAudioDevice(false);
    Boot();
    const std::string log = dir.Read("db.log");
    EXPECT_NE(log.find("InitAudioe()\t-1\n\tFAIL\n"
                       "================================================\n"
                       "InitAudio\n\tNG\n"),
              std::string::npos)
        << log;
    // The steps after the failed one must not have been tried.
    EXPECT_EQ(log.find("GetDefaultAudioPath"), std::string::npos);
    EXPECT_EQ(log.find("InitAudioSegment"), std::string::npos);
    for (int i = 0; i < kSndCount; ++i) {
        EXPECT_EQ(snd_segment[i], nullptr);
        SndPlay(i);
    }
    EXPECT_TRUE(Played().empty());
    // Nothing was loaded, yet both releases are still called and must return.
    ReleaseAudioSegment();
    ReleaseAudio();
}

TEST_F(SndTest, StartUpLogsEveryStepAndEverySound) {
    Boot();
    const std::string sep(48, '=');
    const std::string dashes(48, '-');
    // The whole log is rebuilt and compared as one string, so order, tabs and separators all
    // count.
    std::string expected = sep + "\nInitAudio\n";
    for (const char* step : {"CoInitialize()\t0", "CoCreateInstance()\t0", "InitAudioe()\t0",
                             "GetDefaultAudioPath()\t0", "CoCreateInstance()\t0"})
        expected += dashes + "\n" + step + "\n";
    expected += dashes + "\nGetCurrentDirectory()\nSetSearchDirectory()\t0\n";
    expected += sep + "\nInitAudio\n\tOK\n" + dashes + "\n" + sep + "\nInitAudioSegment\n";
    for (int i = 0; i < kSndCount; ++i) {
        expected += dashes + "\nSegment\t\t" + std::to_string(i) + "\n";
        // Tunes have one line more than effects.
        if (i < kSndMusicCount) expected += "[MIDI]\tSetParam\t0\n";
        expected += "\tGetLength() 0\n\t\t" + std::string(i < kSndMusicCount ? "1000" : "249") +
                    "\n\tDownLoad()\t0\n";
    }
    expected += "InitAudioSegment OK\n";
    EXPECT_EQ(dir.Read("db.log"), expected);
    EXPECT_EQ(snd_length[0], 1000);
    EXPECT_EQ(snd_length[15], 249);
}

TEST_F(SndTest, ASingleSoundLoadsAgainOnItsOwn) {
    Boot();
    const std::string before = dir.Read("db.log");
    EXPECT_EQ(InitAudioSegment(1, 5), 1);
    // The log grows at its end, so cutting off the old length leaves just what this call wrote.
    const std::string added = dir.Read("db.log").substr(before.size());
    EXPECT_NE(added.find("Segment\t\t5\n"), std::string::npos) << added;
    EXPECT_EQ(added.find("Segment\t\t6\n"), std::string::npos) << added;
    // Indices 0 to 15 are valid; one past either end is refused with 0.
    EXPECT_EQ(InitAudioSegment(1, 16), 0);
    EXPECT_EQ(InitAudioSegment(1, -1), 0);
    SndPlay(5);
    EXPECT_EQ(Played(), std::vector<int>{5});
}

TEST_F(SndTest, ReleaseStopsEverythingAndFreesEverySound) {
    Boot();
    SndPlay(3);
    SndPlay(4);
    const int start = HeadlessAudioEventCount();
    ReleaseAudioSegment();
    ReleaseAudio();
    // One stop for everything, then one release per sound. The count is asserted first because the
    // checks below index into those events.
    ASSERT_EQ(HeadlessAudioEventCount(), start + 1 + kSndCount);
    EXPECT_EQ(HeadlessAudioEventAt(start).call, HEADLESS_AUDIO_STOP_ALL);
    for (int i = 1; i <= kSndCount; ++i)
        EXPECT_EQ(HeadlessAudioEventAt(start + i).call, HEADLESS_AUDIO_RELEASE);
    EXPECT_EQ(HeadlessAudioMusic(), nullptr);
    for (AudioSound* s : snd_segment) EXPECT_EQ(s, nullptr);
}

TEST_F(SndTest, AnEndedSlotKeeperLeavesEffectsSilent) {
    Boot();
    keeper->flag |= kTaskEndRequest;
    Frames(2);
    EXPECT_EQ(TaskCount(TASK_SND_SLOT), 0);
    SndPlay(4);
    // Clearing the slots must also be possible once their keeper is gone.
    SndSlotClear();
    EXPECT_TRUE(Played().empty());
}

} // namespace
