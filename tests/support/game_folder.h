// A game folder as a player's launcher prepares it: DATA.BIN and the sound
// folder of the build's run folder, and an empty log.
#pragma once
#include <filesystem>

#include "tests/support/temp_dir.h"

inline void PrepareGameFolder(const TempDir& dir) {
    const std::filesystem::path run = VELDRUNE_RUN_DIR;
    std::filesystem::copy_file(run / "DATA.BIN", dir.Path() / "DATA.BIN");
    std::filesystem::copy(run / "sound", dir.Path() / "sound",
                          std::filesystem::copy_options::recursive);
    dir.Write("db.log", "");
}
