// Sound and music: sixteen sounds loaded at start-up from the "sound" folder.
// Sounds 0-3 are tunes that loop as the one music, 4-15 effects played on top,
// rationed by eight voice slots that the SndSlot task times in frames.
#pragma once
#include <array>
#include <cstdint>

struct AudioSound;
struct Gtsk;

inline constexpr int kSndCount = 16;
inline constexpr int kSndMusicCount = 4; // sounds 0-3

inline constexpr std::array<const char*, kSndCount> snd_name = {
    "sound\\QOR_MU_08.MID", // 0 the title
    "sound\\QOR_GM_13.MID", // 1 the town
    "sound\\QOR_GM_11.MID", // 2 a battle
    "sound\\QOR_MU_15.MID", // 3 a battle
    "sound\\on03.wav",      // 4 the pointer, short slot
    "sound\\on04.wav",      // 5 the pointer
    "sound\\pi07.wav",      // 6 a coin picked up
    "sound\\push21.wav",    // 7 an item picked up, short slot
    "sound\\push21.wav",    // 8 an enemy's death, short slot
    "sound\\push22.wav",    // 9 an enemy's death
    "sound\\push23.wav",    // 10 result banners
    "sound\\puu13.wav",     // 11 result banners
    "sound\\metal36_a.wav", // 12 a player unit hit
    "sound\\coin07.wav",    // 13 loot dropped
    "sound\\shoot10.wav",   // 14
    "sound\\shoot10.wav",   // 15
};
static_assert(snd_name.size() == kSndCount);

// The loaded sounds by index (none when not loaded) and their lengths in
// milliseconds. Indices naming the same file are loaded on their own.
extern AudioSound* snd_segment[kSndCount];
extern int32_t snd_length[kSndCount];

// Voice slots 0-4 are short (held 40 frames), 5-7 long (held 75 frames);
// a slot is free while its timer is 0.
inline constexpr int kSndSlotCount = 8;
inline constexpr int kSndShortSlots = 5;
inline constexpr int32_t kSndShortFrames = 40;
inline constexpr int32_t kSndLongFrames = 75;

struct SndSlotWork {
    static constexpr uint32_t kWorkBlock = 64; // the arena block the task takes
    int32_t timer[kSndSlotCount];
};
static_assert(sizeof(SndSlotWork) == 32);

// The slot keeper's block, published by its init; none before the first frame.
extern SndSlotWork* snd_slot;

// Forgets every sound and the slot block: the state before start-up.
void SndReset();

// Start-up's sound step: the device, then every sound. Always 1.
int InitSound();
// 1 when the mixer is ready, else 0.
int InitAudio();
// Loads every sound when `flag` is 0, else only sound `index`. Loading stops at
// the first sound that fails, leaving it and every later index silent. 1 or 0.
int InitAudioSegment(int flag, int index);

// Plays sound 0..15; an unloaded sound, or an effect with no free voice slot, is silent.
void SndPlay(int index);
void SndStopMusic();

void SndSlotInit(Gtsk* task);
void SndSlotMain(Gtsk* task);
// Frees every voice slot at once.
void SndSlotClear();

void ReleaseAudioSegment();
void ReleaseAudio();
