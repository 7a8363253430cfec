// A headless Chromium driven over its DevTools pipe, for tests that load the
// replay pages as a player's browser does: navigate, wait for the load, read
// back failed requests and values of the page. Only what those tests need.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace browser {

// The browser the tests use: Debian's chromium (tools/deps.sh installs it).
inline std::string Find() {
    for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (access(p, X_OK) == 0) return p;
    }
    return {};
}

// The headless flags of every run; the sandbox is left out only for root,
// which Chromium refuses to sandbox.
inline std::vector<std::string> Flags(const std::filesystem::path& profile) {
    std::vector<std::string> f = {"--headless",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--user-data-dir=" + profile.string()};
    if (geteuid() == 0) f.push_back("--no-sandbox");
    return f;
}

// Starts the browser in a process group of its own, its output discarded,
// with the headless flags and then `extra`; `pipe_in` and `pipe_out`, when
// not -1, become its DevTools pipe (fds 3 and 4). The pid, or -1.
inline pid_t Launch(const std::string& exe, const std::filesystem::path& profile,
                    const std::vector<std::string>& extra, int pipe_in = -1, int pipe_out = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0); // its helper processes stay in this group, to be ended with it
        if (pipe_in >= 0 && pipe_out >= 0) {
            // Moved clear of 3 and 4 first, so neither end overwrites the other.
            const int in = fcntl(pipe_in, F_DUPFD, 10);
            const int out = fcntl(pipe_out, F_DUPFD, 10);
            dup2(in, 3);
            dup2(out, 4);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<std::string> args = {exe};
        for (const std::string& f : Flags(profile)) args.push_back(f);
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    if (pid > 0) setpgid(pid, pid);
    return pid;
}

// The text of a JSON string starting at `at` (just past its opening quote).
inline std::string JsonText(const std::string& s, size_t at) {
    std::string out;
    for (size_t i = at; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char e = s[++i];
        if (e == 'n')
            out += '\n';
        else if (e == 't')
            out += '\t';
        else if (e == 'r')
            out += '\r';
        else if (e == 'u' && i + 4 < s.size()) {
            unsigned cp = static_cast<unsigned>(std::stoul(s.substr(i + 1, 4), nullptr, 16));
            i += 4;
            if (cp >= 0xd800 && cp < 0xdc00 && i + 6 < s.size() && s[i + 1] == '\\') {
                const unsigned lo =
                    static_cast<unsigned>(std::stoul(s.substr(i + 3, 4), nullptr, 16));
                cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
                i += 6;
            }
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                out += static_cast<char>(0xc0 | cp >> 6);
                out += static_cast<char>(0x80 | (cp & 0x3f));
            } else if (cp < 0x10000) {
                out += static_cast<char>(0xe0 | cp >> 12);
                out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
                out += static_cast<char>(0x80 | (cp & 0x3f));
            } else {
                out += static_cast<char>(0xf0 | cp >> 18);
                out += static_cast<char>(0x80 | (cp >> 12 & 0x3f));
                out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
                out += static_cast<char>(0x80 | (cp & 0x3f));
            }
        } else {
            out += e;
        }
    }
    return out;
}

// The string value of the first "key" at or after `from`, or empty.
inline std::string JsonField(const std::string& s, const std::string& key, size_t from = 0) {
    const std::string tag = "\"" + key + "\":\"";
    const size_t at = s.find(tag, from);
    return at == std::string::npos ? std::string() : JsonText(s, at + tag.size());
}

