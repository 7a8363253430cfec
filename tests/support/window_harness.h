// Menu windows in the real game frame on the headless back end: start-up runs
// as in the game, a stand-in root controller in place of the game's keeps the
// window list and the window under the pointer as the root controller does,
// and the test opens windows, moves the pointer, presses the left button and
// steps frames.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/game_main.h"
#include "engine/graphics.h"
#include "engine/mwin.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "platform/gfx.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

namespace window_harness {

// Kinds the game never creates: the stand-in controller and the test windows.
inline constexpr uint16_t kRootKind = 16;   // "WinRoot"
inline constexpr uint16_t kWindowKind = 31; // "MWinWindow"
inline constexpr int kMaxItems = 4;
inline constexpr int kItemH = 20;

// What a test window is opened with. Items are laid out down the body at
// (4, 16 + 20 i), as wide as the body less 8.
struct WindowLayout {
    int x, y;
    int w = 120, h = 96;
    int title_w = 64;
    uint32_t attr = 0;
    int items = 0;
};

// A plain menu window: frame, then menu; it closes on a click on its close
// box or on its end request, as every window of the game does.
struct TestWindow {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kMaxItems];
    int32_t items;
    int32_t close;   // the last frame's MWinDrawFrame result
    int32_t hovered; // the last frame's MWinDrawMenu result
    int32_t closes;  // frames that reported a close
};

inline const char* const kItemTexts[kMaxItems] = {"Status", "Battle", "Save", "Guide"};

inline void TestWindowMain(Gtsk* task) {
    auto* t = TaskWork<TestWindow>(task);
    t->close = MWinDrawFrame(&t->win, "window");
    t->hovered = MWinDrawMenu(&t->win, kItemTexts, t->items);
    t->closes += t->close;
    if (t->close == 1 && g_sys->mtrg_l != 0) task->flag |= kTaskEndRequest;
    if ((task->flag & kTaskEndRequest) != 0) {
        MWinUnregister(t->win.hndl);
        task->fn = TaskDie;
    }
}

// Reads the layout from the parameter words, as a window init reads its creator's.
inline void TestWindowInit(Gtsk* task) {
    auto* t = TaskAllocWork<TestWindow>(task);
    if (t == nullptr) return;
    *t = TestWindow{};
    const int32_t* p = task->param;
    t->win.attr = static_cast<uint32_t>(p[0]);
    t->win.open = 1;
    t->win.blk = t->blk;
    t->win.x0 = static_cast<int16_t>(p[5]);
    t->win.y0 = static_cast<int16_t>(p[6]);
    t->blk[MWIN_BLK_BODY].x = t->win.x0;
    t->blk[MWIN_BLK_BODY].y = t->win.y0;
    t->blk[MWIN_BLK_BODY].w = static_cast<int16_t>(p[1]);
    t->blk[MWIN_BLK_BODY].h = static_cast<int16_t>(p[2]);
    t->blk[MWIN_BLK_TITLE].w = static_cast<int16_t>(p[3]);
    t->items = p[4];
    for (int i = 0; i < t->items; ++i) {
        MWinBlk& b = t->blk[MWIN_BLK_ITEM + i];
        b.x = 4;
        b.y = static_cast<int16_t>(16 + kItemH * i);
        b.w = static_cast<int16_t>(p[1] - 8);
        b.h = kItemH;
    }
    t->win.hndl = MWinRegister(&t->win);
    task->fn = TestWindowMain;
}

inline void RootMain(Gtsk*) { g_cr_win = MWinHitTest(); }

inline void RootInit(Gtsk* task) {
    MWinListClear();
    task->fn = RootMain;
}

// A message table (archive entry 0) holding the given texts as messages 0, 1, ...
inline std::string ArchiveWithMessages(const std::vector<std::string>& messages) {
    const auto n = static_cast<uint32_t>(messages.size());
    std::string table(4 + 2 * n, '\0');
    table[0] = 4; // the index starts at byte 4
    std::string texts;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t at = 2 * n + static_cast<uint32_t>(texts.size());
        table[4 + 2 * i] = static_cast<char>(at & 0xff);
        table[5 + 2 * i] = static_cast<char>(at >> 8);
        texts += messages[i] + '\0';
    }
    table += texts;
    std::string dir(8192, '\0');
    const uint32_t head[4] = {1, 0, 0, 0};
    const uint32_t entry0[2] = {8192, static_cast<uint32_t>(table.size())};
    std::memcpy(&dir[0], head, sizeof(head));
    std::memcpy(&dir[16], entry0, sizeof(entry0));
    return dir + table;
}

