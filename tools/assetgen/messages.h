// Archive entry 0: the guide window's messages.
#pragma once
#include <cstdint>
#include <vector>

// The table: the index offset T, 4096 index entries at T, then the zero-terminated
// texts; every number without a message points at one shared empty text.
std::vector<uint8_t> MakeMessageTable();