// JSON string literal of a text.
inline std::string JsonQuote(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

class Chromium {
  public:
    Chromium(const std::string& exe, const std::filesystem::path& profile) {
        int to_browser[2], from_browser[2];
        // Close-on-exec: the browser keeps only fds 3 and 4.
        if (pipe2(to_browser, O_CLOEXEC) != 0 || pipe2(from_browser, O_CLOEXEC) != 0) return;
        pid_ = Launch(exe, profile, {"--remote-debugging-pipe", "about:blank"}, to_browser[0],
                      from_browser[1]);
        close(to_browser[0]);
        close(from_browser[1]);
        out_ = to_browser[1];
        in_ = from_browser[0];
    }

    ~Chromium() {
        if (pid_ <= 0) return;
        Call("Browser.close", "{}");
        for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(100'000);
        kill(-pid_, SIGKILL); // whatever of its group is left
        waitpid(pid_, nullptr, 0);
        close(in_);
        close(out_);
    }

    bool Running() const { return pid_ > 0; }

    // Sends a command (to the attached page when there is one) and returns
    // its answer; every event that arrives meanwhile is kept.
    std::string Call(const std::string& method, const std::string& params) {
        const int id = ++last_id_;
        std::string msg =
            "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
        if (!session_.empty()) msg += ",\"sessionId\":\"" + session_ + "\"";
        msg += "}";
        msg += '\0';
        if (write(out_, msg.data(), msg.size()) != static_cast<ssize_t>(msg.size())) return {};
        const std::string want = "{\"id\":" + std::to_string(id) + ",";
        for (;;) {
            std::string m = Next();
            if (m.empty()) return {};
            if (m.rfind(want, 0) == 0) return m;
            events_.push_back(std::move(m));
        }
    }

    // Opens a page target and attaches to it; false when the browser does not answer.
    bool OpenPage() {
        const std::string target =
            JsonField(Call("Target.createTarget", "{\"url\":\"about:blank\"}"), "targetId");
        if (target.empty()) return false;
        session_ = JsonField(
            Call("Target.attachToTarget", "{\"targetId\":\"" + target + "\",\"flatten\":true}"),
            "sessionId");
        if (session_.empty()) return false;
        Call("Network.enable", "{}");
        Call("Page.enable", "{}");
        return true;
    }

    // Loads a URL and waits for its load event (all frames and images in);
    // false on a time-out.
    bool Load(const std::string& url) {
        events_.clear();
        Call("Page.navigate", "{\"url\":" + JsonQuote(url) + "}");
        for (size_t seen = 0;;) {
            for (; seen < events_.size(); ++seen) {
                if (events_[seen].find("\"method\":\"Page.loadEventFired\"") != std::string::npos)
                    return true;
            }
            std::string m = Next();
            if (m.empty()) return false;
            events_.push_back(std::move(m));
        }
    }

    // The URLs whose requests failed during the last load, with the error.
    std::vector<std::string> FailedRequests() const {
        std::map<std::string, std::string> url_of;
        std::vector<std::string> failed;
        for (const std::string& e : events_) {
            if (e.find("\"method\":\"Network.requestWillBeSent\"") != std::string::npos) {
                url_of[JsonField(e, "requestId")] = JsonField(e, "url", e.find("\"request\":{"));
            } else if (e.find("\"method\":\"Network.loadingFailed\"") != std::string::npos) {
                failed.push_back(url_of[JsonField(e, "requestId")] + " " +
                                 JsonField(e, "errorText"));
            }
        }
        return failed;
    }

    // A JavaScript expression's value as text.
    std::string Eval(const std::string& expression) {
        const std::string r = Call("Runtime.evaluate", "{\"expression\":" + JsonQuote(expression) +
                                                           ",\"returnByValue\":true}");
        return JsonField(r, "value");
    }

  private:
    // The next message, or empty after 30 s without one or when the pipe closes.
    std::string Next() {
        for (;;) {
            const size_t end = buffer_.find('\0');
            if (end != std::string::npos) {
                std::string m = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return m;
            }
            pollfd p{in_, POLLIN, 0};
            if (poll(&p, 1, 30'000) <= 0) return {};
            char chunk[65536];
            const ssize_t n = read(in_, chunk, sizeof(chunk));
            if (n <= 0) return {};
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    int last_id_ = 0;
    std::string session_;
    std::string buffer_;
    std::vector<std::string> events_;
};

// The items of a JSON array of strings.
inline std::vector<std::string> JsonStrings(const std::string& array) {
    std::vector<std::string> items;
    for (size_t at = array.find('"'); at != std::string::npos;) {
        std::string item = JsonText(array, at + 1);
        at = array.find('"', at + 1);
        while (at != std::string::npos && array[at - 1] == '\\') at = array.find('"', at + 1);
        if (at == std::string::npos) break;
        items.push_back(std::move(item));
        at = array.find('"', at + 1);
    }
    return items;
}

// What a player's browser finds wrong with a site: each page of the folder
// loaded in turn, index.html first, every failed request, image that did not
// decode and link that leaves the folder or names no file in it.
struct SiteCheck {
    std::vector<std::string> faults;
    int pages = 0, links = 0, images = 0;
};

inline SiteCheck CheckSite(Chromium& chrome, const std::filesystem::path& folder) {
    SiteCheck check;
    std::vector<std::string> pages = {"index.html"};
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        files.insert(name);
        if (name.ends_with(".html") && name != "index.html") pages.push_back(name);
    }
    const std::string prefix = "file://" + folder.string() + "/";
    for (const std::string& page : pages) {
        if (!chrome.Load(prefix + page)) {
            check.faults.push_back(page + " did not finish loading");
            return check;
        }
        ++check.pages;
        for (const std::string& f : chrome.FailedRequests())
            check.faults.push_back(page + ": the browser could not load " + f);
        for (const std::string& src : JsonStrings(chrome.Eval(
                 "JSON.stringify(Array.from(document.images).filter(i => !i.complete || "
                 "i.naturalWidth === 0).map(i => i.src))")))
            check.faults.push_back(page + ": an image that did not decode: " + src);
        check.images += std::stoi(chrome.Eval("String(document.images.length)"));
        for (const std::string& link :
             JsonStrings(chrome.Eval("JSON.stringify(Array.from(document.querySelectorAll('a[href]'"
                                     "), a => a.href))"))) {
            ++check.links;
            if (link.rfind(prefix, 0) != 0)
                check.faults.push_back(page + " links out of the site: " + link);
            else if (files.count(link.substr(prefix.size())) == 0)
                check.faults.push_back(page + " links to " + link);
        }
    }
    return check;
}

// A screenshot of a page at the given window size by a run of its own;
// false when it could not be taken.
inline bool Screenshot(const std::string& exe, const std::filesystem::path& profile,
                       const std::string& url, const std::filesystem::path& png, int w, int h) {
    const pid_t pid = Launch(exe, profile,
                             {"--window-size=" + std::to_string(w) + "," + std::to_string(h),
                              "--screenshot=" + png.string(), url});
    if (pid < 0) return false;
    int status = 0;
    for (int i = 0; i < 600 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(100'000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
    kill(-pid, SIGKILL); // helpers it may have left behind
    return std::filesystem::exists(png) && std::filesystem::file_size(png) > 0;
}

} // namespace browser
