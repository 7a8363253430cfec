// Archive entry 0: the guide window's messages.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct GuideMessage {
    int number;
    std::string_view text;
};

// Every message the windows can ask for, with its text.
std::span<const GuideMessage> GuideMessages();

// The table: the index offset T, 4096 index entries at T, then the zero-terminated
// texts; every number without a message points at one shared empty text.
std::vector<uint8_t> MakeMessageTable();
