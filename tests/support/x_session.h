// A real X session for tests: a bare X server (Xvfb, no window manager),
// programs started in it, and screenshots of its screen through xwd.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace x_session {

// Whether a program of that name lies on the PATH.
inline bool Installed(const std::string& name) {
    std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

// Why a test of a real X session cannot run here, or empty when it can: the
// X server, the screenshot and the input tools it needs.
inline std::string MissingTools() {
    for (const char* program : {"Xvfb", "xwd", "xdotool"})
        if (!Installed(program))
            return std::string(program) +
                   " is not installed (tools/deps.sh installs xvfb, x11-apps and xdotool)";
    return {};
}

// A program running in its own process: `env` entries "NAME=value" are added
// to the test's environment; stdout goes to `out` when one is named.
class Process {
  public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& dir = {}, const std::string& out = {}) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        if (!out.empty()) {
            const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
        }
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Process() {
        if (Running()) {
            kill(pid_, SIGTERM);
            Wait(std::chrono::seconds(5));
        }
        if (Running()) {
            kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(5));
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Running() const { return pid_ > 0 && !ended_; }
    // Waits at most `limit` for the process to end; its exit code, or -1 when
    // it still runs or did not exit normally.
    int Wait(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Running()) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else if (std::chrono::steady_clock::now() >= until) {
                return -1;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return code_;
    }

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int code_ = -1;
};

// A bare X server with one screen of w x h, on a display it picks itself.
class Server {
  public:
    Server(int w, int h) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
        server_ = std::make_unique<Process>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     screen, "-nolisten", "tcp"},
            std::vector<std::string>{});
        close(fds[1]);
        // Xvfb writes its display number when it is ready.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    // ":N", or empty when the server did not start.
    const std::string& Display() const { return display_; }

  private:
    std::unique_ptr<Process> server_;
    std::string display_;
};

// A screenshot: w x h pixels of 0xRRGGBB.
struct Shot {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// An xwd dump of 24-bit TrueColor pixels (ZPixmap, 24 or 32 bits a pixel).
inline bool ParseXwd(const std::string& bytes, Shot* shot) {
    auto card = [&](size_t i) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<uint8_t>(bytes[4 * i + k]);
        return v;
    };
    if (bytes.size() < 100 || card(1) != 7 || card(2) != 2) return false;
    const uint32_t header = card(0), w = card(4), h = card(5), lsb_first = card(7) == 0;
    const uint32_t bits = card(11), line = card(12), colors = card(19);
    if (card(14) != 0xff0000 || card(15) != 0xff00 || card(16) != 0xff ||
        (bits != 24 && bits != 32))
        return false;
    const size_t data = header + size_t{colors} * 12, step = bits / 8;
    if (bytes.size() < data + size_t{line} * h || line < w * step) return false;
    shot->w = static_cast<int>(w);
    shot->h = static_cast<int>(h);
    shot->px.assign(size_t{w} * h, 0);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const size_t at = data + size_t{y} * line + size_t{x} * step;
            uint32_t v = 0;
            for (size_t k = 0; k < step; ++k) {
                const uint32_t b = static_cast<uint8_t>(bytes[at + k]);
                v |= lsb_first ? b << (8 * k) : b << (8 * (step - 1 - k));
            }
            shot->px[size_t{y} * w + x] = v & 0xffffff;
        }
    }
    return true;
}

// The whole screen of `display`, through xwd into `file`.
inline bool Screenshot(const std::string& display, const std::string& file, Shot* shot) {
    Process xwd({"xwd", "-root", "-silent"}, {"DISPLAY=" + display}, {}, file);
    if (xwd.Wait(std::chrono::seconds(20)) != 0) return false;
    std::ifstream f(file, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return ParseXwd(s.str(), shot);
}

} // namespace x_session
