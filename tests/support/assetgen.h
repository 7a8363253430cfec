// Runs the data generator into a folder, as the build does for its run folder.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// assetgen's exit code, or -1 when it did not exit normally.
inline int RunAssetgen(const std::filesystem::path& out_dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::string exe = VELDRUNE_ASSETGEN_PATH;
        std::string dir = out_dir.string();
        char* argv[] = {exe.data(), dir.data(), nullptr};
        execv(exe.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
