#include "engine/snd.h"

#include <cstddef>
#include <vector>

#include "engine/log.h"
#include "platform/audio.h"
#include "platform/files.h"

AudioSound* snd_segment[kSndCount];
int32_t snd_length[kSndCount];

namespace {

// A file larger than this is no sound the game could mean; it is not read.
constexpr int64_t kSndFileMax = 64 << 20;

int g_audio_ready = 0; // 1 after a complete InitAudio

bool IsMusic(int index) { return index < kSndMusicCount; }

// The pointer's click and the small pick-ups come often and share the short slots.
bool UsesShortSlot(int index) { return index == 4 || index == 7 || index == 8; }

void LogStep(const char* call, int code) {
    LogPrint(kLogDashes);
    LogPrintf("%s\t%d\n", call, code);
}

int Fail() {
    LogPrint("\tFAIL\n");
    return 0;
}

// The file layer finds the name below the current directory ("\" between
// folders, any case); the mixer gets the file's bytes.
AudioSound* LoadSound(int index) {
    FileHandle* f = FileOpen(snd_name[index], FILE_OPEN_READ);
    if (f == nullptr) return nullptr;
    const int64_t size = FileSize(f);
    std::vector<uint8_t> bytes;
    if (size > 0 && size <= kSndFileMax) {
        bytes.resize(static_cast<size_t>(size));
        if (FileRead(f, bytes.data(), static_cast<uint32_t>(size)) != size) bytes.clear();
    }
    FileClose(f);
    if (bytes.empty()) return nullptr;
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    return IsMusic(index) ? AudioLoadMusic(bytes.data(), n) : AudioLoadEffect(bytes.data(), n);
}

int LoadSegment(int index) {
    AudioRelease(snd_segment[index]); // loading again replaces the sound
    snd_segment[index] = LoadSound(index);
    LogPrint(kLogDashes);
    LogPrintf("Segment\t\t%d\n", index);
    if (snd_segment[index] == nullptr) return Fail();
    // The mixer takes a tune as a standard MIDI file as it loads it: nothing is left to set.
    if (IsMusic(index)) LogPrintf("[MIDI]\tSetParam\t%d\n", 0);
    const int code = AudioLength(snd_segment[index], &snd_length[index]);
    LogPrintf("\tGetLength() %d\n", code);
    LogPrintf("\t\t%d\n", snd_length[index]);
    if (code < 0) return Fail();
    // A loaded sound is ready to play: the mixer needs nothing handed over beforehand.
    LogPrintf("\tDownLoad()\t%d\n", 0);
    return 1;
}

// Takes the first free slot of the effect's class for its whole hold time.
bool TakeVoiceSlot(int index) {
    const bool is_short = UsesShortSlot(index);
    const int first = is_short ? 0 : kSndShortSlots;
    const int end = is_short ? kSndShortSlots : kSndSlotCount;
    for (int i = first; i < end; ++i) {
        if (snd_slot->timer[i] == 0) {
            snd_slot->timer[i] = is_short ? kSndShortFrames : kSndLongFrames;
            return true;
        }
    }
    return false;
}

} // namespace

void SndReset() {
    for (AudioSound*& s : snd_segment) s = nullptr;
    for (int32_t& n : snd_length) n = 0;
    g_audio_ready = 0;
    snd_slot = nullptr;
}

int InitSound() {
    const int ready = InitAudio();
    LogPrint(kLogSeparator);
    LogPrint("InitAudio\n");
    if (ready != 1) {
        LogPrint("\tNG\n");
        return 1;
    }
    LogPrint("\tOK\n");
    LogPrint(kLogDashes);
    LogPrint(InitAudioSegment(0, 0) == 1 ? "InitAudioSegment OK\n" : "InitAudioSegment NG\n");
    return 1;
}

int InitAudio() {
    LogPrint(kLogSeparator);
    LogPrint("InitAudio\n");
    // The mixer that AudioInit opens is at once the performance, its audio path
    // and the loader: the steps that would set those up one by one have nothing
    // to do and succeed, and only opening the device can fail.
    LogStep("CoInitialize()", 0);
    LogStep("CoCreateInstance()", 0);
    const int opened = AudioInit();
    LogStep("InitAudioe()", opened);
    if (opened < 0) return Fail();
    LogStep("GetDefaultAudioPath()", 0);
    LogStep("CoCreateInstance()", 0);
    // Sound names are looked up below the current directory by the file layer.
    LogPrint(kLogDashes);
    LogPrint("GetCurrentDirectory()\n");
    LogPrintf("SetSearchDirectory()\t%d\n", 0);
    g_audio_ready = 1;
    return 1;
}

int InitAudioSegment(int flag, int index) {
    LogPrint(kLogSeparator);
    LogPrint("InitAudioSegment\n");
    if (g_audio_ready == 0) return 0;
    const int first = flag == 0 ? 0 : index;
    const int last = flag == 0 ? kSndCount - 1 : index;
    if (first < 0 || last >= kSndCount) return 0;
    for (int i = first; i <= last; ++i) {
        if (LoadSegment(i) == 0) return 0;
    }
    return 1;
}

void SndPlay(int index) {
    if (snd_slot == nullptr || index < 0 || index >= kSndCount || snd_segment[index] == nullptr)
        return;
    if (IsMusic(index)) {
        AudioPlayMusic(snd_segment[index]);
        return;
    }
    if (!TakeVoiceSlot(index)) return;
    AudioPlayEffect(snd_segment[index]);
}

void SndStopMusic() {
    for (int i = 0; i < kSndMusicCount; ++i) {
        if (snd_segment[i] != nullptr) AudioStopMusic(snd_segment[i]);
    }
}

void ReleaseAudioSegment() {
    if (g_audio_ready != 0) AudioStopAll();
    for (AudioSound*& s : snd_segment) {
        if (s == nullptr) continue;
        AudioRelease(s);
        s = nullptr;
    }
}

void ReleaseAudio() {
    AudioShutdown();
    g_audio_ready = 0;
}
