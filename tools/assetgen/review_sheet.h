// The review sheet: every texture page as a PNG of its own, enlarged, and one
// contact sheet of all 32 pages on a checkerboard that shows transparency.
#pragma once
#include <filesystem>
#include <vector>

#include "tools/assetgen/image.h"

void WriteReviewSheet(const std::filesystem::path& dir, const std::vector<Image>& pages);
