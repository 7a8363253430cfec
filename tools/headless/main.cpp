// veldrune-headless: the real game without window or sound device, driven
// frame by frame from the command line. Run it in a game folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_main.h"
#include "engine/graphics.h"
#include "engine/scene.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "engine/text_grid.h"
#include "platform/gfx.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/key_codes.h"
#include "platform/video.h"
#include "tools/headless/script.h"
#include "tools/headless/soak.h"
#include "tools/headless/state.h"

namespace {

constexpr const char* kUsage =
    "usage: veldrune-headless [--frames N] [--time HH:MM:SS] [--input FILE]\n"
    "                         [--shot N:FILE.png]... [--state N:FILE.json]...\n"
    "                         [--trace N:FILE.txt]... [--busiest FIRST-LAST:DIR]\n"
    "                         [--map N:FILE.txt]...\n"
    "                         [--open N:KIND]... [--text-grid] [--soak SEED]\n"
    "                         [--control N]\n";

struct Driver {
    int frames = -1; // run until the game quits
    std::vector<ScriptEvent> script;
    size_t next_event = 0;
    std::multimap<int, std::string> shots;
    std::multimap<int, std::string> states;
    std::multimap<int, std::string> traces; // one per frame
    bool tracing = false;
    // The busiest frame of a range: traced one by one, the trace kept in
    // DIR/trace.txt while none covers more pixels, with its textures.
    struct Busiest {
        int first = 0, last = -1;
        std::string dir;
        int frame = 0;
        GfxTraceLoad load;
        bool tracing = false;
    } busiest;
    std::multimap<int, std::string> maps;
    std::multimap<int, uint16_t> opens; // task kinds opened before a frame
    bool text_grid = false;             // the text grid drawn over every frame
    std::optional<Soak> soak;           // the random player and its checks
    int control = 0;                    // frames between the controller's turns
    int reported = 0;
    bool failed = false;
};

// "N:FILE", after frame N (from 1).
bool ParseFrameFile(const char* arg, std::multimap<int, std::string>* out) {
    const char* colon = std::strchr(arg, ':');
    if (colon == nullptr || colon == arg || colon[1] == 0) return false;
    int frame = 0;
    if (!ScriptParseFrame(std::string(arg, colon), &frame) || frame < 1) return false;
    out->emplace(frame, colon + 1);
    return true;
}

// "N:KIND": a kind that the scene table has an init for.
bool ParseOpen(const char* arg, std::multimap<int, uint16_t>* out) {
    std::multimap<int, std::string> one;
    if (!ParseFrameFile(arg, &one)) return false;
    const std::string& kind = one.begin()->second;
    char* end = nullptr;
    const long k = std::strtol(kind.c_str(), &end, 10);
    if (*end != 0 || k < 0 || k > 0xffff || SceneInit(static_cast<uint16_t>(k)) == nullptr)
        return false;
    out->emplace(one.begin()->first, static_cast<uint16_t>(k));
    return true;
}

// A task opened by kind as the game's openers do, through the scene table:
// right behind the root controller and owned by it, so that its init runs in
// the coming frame, after the root controller has found the window under the
// pointer.
void OpenByKind(uint16_t kind) {
    Gtsk* ctrl = TaskFind(TASK_GAME_CTRL);
    if (ctrl != nullptr) TaskCreate(ctrl, ctrl, SceneInit(kind), kind);
}

// "FIRST-LAST:DIR", frames from 1.
bool ParseRange(const char* arg, Driver::Busiest* out) {
    const char* colon = std::strchr(arg, ':');
    const char* dash = std::strchr(arg, '-');
    if (colon == nullptr || dash == nullptr || dash > colon || colon[1] == 0) return false;
    if (!ScriptParseFrame(std::string(arg, dash), &out->first) ||
        !ScriptParseFrame(std::string(dash + 1, colon), &out->last) || out->first < 1 ||
        out->last < out->first)
        return false;
    out->dir = colon + 1;
    return true;
}

bool ParseTime(const char* arg, ClockTime* t) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(arg, "%d:%d:%d", &h, &m, &s) != 3 || h < 0 || h > 23 || m < 0 || m > 59 ||
        s < 0 || s > 59)
        return false;
    t->hour = h;
    t->minute = m;
    t->second = s;
    return true;
}

// The movement fed since the frame's last read, summed as the mouse sums it.
struct Pending {
    int32_t dx = 0, dy = 0;
    void Add(int32_t x, int32_t y) {
        dx = HeadlessSaturate(int64_t{dx} + x);
        dy = HeadlessSaturate(int64_t{dy} + y);
    }
};

