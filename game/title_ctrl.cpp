#include "game/title_ctrl.h"

#include <array>

#include "battle/object00.h"
#include "engine/fade.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "game/game_ctrl.h"
#include "game/mwin_title.h"
#include "world/field.h"
#include "world/time.h"

int32_t g_new_game = 0;

namespace {

constexpr int kSndTitle = 0;
constexpr int32_t kBlackFrames = 8;
constexpr int32_t kMenuFrames = 4; // into the fade in
constexpr int32_t kDemoFadeFrames = 64;
constexpr int32_t kDemoEndZ = 0xb000; // where a pass fades out
constexpr int32_t kDemoStepZ = 4;
constexpr int32_t kDemoPitchEnd = 512;
constexpr int32_t kDemoDistanceEnd = 3192;
constexpr int32_t kDemoDistanceStep = 8;

constexpr int32_t kHandOverFadeFrames = 48;
constexpr int32_t kHandOverEndObjects = 45; // frames passed: still under the fade
constexpr int32_t kHandOverFrames = 50;

// The overlay: white bars over the top and bottom of the screen and the logo
// on the top bar, texture page 29. During the demo it lies over the fade
// (502), so it stays while the scene fades between passes; during the
// hand-over it lies under it and fades to black with the scene.
struct TitlePiece {
    int16_t x, y, w, h;
    uint8_t u, v;
};
constexpr std::array<TitlePiece, kTitleBarCount> title_bar_tbl = {{
    {0, 0, 640, 64, 0, 0},
    {0, 460, 640, 20, 0, 0},
}};
constexpr std::array<TitlePiece, kTitleLogoCount> title_logo_tbl = {{
    {300, 12, 145, 31, 0, 0},
    {445, 12, 145, 31, 0, 32},
    {428, 44, 140, 15, 0, 65},
    {568, 44, 31, 15, 32, 81}, // the emblem as the demo shows it
}};
constexpr uint8_t kHandOverEmblemU = 0; // the hand-over's cell of the emblem
constexpr Rgba kBarColor = {255, 255, 255, 255};
constexpr uint32_t kTagBar = 1;                      // opaque, untextured
constexpr uint32_t kTagLogo = uint32_t{29} << 8 | 1; // opaque sprite on page 29

struct TitleDepths {
    int32_t bar, logo;
};
constexpr TitleDepths kDemoDepths = {503, 504};
constexpr TitleDepths kHandOverDepths = {500, 501};

void TitleOverlay(TitleCtrlWork& w, const TitleDepths& depth, uint8_t emblem_u) {
    for (int i = 0; i < kTitleBarCount; ++i) {
        const TitlePiece& p = title_bar_tbl[i];
        PrimTile& bar = w.bar[i];
        bar.head.tag = kTagBar;
        bar.color = kBarColor;
        bar.x = p.x;
        bar.y = p.y;
        bar.w = p.w;
        bar.h = p.h;
        OtAdd(&g_ot, PRIM_TILE, &bar.head, depth.bar);
    }
    for (int i = 0; i < kTitleLogoCount; ++i) {
        const TitlePiece& p = title_logo_tbl[i];
        PrimSprt& logo = w.logo[i];
        logo.head.tag = kTagLogo;
        logo.x = p.x;
        logo.y = p.y;
        logo.w = p.w;
        logo.h = p.h;
        logo.u = i == kTitleLogoCount - 1 ? emblem_u : p.u;
        logo.v = p.v;
        OtAdd(&g_ot, PRIM_SPRT, &logo.head, depth.logo);
    }
}

// The glide: forward, turning, and over the first pass tilting down and
// closing in; the tilt and distance are kept from pass to pass.
void TitleCamera(TitleCtrlWork& w) {
    g_field_z += kDemoStepZ;
    w.ry = (w.demo_dir == 0 ? w.ry + 1 : w.ry - 1) & 4095;
    if (w.rx > kDemoPitchEnd) w.rx -= 1;
    if (w.pz > kDemoDistanceEnd) w.pz -= kDemoDistanceStep;
    FieldSetViewRot(w.rx, w.ry, w.rz);
    FieldSetViewPos(w.px, w.py, w.pz);
}

void OpenStartMenu(Gtsk* task) {
    if (Gtsk* menu = TaskCreate(task, task, MWinTitleInit, TASK_MWIN_TITLE)) TaskCall(menu);
}

void TitleDemoStart(TitleCtrlWork& w) {
    w.demo_dir = 0;
    g_field_x = 0;
    g_field_z = 0;
    w.rx = 1024;
    w.ry = 0;
    w.rz = 0;
    w.px = 0;
    w.py = 0;
    w.pz = 8192;
}

void TitleCtrlStep(Gtsk* task, TitleCtrlWork& w) {
    switch (w.state) {
    case TITLE_BLACK:
        if (++w.counter == kBlackFrames) {
            FadeSet(FADE_FROM_BLACK, kDemoFadeFrames);
            w.counter = 0;
            w.state = TITLE_FADE_IN;
        }
        break;
    case TITLE_FADE_IN:
        if (++w.counter == kMenuFrames) {
            SndPlay(kSndTitle);
            OpenStartMenu(task);
            w.state = TITLE_DEMO_START;
        }
        break;
    case TITLE_DEMO_START:
        TitleDemoStart(w);
        w.state = TITLE_DEMO;
        break;
    case TITLE_DEMO:
        if (g_field_z >= kDemoEndZ) {
            FadeSet(FADE_TO_BLACK, kDemoFadeFrames);
            w.counter = 0;
            w.state = TITLE_DEMO_FADE;
        }
        TitleCamera(w);
        break;
    case TITLE_DEMO_FADE:
        if (++w.counter == kDemoFadeFrames) {
            // The next pass starts over from the south, turning the other way.
            w.demo_dir ^= 1;
            g_field_x = 0;
            g_field_z = 0;
            FadeSet(FADE_FROM_BLACK, kDemoFadeFrames);
            w.counter = 0;
            w.state = TITLE_DEMO;
        }
        TitleCamera(w);
        break;
    default: break;
    }
}

// The hand-over: 50 frames under a fade to black. The field's passing tasks
// and trees end while the fade is nearly complete, and the title ends once
// the town takes over.
void TitleCtrlStartGame(Gtsk* task) {
    auto& w = *TaskWork<TitleCtrlWork>(task);
    if (w.counter == kHandOverEndObjects) {
        Object00EndAll();
        TaskFlagKind(TASK_TREE, kTaskEndRequest);
    }
    if (++w.counter == kHandOverFrames) {
        g_townin_mode = g_new_game != 0 ? TOWNIN_NEW_GAME : TOWNIN_CONTINUE;
        // Behind the title, so that its init runs later in this frame.
        if (TaskFn town = SceneInit(TASK_TOWN_CTRL)) TaskCreate(task, task, town, TASK_TOWN_CTRL);
        task->flag |= kTaskEndRequest;
    }
    TitleOverlay(w, kHandOverDepths, kHandOverEmblemU);
    if ((task->flag & kTaskEndRequest) != 0) {
        if (Gtsk* menu = TaskFind(TASK_MWIN_TITLE)) menu->flag |= kTaskEndRequest;
        task->fn = TaskDie;
    }
}

void TitleCtrlMain(Gtsk* task) {
    auto& w = *TaskWork<TitleCtrlWork>(task);
    TitleCtrlStep(task, w);
    TitleOverlay(w, kDemoDepths, title_logo_tbl[kTitleLogoCount - 1].u);
    if ((task->flag & kTaskEndRequest) != 0) {
        SndStopMusic();
        FadeSet(FADE_TO_BLACK, kHandOverFadeFrames);
        task->flag &= ~kTaskEndRequest;
        w.state = TITLE_BLACK;
        w.counter = 0;
        w.demo_dir = 0;
        task->fn = TitleCtrlStartGame;
    }
}

} // namespace

void TitleCtrlInit(Gtsk* task) {
    auto* w = TaskAllocWork<TitleCtrlWork>(task);
    if (w == nullptr) return;
    *w = TitleCtrlWork{};
    GameCtrlResetGlobals();
    g_input_mode = INPUT_CLICKS | INPUT_SCROLL;
    g_new_game = 0;
    // The calendar stands still on the title, its panel hidden.
    TimeShow(0);
    TimeRun(0);
    FieldGenerate(FIELD_TITLE, 0);
    SndSlotClear();
    task->fn = TitleCtrlMain;
}
