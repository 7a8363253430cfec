// A folder of its own for a fuzz target that reads the game's files: made at
// start, made the current directory, removed at exit.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz_folder {

inline std::filesystem::path& Path() {
    static std::filesystem::path path;
    return path;
}

inline void Enter() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veldrune-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    Path() = pattern;
    std::filesystem::current_path(Path());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Path(), ignored);
    });
}

// Writes the bytes as a file of the folder, replacing what it held.
inline void Write(const char* name, const uint8_t* data, size_t size) {
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!f) std::abort();
}

} // namespace fuzz_folder
