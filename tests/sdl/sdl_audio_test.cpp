// The real back end: the game's generated sounds (the title tune and an
// effect) through SDL2_mixer into SDL's disk audio driver, which renders far
// faster than real time with no delay, and a look at the samples that came
// out. A broken MIDI set-up (no synthesizer, no sound font) fails here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/mem.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "platform/audio.h"
#include "tests/support/temp_dir.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

constexpr int64_t kBytesPerSecond = 44100 * 2 * 2; // the mixer's 16-bit stereo
constexpr int64_t kDeviceBuffer = 1024 * 2 * 2;    // one buffer of the device
constexpr int kAudible = 1000;                     // peak well above rounding noise

class SdlAudio : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        std::filesystem::copy(std::filesystem::path(VELDRUNE_RUN_DIR) / "sound",
                              dir.Path() / "sound", std::filesystem::copy_options::recursive);
        dir.Write("db.log", "");
    }

    int64_t Rendered() const {
        struct stat st;
        return stat(output.c_str(), &st) == 0 ? st.st_size : 0;
    }

    // Waits until the driver has written `bytes` more; false when it stalls.
    bool RenderOn(int64_t bytes) const {
        const int64_t goal = Rendered() + bytes;
        for (int i = 0; i < 30000 && Rendered() < goal; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Rendered() >= goal;
    }

    // The samples written between two offsets of the output.
    std::vector<int16_t> Samples(int64_t from, int64_t to) const {
        std::ifstream f(output, std::ios::binary);
        f.seekg(from);
        std::vector<int16_t> samples(static_cast<size_t>((to - from) / 2));
        f.read(reinterpret_cast<char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * 2));
        return samples;
    }

    // The loudest sample written between two offsets of the output.
    int Peak(int64_t from, int64_t to) const {
        int peak = 0;
        for (int16_t s : Samples(from, to)) peak = std::max(peak, std::abs(int{s}));
        return peak;
    }

    TempDir dir;
    ScopedChdir in{dir.Path()};
    std::string output = dir.File("out.raw");
};

TEST_F(SdlAudio, TuneAndEffectSoundAndTheTuneStopsAtOnce) {
    MemInit(arena);
    TaskInitPool();
    SndReset();
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    TaskCreate(root, root, SndSlotInit, TASK_SND_SLOT);
    InitSound();
    const std::string log = dir.Read("db.log");
    ASSERT_NE(log.find("InitAudioSegment OK\n"), std::string::npos) << log;
    TaskRunAll();

    const int64_t tune_start = Rendered();
    SndPlay(0);
    ASSERT_TRUE(RenderOn(kBytesPerSecond));
    SndStopMusic();
    const int64_t tune_end = Rendered();
    EXPECT_GT(Peak(tune_start, tune_end), kAudible) << "the tune is silent";

    ASSERT_TRUE(RenderOn(kBytesPerSecond / 2));
    const int64_t effect_start = Rendered();
    // A buffer mixed before the stop may still be on its way to the file.
    EXPECT_EQ(Peak(tune_end + 4 * kDeviceBuffer, effect_start), 0) << "the tune plays on";

    SndPlay(4);
    ASSERT_TRUE(RenderOn(kBytesPerSecond / 2));
    EXPECT_GT(Peak(effect_start, Rendered()), kAudible) << "the effect is silent";

    ReleaseAudioSegment();
    ReleaseAudio();
}

// Every tune through the mixer at its full volume and the system's sound
// font: no sample reaches full scale, where the mix would clip.
class SdlTune : public SdlAudio, public ::testing::WithParamInterface<const char*> {};

TEST_P(SdlTune, NeverReachesFullScale) {
    ASSERT_EQ(AudioInit(), 0);
    const std::string bytes = dir.Read(std::string("sound/") + GetParam());
    ASSERT_FALSE(bytes.empty());
    AudioSound* tune = AudioLoadMusic(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_NE(tune, nullptr);
    int32_t ms = 0;
    ASSERT_EQ(AudioLength(tune, &ms), 0);
    const int64_t start = Rendered();
    AudioPlayMusic(tune);
    ASSERT_TRUE(RenderOn(kBytesPerSecond * ms / 1000 + kDeviceBuffer));
    AudioStopMusic(tune);
    const std::vector<int16_t> samples = Samples(start, Rendered());
    int full = 0, peak = 0;
    for (int16_t v : samples) {
        full += v == INT16_MAX || v == INT16_MIN ? 1 : 0;
        peak = std::max(peak, std::abs(int{v}));
    }
    EXPECT_EQ(full, 0) << "of " << samples.size() << " samples";
    EXPECT_GT(peak, kAudible) << "the tune is silent";
    AudioRelease(tune);
    AudioShutdown();
}

INSTANTIATE_TEST_SUITE_P(Tunes, SdlTune,
                         ::testing::Values("QOR_MU_08.MID", "QOR_GM_13.MID", "QOR_GM_11.MID",
                                           "QOR_MU_15.MID"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param).substr(0, 9);
                         });

} // namespace