class WindowHarness {
  public:
    // With `sounds` the game folder holds the "sound" folder, so that sounds
    // load and what the game plays reaches the headless audio layer.
    explicit WindowHarness(const std::vector<std::string>& messages = {}, bool sounds = false)
        : in_(dir_.Path()) {
        if (!messages.empty()) dir_.Write("DATA.BIN", ArchiveWithMessages(messages));
        if (sounds) sound_files::WriteSoundFolder(dir_);
        // The headless buttons outlive a harness: a test that ends holding one
        // would otherwise swallow the next test's first press.
        Release();
        HeadlessMouseButton(1, false);
        started_ = InitGame() == 1;
        if (!started_) return;
        // The stand-in takes the game's root controller's place before the
        // first frame, so that no scene of the game runs under the test.
        TaskKill(TaskFind(TASK_GAME_CTRL));
        root_ = TaskCreate(TaskFind(TASK_SND_SLOT), TaskFind(TASK_SND_SLOT), RootInit, kRootKind);
        Frame(); // the start-up tasks' inits; the input is read from the next frame on
    }
    ~WindowHarness() { ReleaseAll(); }
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    bool Started() const { return started_ && root_ != nullptr; }

    // Creates a task right behind the stand-in controller, so that it runs
    // after the hit test, and runs its init at once.
    Gtsk* Create(TaskFn init, uint16_t kind, int x, int y) {
        Gtsk* t = TaskCreate(root_, root_, init, kind);
        t->param[5] = x;
        t->param[6] = y;
        TaskCall(t);
        return t;
    }

    Gtsk* Open(const WindowLayout& s) {
        Gtsk* t = TaskCreate(root_, root_, TestWindowInit, kWindowKind);
        t->param[0] = static_cast<int32_t>(s.attr);
        t->param[1] = s.w;
        t->param[2] = s.h;
        t->param[3] = s.title_w;
        t->param[4] = s.items;
        t->param[5] = s.x;
        t->param[6] = s.y;
        TaskCall(t);
        return t;
    }

    static TestWindow* Window(Gtsk* t) { return TaskWork<TestWindow>(t); }

    // The pointer stands at (x, y) from the next frame on.
    void PointTo(int x, int y) {
        HeadlessMouseMove(x - (g_sys->mx + pending_x_), y - (g_sys->my + pending_y_));
        pending_x_ = x - g_sys->mx;
        pending_y_ = y - g_sys->my;
    }
    void Press() { HeadlessMouseButton(0, true); }
    void Release() { HeadlessMouseButton(0, false); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) GameFrame();
        pending_x_ = 0;
        pending_y_ = 0;
    }
    // Moves the pointer there and clicks: pressed in one frame, released in the next.
    void Click(int x, int y) {
        PointTo(x, y);
        Press();
        Frame();
        Release();
        Frame();
    }

    // The picture the last frame drew, alpha opaque.
    std::vector<uint32_t> Picture() const {
        const uint32_t* px = GfxTarget(g_device);
        std::vector<uint32_t> out(px, px + 640 * 480);
        for (uint32_t& p : out) p |= 0xff000000u;
        return out;
    }
    static uint32_t Px(const std::vector<uint32_t>& img, int x, int y) {
        return img[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
    }
    static bool SavePng(const std::vector<uint32_t>& img, const std::string& path) {
        return ImageWritePng(path.c_str(), img.data(), 640, 480) != 0;
    }

    const TempDir& Dir() const { return dir_; }

  private:
    TempDir dir_;
    ScopedChdir in_;
    bool started_ = false;
    Gtsk* root_ = nullptr;
    int pending_x_ = 0;
    int pending_y_ = 0;
};

} // namespace window_harness
