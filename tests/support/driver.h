// Runs the headless driver in a game folder, as a player's launcher would.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The driver's exit code, or -1 when it did not exit normally.
inline int RunDriver(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        std::string exe = VELDRUNE_HEADLESS_PATH;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A driver script of tests/e2e/scripts, empty when it cannot be read.
inline std::string ReadScript(const std::string& name) {
    std::ifstream f(std::string(VELDRUNE_SOURCE_DIR) + "/tests/e2e/scripts/" + name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
