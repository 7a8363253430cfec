// The support files of the replay pages, archive entries 40 to 47: four bar
// images, the title picture, the style sheet, the banner and the help page.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

constexpr int kFirstReplayEntry = 40;
constexpr int kReplayFiles = 8;
// Every copied file must fit the replay writer's buffer.
constexpr size_t kReplayFileLimit = 32768;

// Entry 40 + k for k = 0..7, drawn partly from the finished texture pages.
std::vector<uint8_t> MakeReplayFile(int k, const std::vector<Image>& pages);