void ApplyEvent(const ScriptEvent& e, Pending* pending) {
    switch (e.kind) {
    case SCRIPT_KEY:
        HeadlessKey(e.a, e.b != 0);
        // A key press is also a window key message, as Esc and F12 need.
        if (e.b != 0) {
            const int vk = e.a == KEY_ESCAPE ? VIDEO_VK_ESCAPE : e.a == KEY_F12 ? VIDEO_VK_F12 : 0;
            HeadlessPostKeyDown(vk);
        }
        break;
    case SCRIPT_MOVE:
        HeadlessMouseMove(e.a, e.b);
        pending->Add(e.a, e.b);
        break;
    case SCRIPT_POINT: {
        // The pointer only follows relative movement: move by the difference.
        const int32_t dx = HeadlessSaturate(int64_t{e.a} - (int64_t{g_sys->mx} + pending->dx));
        const int32_t dy = HeadlessSaturate(int64_t{e.b} - (int64_t{g_sys->my} + pending->dy));
        HeadlessMouseMove(dx, dy);
        pending->Add(dx, dy);
        break;
    }
    case SCRIPT_BUTTON: HeadlessMouseButton(e.a, e.b != 0); break;
    }
}

void BeforeFrame(int frame, void* ctx) {
    Driver& d = *static_cast<Driver*>(ctx);
    if (auto it = d.traces.find(frame); it != d.traces.end()) {
        d.tracing = GfxTraceBegin(it->second.c_str(), frame) != 0;
        if (!d.tracing) {
            std::fprintf(stderr, "veldrune-headless: cannot write %s\n", it->second.c_str());
            d.failed = true;
        }
    }
    if (frame >= d.busiest.first && frame <= d.busiest.last) {
        d.busiest.tracing = GfxTraceBegin((d.busiest.dir + "/next.txt").c_str(), frame) != 0;
        if (d.busiest.tracing) {
            GfxTraceState(g_device);
        } else {
            std::fprintf(stderr, "veldrune-headless: cannot write in %s\n", d.busiest.dir.c_str());
            d.failed = true;
        }
    }
    StateRememberSounds();
    for (auto [it, end] = d.opens.equal_range(frame); it != end; ++it) OpenByKind(it->second);
    Pending pending;
    while (d.next_event < d.script.size() && d.script[d.next_event].frame <= frame)
        ApplyEvent(d.script[d.next_event++], &pending);
    if (d.soak) {
        std::vector<ScriptEvent> events;
        d.soak->Input(frame, &events);
        for (const ScriptEvent& e : events) ApplyEvent(e, &pending);
    }
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

// Keeps the frame's trace when it covers more pixels than the busiest so far.
void KeepIfBusiest(Driver& d, int frame) {
    Driver::Busiest& b = d.busiest;
    b.tracing = false;
    const GfxTraceLoad load = GfxTraceLoadSoFar();
    const std::string next = b.dir + "/next.txt";
    bool ok = GfxTraceEnd() != 0;
    if (ok && load.pixels > b.load.pixels) {
        ok = std::rename(next.c_str(), (b.dir + "/trace.txt").c_str()) == 0 &&
             GfxTraceSaveTextures(b.dir.c_str()) != 0;
        b.frame = frame;
        b.load = load;
    }
    std::remove(next.c_str());
    if (!ok) {
        std::fprintf(stderr, "veldrune-headless: cannot write in %s\n", b.dir.c_str());
        d.failed = true;
    }
}

void Report(Driver& d, int frame) {
    if (d.busiest.tracing) KeepIfBusiest(d, frame);
    if (d.tracing) {
        d.tracing = false;
        if (GfxTraceEnd() == 0) {
            std::fprintf(stderr, "veldrune-headless: cannot write %s\n",
                         d.traces.find(frame)->second.c_str());
            d.failed = true;
        }
    }
    for (auto [it, end] = d.shots.equal_range(frame); it != end; ++it) {
        if (!ImageWritePng(it->second.c_str(), HeadlessScreen(), kVideoWidth, kVideoHeight)) {
            std::fprintf(stderr, "veldrune-headless: cannot write %s\n", it->second.c_str());
            d.failed = true;
        }
    }
    for (auto [it, end] = d.states.equal_range(frame); it != end; ++it) {
        if (!WriteText(it->second, StateSnapshot(frame))) {
            std::fprintf(stderr, "veldrune-headless: cannot write %s\n", it->second.c_str());
            d.failed = true;
        }
    }
    for (auto [it, end] = d.maps.equal_range(frame); it != end; ++it) {
        if (!WriteText(it->second, StateMapDump())) {
            std::fprintf(stderr, "veldrune-headless: cannot write %s\n", it->second.c_str());
            d.failed = true;
        }
    }
    d.reported = frame;
}

// The controller's turn: the state on one line of standard output, then
// script lines from standard input up to a line "." for the frames to come.
// At the end of its input the controller is done and the run goes on alone.
bool ControlTurn(Driver& d, int frame) {
    const std::string state = StateSnapshot(frame); // one line, ending in a newline
    std::fputs(state.c_str(), stdout);
    std::fflush(stdout);
    std::string text, line;
    while (std::getline(std::cin, line) && line != ".") text += line + "\n";
    if (!std::cin) d.control = 0;
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ScriptParse(text, &events, &error)) {
        std::fprintf(stderr, "veldrune-headless: control, frame %d: %s\n", frame, error.c_str());
        return false;
    }
    if (!events.empty() && events.front().frame <= frame) {
        std::fprintf(stderr, "veldrune-headless: control, frame %d: an event of a past frame\n",
                     frame);
        return false;
    }
    d.script.insert(d.script.end(), events.begin(), events.end());
    std::stable_sort(d.script.begin() + static_cast<std::ptrdiff_t>(d.next_event), d.script.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

int AfterFrame(int frame, void* ctx) {
    Driver& d = *static_cast<Driver*>(ctx);
    if (d.text_grid) {
        // Over the frame just drawn, which the next frame presents.
        GfxBeginScene(g_device);
        TextGridDraw();
        GfxEndScene(g_device);
    }
    Report(d, frame);
    if (d.soak) {
        const std::string failure = d.soak->Check(frame);
        if (!failure.empty()) {
            std::fprintf(stderr, "veldrune-headless: soak, frame %d: %s\n", frame, failure.c_str());
            d.failed = true;
            return 0;
        }
    }
    if (d.control > 0 && frame % d.control == 0 && !ControlTurn(d, frame)) {
        d.failed = true;
        return 0;
    }
    return d.frames < 0 || frame < d.frames ? 1 : 0;
}

bool ParseArgs(int argc, char** argv, Driver* d) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--text-grid") {
            d->text_grid = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--frames") {
            if (!ScriptParseFrame(v, &d->frames)) return false;
        } else if (a == "--time") {
            ClockTime t{2000, 1, 1, 0, 0, 0};
            if (!ParseTime(v, &t)) return false;
            HeadlessSetLocalTime(t);
        } else if (a == "--input") {
            std::ifstream f(v, std::ios::binary);
            if (!f) {
                std::fprintf(stderr, "veldrune-headless: cannot read %s\n", v);
                return false;
            }
            std::stringstream text;
            text << f.rdbuf();
            std::string error;
            if (!ScriptParse(text.str(), &d->script, &error)) {
                std::fprintf(stderr, "veldrune-headless: %s: %s\n", v, error.c_str());
                return false;
            }
        } else if (a == "--shot") {
            if (!ParseFrameFile(v, &d->shots)) return false;
        } else if (a == "--state") {
            if (!ParseFrameFile(v, &d->states)) return false;
        } else if (a == "--trace") {
            if (!ParseFrameFile(v, &d->traces)) return false;
            for (const auto& [frame, file] : d->traces)
                if (d->traces.count(frame) > 1) return false;
        } else if (a == "--busiest") {
            if (!ParseRange(v, &d->busiest)) return false;
        } else if (a == "--map") {
            if (!ParseFrameFile(v, &d->maps)) return false;
        } else if (a == "--soak") {
            int seed = 0;
            if (!ScriptParseFrame(v, &seed)) return false;
            d->soak.emplace(static_cast<uint32_t>(seed));
        } else if (a == "--control") {
            if (!ScriptParseFrame(v, &d->control) || d->control < 1) return false;
        } else if (a == "--open") {
            if (!ParseOpen(v, &d->opens)) return false;
        } else {
            return false;
        }
    }
    // One trace at a time.
    return d->traces.empty() || d->busiest.dir.empty();
}

} // namespace

int main(int argc, char** argv) {
    static Driver driver;
    if (!ParseArgs(argc, argv, &driver)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (driver.frames == 0) return 0;
    HeadlessHooks hooks;
    hooks.before_frame = BeforeFrame;
    hooks.after_frame = AfterFrame;
    hooks.ctx = &driver;
    HeadlessSetHooks(hooks);
    const int code = GameMain();
    // A game that quit by itself ends without another pass of the loop: report its last frame.
    if (HeadlessFramesRun() > driver.reported) Report(driver, HeadlessFramesRun());
    if (!driver.busiest.dir.empty())
        std::printf("busiest frame %d: %u draws, %llu vertices, %llu pixels\n",
                    driver.busiest.frame, driver.busiest.load.draws,
                    static_cast<unsigned long long>(driver.busiest.load.vertices),
                    static_cast<unsigned long long>(driver.busiest.load.pixels));
    if (driver.soak) std::printf("soak: %s\n", driver.soak->Summary(HeadlessFramesRun()).c_str());
    return driver.failed ? 1 : code;
}
