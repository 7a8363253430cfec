/*
 * Brings the game up, runs its message loop and shuts it down. GameMain opens the window, calls
 * InitGame, then takes one message at a time; a frame runs when no event waits. Quitting goes
 * through the same queue: a close message destroys the window, which sets g_quit_posted, and
 * TakeMsg ends the loop once the posted messages are used up. g_sys carries the pause, pad and
 * quit state that GameFrame acts on.
 */
#include "engine/game_main.h"

#include "engine/arc.h"
#include "engine/graphics.h"
#include "engine/log.h"
#include "engine/mem.h"
#include "engine/mes.h"
#include "engine/ot.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_input_pad.h"
#include "engine/task.h"
#include "engine/text_grid.h"
#include "engine/texture.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/video.h"

int32_t g_quit = 0;

namespace {

constexpr const char* kVersion = "1.01";
constexpr uint32_t kClearColor = 0xff4054a0;

alignas(128) uint8_t g_arena_buffer[kMemBufferSize];

// The window's messages. The platform hands over its events; the game posts
// its own close and quit requests, which are taken before the platform's.
enum WinMsg { MSG_PAINT, MSG_KEY_DOWN, MSG_CLOSE, MSG_DESTROY, MSG_OTHER };

constexpr int kPostedMax = 16;
WinMsg g_posted[kPostedMax];
int g_posted_count = 0;
bool g_quit_posted = false;
bool g_window_alive = false;

void PostMsg(WinMsg msg) {
    // A message posted to a full queue is dropped.
    if (g_posted_count < kPostedMax) g_posted[g_posted_count++] = msg;
}

// Takes the next message: posted ones first, then the quit request, then the
// platform's events; with nothing waiting the window paints.
bool TakeMsg(WinMsg* msg, int* key) {
    *key = 0;
    if (g_posted_count > 0) {
        *msg = g_posted[0];
        // Shifts the rest down so that messages leave in the order they were posted.
        for (int i = 1; i < g_posted_count; ++i) g_posted[i - 1] = g_posted[i];
        --g_posted_count;
        return true;
    }
    if (g_quit_posted) return false;
    VideoEvent ev;
    if (VideoPollEvent(&ev) == 0) {
        *msg = MSG_PAINT;
    } else if (ev.kind == VIDEO_EVENT_KEY_DOWN) {
        *msg = MSG_KEY_DOWN;
        *key = ev.key;
    } else if (ev.kind == VIDEO_EVENT_CLOSE) {
        *msg = MSG_CLOSE;
    } else {
        *msg = MSG_OTHER;
    }
    return true;
}

void WndProc(WinMsg msg, int key);

// The default handling of the close message: the window is destroyed, and
// handles its destroy message on the way.
void DestroyGameWindow() {
    // Must come before g_window_alive is cleared, as WndProc ignores messages once that is false.
    WndProc(MSG_DESTROY, 0);
    VideoClose();
    g_window_alive = false;
}

void WndProc(WinMsg msg, int key) {
    // Messages still queued after the window is gone, such as a second close, end here, so the
    // window is not destroyed twice.
    if (!g_window_alive) return;
    switch (msg) {
    case MSG_CLOSE: DestroyGameWindow(); return;
    case MSG_OTHER: return;
    case MSG_DESTROY: g_quit_posted = true; break;
    case MSG_PAINT: GameFrame(); break;
    case MSG_KEY_DOWN:
        if (key == VIDEO_VK_ESCAPE || key == VIDEO_VK_F12) PostMsg(MSG_CLOSE);
        break;
    }
    // g_quit stays set, so the destroy message can post one more close on its way through; the
    // test at the top drops it.
    if (g_quit != 0) PostMsg(MSG_CLOSE);
}

void InitSys() {
    SysReset();
    for (GfxTexture*& t : g_tex) t = nullptr;
    g_d3d = nullptr;
    g_device = nullptr;
    SndReset();
}

void InitRandom() {
    ClockTime now;
    ClockLocalTime(&now);
    // The numbers drawn are thrown away; they only move the generator on by minute + second steps.
    // Minute 10, second 30 makes 40 draws, and so does minute 20, second 20.
    for (int i = 0; i < now.minute; ++i) Rand(256);
    for (int i = 0; i < now.second; ++i) Rand(256);
}

// The standing chain of system tasks, each linked after and owned by the one
// before it; their inits run in the first frame.
void InitTask() {
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    Gtsk* input = TaskCreate(root, root, Sys_InputPadInit, TASK_SYS_INPUT_PAD);
    Gtsk* slots = TaskCreate(input, input, SndSlotInit, TASK_SND_SLOT);
    TaskCreate(slots, slots, GameCtrlInit, TASK_GAME_CTRL);
}

void FrameHook() {}

} // namespace

// The order matters: the log is emptied before the first line is added, and the arena must exist
// before ArcInit takes a block from it. A graphics failure stops start-up, while a failed
// InitInput is only logged.
int InitGame() {
    LogOpen();
    InitSys();
    InitRandom();
    MemInit(g_arena_buffer);
    ArcInit();
    TaskInitPool();
    TextGridClear();
    MesLoad();
    LogPrint(kLogSeparator);
    LogPrintf("VELDRUNE ver%s\n", kVersion);
    LogPrint("================================================\n\n");
    LogPrint(kLogSeparator);
    LogPrint("first-init OK!\n");
    const int graphics = InitGraphics();
    LogPrint(kLogSeparator);
    if (graphics != 1) {
        LogPrint(">>>InitGraphics NG\n");
        return 0;
    }
    LogPrint(">>>InitGraphics OK\n");
    ReadTexture();
    LogPrint(kLogSeparator);
    LogPrint(InitInput() == 1 ? ">>>InitInput OK\n" : ">>>InitInput NG\n");
    InitSound();
    LogPrint(kLogSeparator);
    LogPrint("ALL-OK\n");
    LogPrint("GAME START...\n\n");
    InitTask();
    return 1;
}

void GameFrame() {
    if (g_sys->pause == 0) {
        // Skipped along with the tasks while paused, so the table is left as the last running
        // frame filled it for OtDraw below.
        OtReset(&g_ot, kOtSize);
        TaskRunAll();
    }
    if (g_sys->pause == 0 && (g_sys->pad_trg[0] & PAD_START) != 0) g_sys->pause = 1;
    if (g_sys->pause == 1) {
        // TaskRunAll does not run while paused, so the input task is called by hand, and the test
        // after it sees what that call left in pad_trg. Start lifts only a pause of 1; another
        // non-zero value also halts the tasks but is left alone here.
        if (Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD)) TaskCall(input);
        if ((g_sys->pad_trg[0] & PAD_START) != 0) g_sys->pause = 0;
    }
    FrameHook();
    if (g_sys->quit != 0) g_quit = 1;
    // Presents what the previous call drew; this frame's drawing follows and is shown at the next
    // call.
    GfxPresent(g_device);
    GfxClear(g_device, kClearColor, 1.0f);
    GfxBeginScene(g_device);
    OtDraw(&g_ot);
    g_sys->frame_step = 1;
    GfxEndScene(g_device);
}

int ReleaseAll() {
    ReleaseAudioSegment();
    ReleaseAudio();
    ReleaseInput();
    ReleaseGraphics();
    return 1;
}

int GameMain() {
    if (VideoOpen("Veldrune") == 0) return 0;
    g_window_alive = true;
    if (InitGame() == 0) return 0;
    VideoShow();
    for (;;) {
        WinMsg msg;
        int key;
        if (!TakeMsg(&msg, &key)) break;
        WndProc(msg, key);
    }
    ReleaseAll();
    return 0;
}
