/*
 * Lays out the guide messages as one block of bytes: a small header, a fixed-size index, then the
 * texts. MakeMessageTable first points every index slot at an empty text, then appends each
 * message and redirects its slot. All numbers are 16-bit, low byte first, and text positions count
 * from the start of the index, not of the table.
 */
#include "tools/assetgen/messages.h"

#include <cstdlib>

#include <string_view>

namespace {

struct GuideMessage {
    // The index slot, so it must be below kMessageCount. If a number appeared twice, the later
    // text would win and the earlier one would only take up space.
    int number;
    std::string_view text;
};

// The header takes four bytes but only two are written; the others stay zero, so it reads as 4 at
// either 16 or 32 bits.
constexpr int kIndexOffset = 4;
constexpr int kMessageCount = 4096;
// Header and index use 8196 bytes and the empty text one more, which leaves 8187 for all messages
// with their terminators.
constexpr size_t kTableLimit = 16384;

// One line each, short enough to stay inside the guide window at a 16-pixel advance.
constexpr GuideMessage kMessages[] = {
    {25, "Pick place & level"},
    {27, "Leave the battle?"},
    {28, "Keep fighting"},
    {29, "Retreat to town"},
    {38, "Welcome to town"},
    {40, "Back to the title?"},
    {41, "Stay in town"},
    {42, "Go to the title"},
    {46, "Game saved"},
    {47, "Fold/unfold panel"},
    {48, "Level up with exp"},
    {49, "Hire this recruit"},
    {50, "Change the class"},
    {51, "Rename: 10 gold"},
    {52, "Dismiss this unit"},
    {57, "Keep this unit"},
    {58, "Dismiss for good"},
    {59, "Type a new name"},
    {64, "Go to battle"},
    {65, "Show unit status"},
    {66, "Open this guide"},
    {67, "Post ad: 50 gold"},
    {68, "Save the game"},
    {69, "Back to title"},
    {72, "Send units out"},
    {73, "Show unit status"},
    {74, "Open this guide"},
    {75, "Show field map"},
    {76, "Toggle 3D view"},
    {77, "Leave the battle"},
    // Skills: 80 + skill id, shown while the pointer rests on a skill icon.
    {81, "Wait"},
    {82, "Earth: no effect"},
    {85, "Sword slash"},
    {86, "Sword slash"},
    {87, "Quick slash"},
    {88, "Heavy slash"},
    {89, "Twin slash"},
    {90, "Rapier thrust"},
    {91, "Bone blade"},
    {94, "Orc cleaver"},
    {95, "Lizard blade"},
    {96, "Great axe"},
    {97, "Dark blade"},
    {98, "Orc cleaver"},
    {99, "Zombie claw"},
    {100, "Basilisk bite"},
    {101, "Gorgon blade"},
    {102, "Twin claws"},
    {103, "Sword slash"},
    {104, "Swift blade"},
    {105, "Great sword"},
    {108, "Fire ball 1MP"},
    {109, "Light ball 3MP"},
    {110, "Thunder ball 2MP"},
    {111, "Shoot arrow"},
    {112, "Homing star"},
    {113, "Rain cloud 20MP"},
    {114, "Dragon fire"},
    {115, "Magic shot 1MP"},
    {116, "Fire ball 1MP"},
    {117, "Long shot 1MP"},
    {118, "Sniper shot 1MP"},
    {119, "Fire bolt"},
    {120, "Wave shot 3MP"},
    {121, "Ring blast 10MP"},
    {122, "Ring blast 16MP"},
    {123, "Throw knife"},
    {124, "Big star"},
    {125, "Curve shots 5MP"},
    {126, "Spore cloud 8MP"},
    {127, "Fire ball 3MP"},
    {128, "Summon golem 6MP"},
    {129, "Summon bones 6MP"},
    {130, "Summon elemental"},
    {131, "Summon fire elm"},
    {132, "Summon water elm"},
    {133, "Summon earth elm"},
    {134, "Summon air elm"},
    {139, "Water: pull 12MP"},
    {141, "Dash 12MP"},
    {142, "Blade & fire 4MP"},
    {143, "Blade & bolt 4MP"},
    {146, "Slow a foe 2MP"},
    {147, "Haste an ally 2MP"},
    {148, "Lower STR 10MP"},
    {149, "Raise STR 10MP"},
    {150, "Lower IQ 10MP"},
    {151, "Raise IQ 10MP"},
    {152, "Lower VIT 5MP"},
    {153, "Raise VIT 5MP"},
    {154, "Lower DEX 5MP"},
    {155, "Raise DEX 5MP"},
    {156, "Hold a foe 25MP"},
    {157, "Weaken foe 30MP"},
    {158, "Poison foe 20MP"},
    {159, "Barrier 4MP"},
    {160, "Shield 14MP"},
    {161, "Heal 5MP"},
    {162, "Great heal 12MP"},
    {163, "Revive 32MP"},
    {164, "Cure effect 12MP"},
    {170, "Body blow"},
    {171, "Palm strike"},
    {172, "Grapple"},
    {173, "Light blow"},
    {174, "Tackle"},
    {175, "Tackle"},
    {176, "Sting"},
    {177, "Charge"},
    {178, "Mighty blow"},
    {189, "Healing spring 2MP"},
    {195, "Throw a mine 4MP"},
    {208, "Island: beaches"},
    {209, "Plain: rivers"},
    {210, "Desert: oases"},
    {211, "Ruins: old stones"},
};

// Overwrites two bytes in place, so at + 1 must already lie inside out. 8192 is stored as 0x00,
// 0x20.
void PutU16(std::vector<uint8_t>& out, size_t at, int v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

} // namespace

std::vector<uint8_t> MakeMessageTable() {
    std::vector<uint8_t> out(kIndexOffset + 2 * kMessageCount, 0);
    PutU16(out, 0, kIndexOffset);
    // Taken before the zero byte is appended, so it points at that byte: 8196 - 4 = 8192.
    const int empty_text = static_cast<int>(out.size()) - kIndexOffset;
    out.push_back(0);
    for (int n = 0; n < kMessageCount; ++n)
        PutU16(out, kIndexOffset + 2 * static_cast<size_t>(n), empty_text);
    for (const GuideMessage& m : kMessages) {
        // The position is read before the text is appended. The first message, 25, has its slot at
        // byte 54 and gets 8197 - 4 = 8193; its 18 characters and the zero put the next one at
        // 8212.
        PutU16(out, kIndexOffset + 2 * static_cast<size_t>(m.number),
               static_cast<int>(out.size()) - kIndexOffset);
        // A string_view carries no terminator, so the zero is added separately.
        out.insert(out.end(), m.text.begin(), m.text.end());
        out.push_back(0);
    }
    // A table of exactly the limit passes. Staying within it also means that no position was cut
    // short by the 16-bit slots.
    if (out.size() > kTableLimit) std::abort(); // the game's message buffer would cut it off
    return out;
}
